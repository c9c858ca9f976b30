#pragma once

#include "ui/ScreenView.h"

class BillPaymentScreen;

// The layout shared by the two bill payment screens.
class BillPaymentView : public ScreenView {
    Q_OBJECT
public:
    explicit BillPaymentView(BillPaymentScreen& model);
};

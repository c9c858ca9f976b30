/*
 * Declares the retail payment view over the shared payment layout.
 */
#pragma once

#include "bills/views/BillPaymentView.h"

class TFrmPayType;

class TFrmPayTypeView : public BillPaymentView {
    Q_OBJECT
public:
    explicit TFrmPayTypeView(TFrmPayType& model);
};

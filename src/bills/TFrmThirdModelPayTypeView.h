/*
 * Declares the sales-bill payment view on the shared payment layout.
 */
#pragma once

#include "bills/BillPaymentView.h"

class TFrmThirdModelPayType;

class TFrmThirdModelPayTypeView : public BillPaymentView {
    Q_OBJECT
public:
    explicit TFrmThirdModelPayTypeView(TFrmThirdModelPayType& model);
};

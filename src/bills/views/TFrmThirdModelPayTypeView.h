/*
 * Declares a payment view, a BillPaymentView, built over a TFrmThirdModelPayType model.
 */
#pragma once

#include "bills/views/BillPaymentView.h"

class TFrmThirdModelPayType;

class TFrmThirdModelPayTypeView : public BillPaymentView {
    Q_OBJECT
public:
    explicit TFrmThirdModelPayTypeView(TFrmThirdModelPayType& model);
};

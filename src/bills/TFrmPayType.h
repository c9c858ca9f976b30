#pragma once

#include "bills/BillPaymentScreen.h"

// "零售付款": the payment of the retail bill entry (TFrmRetailInputBill). It prints no receipt.
class TFrmPayType : public BillPaymentScreen {
    Q_OBJECT
public:
    explicit TFrmPayType(AppContext& ctx);
};

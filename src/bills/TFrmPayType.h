#pragma once

#include "bills/BillPaymentScreen.h"

// "零售付款": the payment of the retail bill entry (TFrmRetailInputBill). The bill's lines are
// inventory bar codes whose counters the sale moves; a walk-in customer is the member named by
// the walk-in number, if any. It prints no receipt.
class TFrmPayType : public BillPaymentScreen {
    Q_OBJECT
public:
    explicit TFrmPayType(AppContext& ctx);

private:
    static PaymentRules retailRules();
};

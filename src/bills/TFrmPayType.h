#pragma once

#include "bills/BillPaymentScreen.h"
#include "receipt/CashDrawer.h"

// "零售付款": the payment of the retail bill entry (TFrmRetailInputBill). The bill's lines are
// inventory bar codes whose counters the sale moves; a walk-in customer is the member named by
// the walk-in number, if any. It prints no receipt; the cash drawer opens when the customer paid
// cash (and the drawer is set up).
class TFrmPayType : public BillPaymentScreen {
    Q_OBJECT
public:
    TFrmPayType(AppContext& ctx, ReceiptOutput& receipts);

protected:
    void afterSale(const PaymentOrder& order, const PaymentResult& result) override;

private:
    static PaymentRules retailRules();

    CashDrawer drawer_;
};

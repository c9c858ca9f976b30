#pragma once

#include "receipt/CashDrawer.h"
#include "receipt/ReceiptPrinter.h"
#include "shop/PaymentScreen.h"

// "收款方式": the payment of the consumption screens (TSaleForm, TSale3Form): a member's pending
// lines, paid in cash, from the card's stored value, or both. A card amount that covers the due
// moves on to "确定"; once the sale is stored its receipts are printed in the consumption layout:
// the cash drawer opens first when the customer paid cash (and the drawer is set up); then
// FPrintCount copies when PrintYesOrNo is 1, 80 mm when PrintBig is 2, else 58 mm.
class TPayType_Frm : public PaymentScreen {
    Q_OBJECT
public:
    TPayType_Frm(AppContext& ctx, ReceiptOutput& receipts);

protected:
    void afterSale(const PaymentOrder& order, const PaymentResult& result) override;

private:
    static PaymentRules consumptionRules();

    ReceiptPrinter receipt_;
    CashDrawer drawer_;
};

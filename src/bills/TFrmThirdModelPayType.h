#pragma once

#include "bills/BillPaymentScreen.h"
#include "receipt/CashDrawer.h"
#include "receipt/ReceiptPrinter.h"

// "收付款方式": the payment of the sales bill (TFrmThirdModel). As the retail payment, except that
// a walk-in customer is looked up by card, the lines carry the other vendor's product ids (so no
// inventory counter moves), and the sale's receipts are printed in the sales-bill layout:
// the cash drawer opens first when the customer paid cash (and the drawer is set up); then
// FPrintCount copies when PrintYesOrNo is 1, 80 mm when PrintBig is 2, else 58 mm.
class TFrmThirdModelPayType : public BillPaymentScreen {
    Q_OBJECT
public:
    TFrmThirdModelPayType(AppContext& ctx, ReceiptOutput& receipts);

    ReceiptPrinter& receipts() { return receipt_; }

protected:
    void afterSale(const PaymentOrder& order, const PaymentResult& result) override;

private:
    static PaymentRules salesBillRules();

    ReceiptPrinter receipt_;
    CashDrawer drawer_;
};

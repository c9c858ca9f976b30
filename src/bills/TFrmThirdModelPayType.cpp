#include "bills/TFrmThirdModelPayType.h"

TFrmThirdModelPayType::TFrmThirdModelPayType(AppContext& ctx, ReceiptOutput& receipts)
    : BillPaymentScreen(ctx, QStringLiteral("TFrmThirdModelPayType"), salesBillRules()),
      receipt_(ctx, receipts, ReceiptKind::SalesBill), drawer_(ctx, receipts) {}

PaymentRules TFrmThirdModelPayType::salesBillRules() {
    PaymentRules r = billRules();
    r.caption = QStringLiteral("收付款方式");
    r.movesStock = false;
    r.walkInKey = PaymentRules::WalkInKey::Card;
    r.balanceTooLow = QStringLiteral("储值卡内余额不足，请充值!");
    return r;
}

void TFrmThirdModelPayType::afterSale(const PaymentOrder& order, const PaymentResult& result) {
    // the sales bill's confirmed card and payable total, as the bill screen showed them
    receipt_.inputs =
        ReceiptInputs{order.cardNo.trimmed(), result.amountDue, QString(), QString(), QString()};
    if (tookCash(result))
        drawer_.open(); // a drawer that fails is reported; the receipt is still printed
    receipt_.printCopies(result.saleId); // a copy that fails is reported and the next still tried
}

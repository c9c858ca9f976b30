#include "sales/TPayType_Frm.h"

TPayType_Frm::TPayType_Frm(AppContext& ctx, ReceiptOutput& receipts)
    : PaymentScreen(ctx, QStringLiteral("TPayType_Frm"), consumptionRules()),
      receipt_(ctx, receipts, ReceiptKind::Consumption), drawer_(ctx, receipts) {}

PaymentRules TPayType_Frm::consumptionRules() {
    PaymentRules r;
    r.caption = QStringLiteral("收款方式");
    r.sale = PaymentRules::Sale::MemberLines;
    r.cardCoverEnablesOk = true;
    r.shortCashAlwaysRefocuses = false;
    r.paid = QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！");
    r.noLines = QStringLiteral("没有要结帐的产品！");
    r.balanceTooLow = QStringLiteral("储值卡内金额不足,请充值!");
    r.cashNotNumber = QStringLiteral("现金只能为数字!");
    r.cardNotNumber = QStringLiteral("储值卡金额只能为数字!");
    r.customerUnknown = QStringLiteral("没有找到该用户");
    return r;
}

void TPayType_Frm::afterSale(const PaymentOrder& order, const PaymentResult& result) {
    // the member's card, and the amounts as this screen shows them
    receipt_.inputs = ReceiptInputs{order.cardNo, result.amountDue, result.cash, result.card, result.change};
    if (tookCash(result))
        drawer_.open(); // a drawer that fails is reported; the receipt is still printed
    receipt_.printCopies(result.saleId); // a copy that fails is reported and the next still tried
}

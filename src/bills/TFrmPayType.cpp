/*
 * Sets up the retail payment screen from the bill rules, changed to move stock counters and look
 * walk-in customers up by name, and opens the cash drawer after a sale that took cash.
 */
#include "bills/TFrmPayType.h"

TFrmPayType::TFrmPayType(AppContext& ctx, ReceiptOutput& receipts)
    : BillPaymentScreen(ctx, QStringLiteral("TFrmPayType"), retailRules()), drawer_(ctx, receipts) {}

void TFrmPayType::afterSale(const PaymentOrder& order, const PaymentResult& result) {
    Q_UNUSED(order);
    if (tookCash(result))
        drawer_.open();
}

PaymentRules TFrmPayType::retailRules() {
    PaymentRules r = billRules();
    r.caption = QStringLiteral("零售付款");
    r.movesStock = true;
    r.walkInKey = PaymentRules::WalkInKey::Name;
    r.balanceTooLow = QStringLiteral("对不起,储值卡内余额不足,请充值!");
    return r;
}

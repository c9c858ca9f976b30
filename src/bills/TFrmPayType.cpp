#include "bills/TFrmPayType.h"

TFrmPayType::TFrmPayType(AppContext& ctx)
    : BillPaymentScreen(ctx, QStringLiteral("TFrmPayType"), retailRules()) {}

PaymentRules TFrmPayType::retailRules() {
    PaymentRules r = billRules();
    r.caption = QStringLiteral("零售付款");
    r.movesStock = true;
    r.walkInKey = PaymentRules::WalkInKey::Name;
    r.balanceTooLow = QStringLiteral("对不起,储值卡内余额不足,请充值!");
    return r;
}

/*
 * Builds a bill payment on the shared payment screen with a given rule set; billRules supplies the
 * settings and operator messages that bill payments share, for subclasses to pass to the protected
 * constructor.
 */
#include "bills/BillPaymentScreen.h"

BillPaymentScreen::BillPaymentScreen(AppContext& ctx, const QString& screenName, PaymentRules rules)
    : PaymentScreen(ctx, screenName, std::move(rules)) {}

PaymentRules BillPaymentScreen::billRules() {
    PaymentRules r;
    r.sale = PaymentRules::Sale::Bill;
    r.cardCoverEnablesOk = false;
    r.shortCashAlwaysRefocuses = true;
    r.changeMaxLength = 9;
    r.paid = QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!");
    r.noLines = QStringLiteral("当前单据没有产品,不能收款!");
    r.linesChanged = QStringLiteral("当前单据的产品已有变动,请核对应收金额后重新收款!");
    r.alreadyPaid = QStringLiteral("当前单据已经收款,不能重复收款!");
    r.cashNotNumber = QStringLiteral("录入的金额不是有效的数字,请重新录入!");
    // A card amount that is not a number gets the same message as a bad cash amount.
    r.cardNotNumber = r.cashNotNumber;
    r.customerUnknown = QStringLiteral("会员卡[%1]在会员资料中找不到或不唯一,不能收款!");
    return r;
}

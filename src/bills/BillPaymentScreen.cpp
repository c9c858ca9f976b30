#include "bills/BillPaymentScreen.h"

#include "bills/BillEntryScreen.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/PickList.h"
#include "screen/ScreenOpener.h"

#include <QSqlQuery>

BillPaymentScreen::BillPaymentScreen(AppContext& ctx, const QString& screenName, const QString& entryScreen)
    : ScreenModel(screenName, ctx.ui), ctx_(ctx), entryScreen_(entryScreen) {
    for (Field* f : {&edt_Cash, &edt_Card, &edt_PayZero})
        f->maxLength = 9;
    edt_PayMoney.readOnly = true;
    edt_RealMoney.readOnly = true;
    edt_Cash.acceptKey = [this](QChar c) { return AmountKey(edt_Cash, c); };
    edt_Card.acceptKey = [this](QChar c) { return AmountKey(edt_Card, c); };
    BtnOk.enabled = false;

    on(edt_Cash, Event::Change, [this] { edt_CashChange(); });
    on(edt_Card, Event::Change, [this] { edt_CardChange(); });
    on(edt_Card, Event::Exit, [this] { edt_CardExit(); });
    on(edt_RealMoney, Event::Exit, [this] { edt_RealMoneyExit(); });
    on(edt_Cash, Event::Enter, [this] { edt_CashKeyPress(); });
    on(edt_Card, Event::Enter, [this] { edt_CardKeyPress(); });
    on(edt_RealMoney, Event::Enter, [this] { edt_RealMoneyKeyPress(); });
    on(edt_PayZero, Event::Enter, [this] { edt_PayZeroKeyPress(); });
    on(edt_PayMoney, Event::Enter, [this] { edt_PayMoneyKeyPress(); });
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(btnCancel, Event::Click, [this] { btnCancelClick(); });
}

BillEntryScreen& BillPaymentScreen::entry() const {
    ScreenModel* s = ctx_.screens.find(entryScreen_);
    if (!s)
        throw DbError(QStringLiteral("no screen %1").arg(entryScreen_));
    return static_cast<BillEntryScreen&>(*s);
}

std::optional<Money> BillPaymentScreen::amount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Money();
    const auto m = Money::parse(t);
    if (!m || *m < Money())
        return std::nullopt;
    return m;
}

bool BillPaymentScreen::AmountKey(const Field& field, QChar key) {
    if (key.isDigit() && key.unicode() < 128)
        return true;
    if (key == QLatin1Char('\b'))
        return true;
    return key == QLatin1Char('.') && !field.text.contains(QLatin1Char('.'));
}

QString BillPaymentScreen::notANumberText() {
    return QStringLiteral("录入的金额不是有效的数字,请重新录入!");
}

void BillPaymentScreen::FormShow() {
    BillEntryScreen& e = entry();
    edt_PayMoney.text = e.lbl_TotalPrice.text;
    for (Field* f : {&edt_Cash, &edt_Card, &edt_RealMoney, &edt_PayZero})
        f->text = QStringLiteral("0");
    setFocus(edt_Cash, true);
    if (e.memberMode())
        CheckCardMoney();
    else
        edt_Card.enabled = false;
    BtnOk.enabled = false;
}

void BillPaymentScreen::CheckCardMoney() {
    const auto balance = amount(entry().member.lbl_ChuZhiJinE.text);
    edt_Card.enabled = balance && *balance > Money();
}

void BillPaymentScreen::updateReceived(bool mayEnable) {
    const auto due = amount(edt_PayMoney.text);
    const auto cash = amount(edt_Cash.text);
    const auto card = amount(edt_Card.text);
    if (!due || !cash || !card) {
        BtnOk.enabled = false; // a box that holds no number yet
        return;
    }
    const Money received = *cash + *card;
    edt_RealMoney.text = received.toShortest();
    edt_PayZero.text = (received - *due).toShortest();
    if (*due > received)
        BtnOk.enabled = false;
    else if (mayEnable)
        BtnOk.enabled = true;
}

void BillPaymentScreen::edt_CashChange() {
    if (edt_Cash.text.trimmed().isEmpty()) {
        edt_Cash.text = QStringLiteral("0");
        setFocus(edt_Cash, true);
    }
    updateReceived(true);
}

void BillPaymentScreen::edt_CardChange() {
    if (edt_Card.text.trimmed().isEmpty()) {
        edt_Card.text = QStringLiteral("0");
        setFocus(edt_Cash, true);
    }
    updateReceived(false);
}

QString BillPaymentScreen::cardAboveText() const {
    return QStringLiteral("收付款方式中所输入的储值金额[") + edt_Card.text.trimmed() +
           QStringLiteral("]不能大于卡面金额[") + entry().member.lbl_ChuZhiJinE.text.trimmed() +
           QStringLiteral(" ]和应付金额[") + edt_PayMoney.text.trimmed() + QStringLiteral("]!");
}

void BillPaymentScreen::edt_CardExit() {
    if (!ctx_.ui.isScreenVisible(*this))
        return; // the screen closed before the focus change was handled
    const auto due = amount(edt_PayMoney.text);
    const auto cash = amount(edt_Cash.text);
    const auto card = amount(edt_Card.text);
    if (!due || !cash || !card) {
        ctx_.ui.showMessage(notANumberText());
        setFocus(card ? edt_Cash : edt_Card, true);
        return;
    }
    edt_RealMoney.text = (*card + *cash).toShortest();
    if (!entry().memberMode())
        return;
    const auto balance = amount(entry().member.lbl_ChuZhiJinE.text);
    if (!balance || *card > *balance || *card > *due) {
        ctx_.ui.showMessage(cardAboveText());
        setFocus(edt_Card, true);
    }
}

void BillPaymentScreen::edt_RealMoneyExit() {
    if (edt_RealMoney.text.trimmed().isEmpty())
        return;
    const auto due = amount(edt_PayMoney.text);
    const auto received = amount(edt_RealMoney.text);
    if (due && received)
        edt_PayZero.text = (*received - *due).toShortest();
}

bool BillPaymentScreen::enterChecks(const QString& belowDueText, bool disableWhenBelow) {
    const auto due = amount(edt_PayMoney.text);
    const auto cash = amount(edt_Cash.text);
    const auto card = amount(edt_Card.text);
    if (!due || !cash || !card) {
        ctx_.ui.showMessage(notANumberText());
        setFocus(card ? edt_Cash : edt_Card, true);
        return false;
    }
    if (*due <= *cash + *card) {
        BtnOk.enabled = true;
        setFocus(BtnOk);
        return true;
    }
    ctx_.ui.showMessage(belowDueText);
    if (disableWhenBelow)
        BtnOk.enabled = false;
    setFocus(edt_Cash, true);
    return false;
}

void BillPaymentScreen::edt_CashKeyPress() {
    enterChecks(QStringLiteral("收款方式中实收金额必须要大于等于应收金额!"), false);
}

void BillPaymentScreen::edt_CardKeyPress() {
    enterChecks(QStringLiteral("收款方式中实收金额必须大于等于应收金额!"), false);
}

void BillPaymentScreen::edt_RealMoneyKeyPress() {
    enterChecks(QStringLiteral("收款方式中实收金额必须大于等于应收金额!"), true);
}

void BillPaymentScreen::edt_PayZeroKeyPress() {
    BtnOkClick();
}

void BillPaymentScreen::edt_PayMoneyKeyPress() {
    setFocus(edt_Cash);
}

std::optional<qint64> BillPaymentScreen::FindCustomerId() {
    QSqlQuery q =
        ctx_.db.exec(QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID"),
                     {entry().member.lbl_CardNo.text.trimmed()});
    if (!q.next())
        return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    if (q.next())
        return std::nullopt;
    return id;
}

qint64 BillPaymentScreen::walkInCustomerId(const QString& walkInNo) {
    const QVariant id =
        ctx_.db.scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Name = ? ORDER BY User_ID"),
                       {walkInNo.trimmed()});
    return id.isValid() ? id.toLongLong() : 0;
}

std::optional<qint64> BillPaymentScreen::FindStoreId() {
    QSqlQuery q = ctx_.db.exec(QStringLiteral("SELECT StoreID FROM SL_Store WHERE trim(StoreName) = ?"),
                               {PickList::text(entry().cb_Store).trimmed()});
    if (!q.next())
        return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    if (q.next())
        return std::nullopt;
    return id;
}

void BillPaymentScreen::BtnOkClick() {
    BillEntryScreen& e = entry();
    const bool memberMode = e.memberMode();
    std::optional<qint64> customerId = memberMode ? FindCustomerId() : walkInCustomerId(e.lbl_RetailNo.text);
    if (!customerId) {
        ctx_.ui.showMessage(QStringLiteral("会员卡[") + e.member.lbl_CardNo.text.trimmed() +
                            QStringLiteral("]在会员资料中找不到或不唯一,不能收款!"));
        return;
    }
    const std::optional<qint64> storeId = FindStoreId();
    if (!storeId) {
        ctx_.ui.showMessage(QStringLiteral("店名[") + PickList::text(e.cb_Store).trimmed() +
                            QStringLiteral("]在门店资料中找不到或不唯一,不能收款!"));
        return;
    }
    const QString cashText = edt_Cash.text.trimmed();
    const QString cardText = edt_Card.text.trimmed();
    if (cashText == QLatin1String("0") && cardText == QLatin1String("0")) {
        ctx_.ui.showMessage(QStringLiteral("现金和储值卡金额不能同时为空，请重新输入现金或储值卡金额!"));
        return;
    }
    const auto due = amount(edt_PayMoney.text);
    const auto cash = amount(cashText);
    const auto card = memberMode ? amount(cardText) : std::optional<Money>(Money());
    if (!due || !cash || !card) {
        ctx_.ui.showMessage(notANumberText());
        setFocus(card ? edt_Cash : edt_Card, true);
        return;
    }
    const QString belowDue = QStringLiteral("收款方式中实收金额必须大于等于应收金额!");
    if (*cash + *card < *due) {
        ctx_.ui.showMessage(belowDue);
        setFocus(edt_Cash, true);
        return;
    }
    if (*card > *due) {
        ctx_.ui.showMessage(cardAboveText());
        setFocus(edt_Card, true);
        return;
    }

    BillPayment::Request r;
    r.billNo = e.lbl_BillNo.text.trimmed();
    r.saleBillNo = QStringLiteral("零售") + r.billNo;
    r.customerId = *customerId;
    r.member = memberMode;
    r.storeId = *storeId;
    r.adminId = ctx_.state.MyAdminID.trimmed().toLongLong();
    r.cash = *cash;
    r.card = *card;
    r.moveStock = movesStock();
    const BillPayment::Result result = BillPayment::pay(ctx_.db, r);
    switch (result.refusal) {
    case BillPayment::Refusal::None:
        break;
    case BillPayment::Refusal::NoLines:
        ctx_.ui.showMessage(QStringLiteral("当前单据没有产品,不能收款!"));
        return;
    case BillPayment::Refusal::BelowDue:
        ctx_.ui.showMessage(belowDue);
        setFocus(edt_Cash, true);
        return;
    case BillPayment::Refusal::CardAboveDue:
        ctx_.ui.showMessage(cardAboveText());
        setFocus(edt_Card, true);
        return;
    case BillPayment::Refusal::BalanceTooLow:
        ctx_.ui.showMessage(balanceTooLowText());
        setFocus(edt_Card, true);
        return;
    }

    e.lbl_BillNo.clear(); // paid: this number is never paid again
    e.NewBillNumber();
    afterSale(result.saleId);
    e.ClearStatus();
    ctx_.ui.showMessage(QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!"));
    e.ResetBillScreen();
    ctx_.ui.closeScreen(*this);
}

void BillPaymentScreen::btnCancelClick() {
    ctx_.ui.closeScreen(*this);
}

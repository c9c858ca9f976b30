#include "sales/TPayType_Frm.h"

#include "db/Database.h"
#include "sales/ConsumptionScreen.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shop/SalePricing.h"
#include "shop/SaleService.h"

namespace {
const QString kShortCash = QStringLiteral("收款方式中实收金额必须要大于等于应收金额!");
const QString kShort = QStringLiteral("收款方式中实收金额必须大于等于应收金额!");
const QString kNothingTyped = QStringLiteral("现金和储值卡金额不能同时为空，请重新输入现金或储值卡金额!");
const QString kNoStoredValue = QStringLiteral("储值卡内金额不足,请充值!");
const QString kCashNotNumber = QStringLiteral("现金只能为数字!");
const QString kCardNotNumber = QStringLiteral("储值卡金额只能为数字!");
const QString kNoLines = QStringLiteral("没有要结帐的产品！");
const QString kPaid = QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！");

std::optional<Money> typed(const Field& f) {
    return SalePricing::parseTyped(f.text.trimmed());
}
} // namespace

TPayType_Frm::TPayType_Frm(AppContext& ctx, ReceiptOutput& receipts)
    : ScreenModel(QStringLiteral("TPayType_Frm"), ctx.ui), ctx_(ctx),
      receipt_(ctx, receipts, ReceiptKind::Consumption) {
    caption = QStringLiteral("收款方式");
    edt_Cash.maxLength = 9;
    edt_Cash.acceptKey = SalePricing::moneyKeys(edt_Cash);
    edt_Card.maxLength = 9;
    edt_Card.acceptKey = SalePricing::moneyKeys(edt_Card);
    edt_PayMoney.readOnly = true;
    edt_RealMoney.readOnly = true;
    BtnOk.enabled = false;
    on(edt_PayMoney, Event::Enter, [this] { edt_PayMoneyKeyPress(); });
    on(edt_Cash, Event::Enter, [this] { edt_CashKeyPress(); });
    on(edt_Cash, Event::Change, [this] { edt_CashChange(); });
    on(edt_Card, Event::Enter, [this] { edt_CardKeyPress(); });
    on(edt_Card, Event::Change, [this] { edt_CardChange(); });
    on(edt_RealMoney, Event::Enter, [this] { edt_RealMoneyKeyPress(); });
    on(edt_PayZero, Event::Enter, [this] { edt_PayZeroKeyPress(); });
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(btnCancel, Event::Click, [this] { btnCancelClick(); });
}

ConsumptionScreen* TPayType_Frm::caller() const {
    auto* scanning = qobject_cast<ConsumptionScreen*>(ctx_.screens.find(QStringLiteral("TSale3Form")));
    if (scanning && scanning->lbl_flag.text == QLatin1String("1"))
        return scanning;
    return qobject_cast<ConsumptionScreen*>(ctx_.screens.find(QStringLiteral("TSaleForm")));
}

Money TPayType_Frm::amountDue() const {
    return typed(edt_PayMoney).value_or(Money());
}

std::optional<Money> TPayType_Frm::storedValueShown() const {
    const ConsumptionScreen* c = caller();
    return c ? typed(c->Label20) : std::nullopt;
}

std::optional<Money> TPayType_Frm::received() const {
    const std::optional<Money> cash = typed(edt_Cash);
    const std::optional<Money> card = typed(edt_Card);
    if (!cash || !card)
        return std::nullopt;
    return *cash + *card;
}

bool TPayType_Frm::showReceived() {
    const std::optional<Money> real = received();
    if (!real) {
        BtnOk.enabled = false;
        return false;
    }
    edt_RealMoney.text = real->toShortest();
    edt_PayZero.text = (*real - amountDue()).toShortest();
    return true;
}

bool TPayType_Frm::refuseNonNumbers() {
    if (!typed(edt_Cash)) {
        ctx_.ui.showMessage(kCashNotNumber);
        setFocus(edt_Cash, true);
        return true;
    }
    if (!typed(edt_Card)) {
        ctx_.ui.showMessage(kCardNotNumber);
        setFocus(edt_Card, true);
        return true;
    }
    return false;
}

QString TPayType_Frm::cardLimitMessage() const {
    const ConsumptionScreen* c = caller();
    return QStringLiteral("收付款方式中所输入的储值金额[") + edt_Card.text.trimmed() +
           QStringLiteral("]不能大于卡面金额[") + (c ? c->Label20.text : QString()) +
           QStringLiteral(" ]和应付金额[") + edt_PayMoney.text + QStringLiteral("]!");
}

void TPayType_Frm::FormShow() {
    const ConsumptionScreen* c = caller();
    edt_PayMoney.text = c ? c->LabelMoneyAll.text : QStringLiteral("0");
    edt_PayMoney.readOnly = true;
    for (Field* f : {&edt_Cash, &edt_Card, &edt_RealMoney, &edt_PayZero})
        f->text = QStringLiteral("0");
    edt_RealMoney.readOnly = true;
    setFocus(edt_Cash, true);
    CheckCardMoney();
    BtnOk.enabled = false;
}

void TPayType_Frm::CheckCardMoney() {
    // a member without stored value (or whose value cannot be read) pays cash only
    const std::optional<Money> stored = storedValueShown();
    edt_Card.enabled = stored && *stored > Money();
}

void TPayType_Frm::edt_CashChange() {
    if (!edt_Cash.text.trimmed().isEmpty()) {
        if (showReceived())
            BtnOk.enabled = amountDue() <= *received();
        return;
    }
    edt_Cash.text = QStringLiteral("0");
    edt_CashChange();
    edt_RealMoney.text = QStringLiteral("0");
    edt_PayZero.text = QStringLiteral("0");
    setFocus(edt_Cash, true);
}

void TPayType_Frm::edt_CardChange() {
    if (!edt_Card.text.trimmed().isEmpty()) {
        if (showReceived() && amountDue() > *received())
            BtnOk.enabled = false;
    } else {
        edt_Card.text = QStringLiteral("0");
        edt_CardChange();
        edt_RealMoney.text = QStringLiteral("0");
        edt_PayZero.text = QStringLiteral("0");
        setFocus(edt_Cash, true);
    }
    // typing a card amount ends as soon as it covers what is due
    const std::optional<Money> shown = typed(edt_RealMoney);
    if (received() && shown && amountDue() <= *shown) {
        BtnOk.enabled = true;
        setFocus(BtnOk);
    }
}

void TPayType_Frm::edt_CardExit() {
    const std::optional<Money> card = typed(edt_Card);
    if (!card) {
        ctx_.ui.showMessage(kCardNotNumber);
        setFocus(edt_Card, true);
        return;
    }
    if (const std::optional<Money> real = received())
        edt_RealMoney.text = real->toShortest();
    if (*card > storedValueShown().value_or(Money()) || *card > amountDue()) {
        ctx_.ui.showMessage(cardLimitMessage());
        setFocus(edt_Card, true);
    }
}

void TPayType_Frm::coveredOrRefuse(const QString& message, bool focusCashAlways, bool disableWhenShort) {
    if (refuseNonNumbers())
        return;
    if (amountDue() <= *received()) {
        BtnOk.enabled = true;
        setFocus(BtnOk);
        return;
    }
    ctx_.ui.showMessage(message);
    if (disableWhenShort)
        BtnOk.enabled = false;
    if (focusCashAlways || storedValueShown().value_or(Money()) > Money())
        setFocus(edt_Cash, true);
}

void TPayType_Frm::edt_PayMoneyKeyPress() {
    setFocus(edt_Cash);
}

void TPayType_Frm::edt_CashKeyPress() {
    coveredOrRefuse(kShortCash, false, false);
}

void TPayType_Frm::edt_CardKeyPress() {
    coveredOrRefuse(kShort, true, false);
}

void TPayType_Frm::edt_RealMoneyKeyPress() {
    coveredOrRefuse(kShort, true, true);
}

void TPayType_Frm::edt_RealMoneyExit() {
    if (const std::optional<Money> real = typed(edt_RealMoney))
        edt_PayZero.text = (*real - amountDue()).toShortest();
}

void TPayType_Frm::edt_PayZeroKeyPress() {
    BtnOkClick();
}

void TPayType_Frm::FindMemberId() {
    const ConsumptionScreen* c = caller();
    const QVariant id =
        c ? ctx_.db.scalar(
                QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID"),
                {c->Label16.text.trimmed()})
          : QVariant();
    memberId_ = id.isValid() ? id.toInt() : 0;
}

void TPayType_Frm::FindStoreId() {
    const ConsumptionScreen* c = caller();
    const QVariant id = c ? ctx_.db.scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = ?"),
                                           {c->ComboBox4.text})
                          : QVariant();
    storeId_ = id.isValid() ? id.toInt() : 0;
}

void TPayType_Frm::btnCancelClick() {
    ctx_.ui.closeScreen(*this);
}

void TPayType_Frm::BtnOkClick() {
    ConsumptionScreen* from = caller();
    if (!from)
        return;
    FindMemberId();
    FindStoreId();
    const QString cashText = edt_Cash.text.trimmed();
    const QString cardText = edt_Card.text.trimmed();
    const auto isNothing = [](const QString& t) { return t.isEmpty() || t == QLatin1String("0"); };
    if (isNothing(cashText) && isNothing(cardText)) {
        ctx_.ui.showMessage(kNothingTyped);
        return;
    }
    if (refuseNonNumbers())
        return;
    if (memberId_ == 0) {
        ctx_.ui.showMessage(QStringLiteral("没有找到该用户"));
        return;
    }
    const Money cash = *typed(edt_Cash);
    const Money card = *typed(edt_Card);

    Money due;
    const std::optional<Refusal> refusal = recordSale(cash, card, &due);
    if (refusal) {
        // the transaction is over before the operator is asked anything
        ctx_.ui.showMessage(refusal->message);
        if (refusal->focus)
            setFocus(*refusal->focus, true);
        return;
    }

    printReceipts(*from, due);
    ctx_.ui.showMessage(kPaid);
    from->setFocus(from->UserCard);
    ctx_.ui.closeScreen(*this);
    from->ResetSaleScreen();
}

std::optional<TPayType_Frm::Refusal> TPayType_Frm::recordSale(Money cash, Money card, Money* dueOut) {
    const SaleService::Result r =
        SaleService::pay(ctx_.db, {memberId_, storeId_, ctx_.state.MyAdminID.toInt(), cash, card});
    *dueOut = r.due;
    if (r.refusal == PaymentRefusal::NoLines)
        return Refusal{kNoLines, nullptr};
    if (r.due != amountDue()) {
        // the lines changed since the screen was opened: both screens show what is due now
        edt_PayMoney.text = r.due.toFixed2();
        showReceived();
        if (ConsumptionScreen* from = caller())
            from->ShowOrderGrid();
    }
    switch (r.refusal) {
    case PaymentRefusal::BelowDue:
        BtnOk.enabled = false;
        return Refusal{kShort, &edt_Cash};
    case PaymentRefusal::CardAboveDue:
        return Refusal{cardLimitMessage(), &edt_Card};
    case PaymentRefusal::BalanceTooLow:
        return Refusal{kNoStoredValue, nullptr};
    default:
        break;
    }
    saleId_ = r.saleId;
    return std::nullopt;
}

void TPayType_Frm::printReceipts(ConsumptionScreen& from, Money due) {
    // the sale is recorded: printing reports its own failures and never undoes the sale
    receipt_.inputs = ReceiptInputs{from.CurrentCardNo, due.toFixed2(), edt_Cash.text.trimmed(),
                                    edt_Card.text.trimmed(), edt_PayZero.text.trimmed()};
    receipt_.printCopies(saleId_);
}

/*
 * Takes the cash and stored-value amounts for one sale in a modal screen and passes them to the
 * payment service its rules choose. collect stores the order, shows the screen, and returns the
 * result BtnOkClick set before closing, or nothing when the screen was cancelled. The field
 * handlers keep the received total and the change in step with what is typed, and enable 确定 when
 * the amounts cover what is due. BtnOkClick resolves the customer and the store, stores the sale
 * through SaleService or BillPayment, and turns each refusal into a message and a focus move.
 */
#include "shop/PaymentScreen.h"

#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "shop/BillPayment.h"
#include "shop/MemberStore.h"
#include "shop/NameIds.h"
#include "shop/SalePricing.h"
#include "shop/SaleService.h"

#include <utility>

namespace {
const QString kShortOnCash = QStringLiteral("收款方式中实收金额必须要大于等于应收金额!");
const QString kShort = QStringLiteral("收款方式中实收金额必须大于等于应收金额!");
const QString kNothingTyped = QStringLiteral("现金和储值卡金额不能同时为空，请重新输入现金或储值卡金额!");

// Both an empty text and a plain "0" count as nothing typed; "0" is what FormShow puts in every
// field.
bool nothingTyped(const QString& text) {
    return text.isEmpty() || text == QLatin1String("0");
}
} // namespace

PaymentScreen::PaymentScreen(AppContext& ctx, const QString& screenName, PaymentRules rules)
    : ScreenModel(screenName, ctx.ui), ctx_(ctx), rules_(std::move(rules)) {
    caption = rules_.caption;
    edt_Cash.maxLength = 9;
    edt_Card.maxLength = 9;
    edt_PayZero.maxLength = rules_.changeMaxLength;
    edt_Cash.acceptKey = KeyFilter::money(edt_Cash);
    edt_Card.acceptKey = KeyFilter::money(edt_Card);
    edt_PayMoney.readOnly = true;
    edt_RealMoney.readOnly = true;
    BtnOk.enabled = false;

    on(edt_PayMoney, Event::Enter, [this] { edt_PayMoneyKeyPress(); });
    on(edt_Cash, Event::Enter, [this] { edt_CashKeyPress(); });
    on(edt_Cash, Event::Change, [this] { edt_CashChange(); });
    on(edt_Card, Event::Enter, [this] { edt_CardKeyPress(); });
    on(edt_Card, Event::Change, [this] { edt_CardChange(); });
    on(edt_Card, Event::Exit, [this] { edt_CardExit(); });
    on(edt_RealMoney, Event::Enter, [this] { edt_RealMoneyKeyPress(); });
    on(edt_RealMoney, Event::Exit, [this] { edt_RealMoneyExit(); });
    on(edt_PayZero, Event::Enter, [this] { edt_PayZeroKeyPress(); });
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(btnCancel, Event::Click, [this] { btnCancelClick(); });
}

std::optional<PaymentResult> PaymentScreen::collect(const PaymentOrder& order) {
    setOrder(order);
    // A result left from an earlier call is cleared first, so closing with btnCancel returns
    // nullopt; the exchange on return also clears it for the next call.
    result_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    return std::exchange(result_, std::nullopt);
}

void PaymentScreen::setOrder(const PaymentOrder& order) {
    order_ = order;
}

void PaymentScreen::afterSale(const PaymentOrder& order, const PaymentResult& result) {
    Q_UNUSED(order);
    Q_UNUSED(result);
}

// Blank text counts as zero, so an empty field adds nothing. Any other text goes through
// SalePricing::parseTyped, and a text it rejects gives nullopt.
std::optional<Money> PaymentScreen::amount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Money();
    return SalePricing::parseTyped(t);
}

Money PaymentScreen::due() const {
    return amount(edt_PayMoney.text).value_or(Money());
}

std::optional<Money> PaymentScreen::received() const {
    const std::optional<Money> cash = amount(edt_Cash.text);
    const std::optional<Money> card = amount(edt_Card.text);
    // If either field cannot be read, the total is unknown; the unreadable field is not counted as
    // zero.
    if (!cash || !card)
        return std::nullopt;
    return *cash + *card;
}

QString PaymentScreen::changeText(Money received) const {
    // nothing tendered yet: no change, as on opening
    return received.isZero() ? QStringLiteral("0") : (received - due()).toShortest();
}

bool PaymentScreen::showReceived() {
    const std::optional<Money> real = received();
    // When the total cannot be read, the received and change fields keep their last texts and 确定
    // is disabled.
    if (!real) {
        BtnOk.enabled = false;
        return false;
    }
    edt_RealMoney.text = real->toShortest();
    edt_PayZero.text = changeText(*real);
    return true;
}

bool PaymentScreen::refuseNonNumbers() {
    if (!amount(edt_Cash.text)) {
        ctx_.ui.showMessage(rules_.cashNotNumber);
        setFocus(edt_Cash, true);
        return true;
    }
    if (!amount(edt_Card.text)) {
        ctx_.ui.showMessage(rules_.cardNotNumber);
        setFocus(edt_Card, true);
        return true;
    }
    return false;
}

bool PaymentScreen::hasStoredValue() const {
    if (!order_ || !order_->member)
        return false;
    // The stored value is parsed from the order's text; an unreadable, zero or negative value
    // counts as none.
    const std::optional<Money> stored = amount(order_->storedValue);
    return stored && *stored > Money();
}

QString PaymentScreen::cardLimitText() const {
    return QStringLiteral("收付款方式中所输入的储值金额[") + edt_Card.text.trimmed() +
           QStringLiteral("]不能大于卡面金额[") + (order_ ? order_->storedValue.trimmed() : QString()) +
           QStringLiteral(" ]和应付金额[") + edt_PayMoney.text.trimmed() + QStringLiteral("]!");
}

QString PaymentScreen::customerUnknownText() const {
    const QString& text = rules_.customerUnknown;
    // arg is applied only when the text holds %1, because QString::arg on a text without a
    // placeholder warns about a missing argument.
    return text.contains(QLatin1String("%1")) ? text.arg(order_ ? order_->cardNo.trimmed() : QString())
                                              : text;
}

void PaymentScreen::FormShow() {
    edt_PayMoney.text = order_ ? order_->amountDue : QStringLiteral("0");
    edt_PayMoney.readOnly = true;
    for (Field* f : {&edt_Cash, &edt_Card, &edt_RealMoney, &edt_PayZero})
        f->text = QStringLiteral("0");
    edt_RealMoney.readOnly = true;
    setFocus(edt_Cash, true);
    CheckCardMoney();
    // 确定 stays disabled until a handler finds that the amounts cover what is due.
    BtnOk.enabled = false;
}

void PaymentScreen::CheckCardMoney() {
    // a walk-in customer, or a member without stored value, pays cash only
    edt_Card.enabled = hasStoredValue();
}

void PaymentScreen::edt_CashChange() {
    // A cleared cash field is refilled with 0, so the received total stays readable.
    if (edt_Cash.text.trimmed().isEmpty()) {
        edt_Cash.text = QStringLiteral("0");
        setFocus(edt_Cash, true);
    }
    if (showReceived())
        BtnOk.enabled = due() <= *received();
}

void PaymentScreen::edt_CardChange() {
    if (edt_Card.text.trimmed().isEmpty()) {
        edt_Card.text = QStringLiteral("0");
        setFocus(edt_Cash, true);
    }
    if (!showReceived())
        return;
    // A short total disables 确定. A covering total enables it only under cardCoverEnablesOk;
    // otherwise 确定 stays as it was.
    if (due() > *received()) {
        BtnOk.enabled = false;
    } else if (rules_.cardCoverEnablesOk) {
        // typing a card amount ends as soon as it covers what is due
        BtnOk.enabled = true;
        setFocus(BtnOk);
    }
}

void PaymentScreen::edt_CardExit() {
    if (!ctx_.ui.isScreenVisible(*this))
        return; // the screen closed before the focus change was handled
    // the cashier is told once per typed amount and may then go on: 确定 checks the amounts again
    if (!amount(edt_Cash.text)) {
        refuseOnce(edt_Cash, rules_.cashNotNumber);
        return;
    }
    if (!amount(edt_Card.text)) {
        refuseOnce(edt_Card, rules_.cardNotNumber);
        return;
    }
    // Both amounts were read above, so received() holds a value here.
    edt_RealMoney.text = (*received()).toShortest();
    cardRefused();
}

bool PaymentScreen::cardRefused() {
    const std::optional<Money> card = amount(edt_Card.text);
    if (!card || !order_ || !order_->member)
        return false;
    // A card amount passes when it is no more than both the stored value and the amount due. For
    // example, with stored value 50 and due 30, a card amount of 30 passes and 40 is refused.
    // Walk-in customers are never checked here.
    if (*card <= amount(order_->storedValue).value_or(Money()) && *card <= due())
        return false;
    return refuseOnce(edt_Card, cardLimitText());
}

void PaymentScreen::edt_RealMoneyExit() {
    if (edt_RealMoney.text.trimmed().isEmpty())
        return;
    if (const std::optional<Money> real = amount(edt_RealMoney.text))
        edt_PayZero.text = changeText(*real);
}

void PaymentScreen::coveredOrRefuse(const QString& shortText, bool refocusCash, bool disableWhenShort) {
    if (refuseNonNumbers())
        return;
    // refuseNonNumbers returned false, so both amounts parse and received() holds a value.
    if (due() <= *received()) {
        BtnOk.enabled = true;
        setFocus(BtnOk);
        return;
    }
    // The three Enter handlers differ only in the message, whether the focus returns to cash, and
    // whether 确定 is disabled when short. A covering total always enables 确定 and focuses it.
    ctx_.ui.showMessage(shortText);
    if (disableWhenShort)
        BtnOk.enabled = false;
    if (refocusCash)
        setFocus(edt_Cash, true);
}

void PaymentScreen::edt_PayMoneyKeyPress() {
    setFocus(edt_Cash);
}

void PaymentScreen::edt_CashKeyPress() {
    // Enter in the cash field never disables 确定 when short. With shortCashAlwaysRefocuses off, a
    // customer without stored value keeps the focus where it was.
    coveredOrRefuse(kShortOnCash, rules_.shortCashAlwaysRefocuses || hasStoredValue(), false);
}

void PaymentScreen::edt_CardKeyPress() {
    // the card amount is checked here, not only once the focus has moved on: one message for one Enter
    if (cardRefused())
        return;
    coveredOrRefuse(kShort, true, false);
}

void PaymentScreen::edt_RealMoneyKeyPress() {
    coveredOrRefuse(kShort, true, true);
}

void PaymentScreen::edt_PayZeroKeyPress() {
    // Enter in the change field pays exactly as 确定 does, with all of its checks.
    BtnOkClick();
}

std::optional<qint64> PaymentScreen::FindCustomerId() {
    if (!order_)
        return std::nullopt;
    const MemberStore members(ctx_.db);
    if (!order_->member) {
        // a walk-in customer nobody knows is customer 0
        const QString walkIn = order_->walkInNo.trimmed();
        // A walk-in lookup takes the first match and gives 0 when there is none, so an unknown
        // walk-in still pays as customer 0. A member's card must match exactly one member, or the
        // payment stops.
        return rules_.walkInKey == PaymentRules::WalkInKey::Card ? members.idByCard(walkIn)
                                                                 : members.idByName(walkIn);
    }
    return members.onlyIdByCard(order_->cardNo.trimmed());
}

std::optional<qint64> PaymentScreen::FindStoreId() {
    if (!order_)
        return std::nullopt;
    // A store name that is missing or shared by several stores gives nullopt, which blocks the
    // payment.
    return NameIds::onlyId(ctx_.db, NameIds::List::Store, order_->storeName.trimmed());
}

PaymentScreen::Stored PaymentScreen::storeSale(const PaymentOrder& order, qint64 customerId, qint64 storeId,
                                               Money cash, Money card) {
    // An admin id that is not a number becomes 0 through toLongLong.
    const qint64 adminId = ctx_.state.MyAdminID.trimmed().toLongLong();
    if (rules_.sale == PaymentRules::Sale::MemberLines) {
        const SaleService::Result r =
            SaleService::pay(ctx_.db, {customerId, storeId, adminId, cash, card, order.cardNo.trimmed()});
        return {r.refusal, r.saleId, r.due};
    }
    BillPayment::Request r;
    r.billNo = order.billNo.trimmed();
    // The sale's own bill number is the bill number with the prefix 零售, e.g. bill B001 is stored
    // as 零售B001.
    r.saleBillNo = QStringLiteral("零售") + r.billNo;
    r.customerId = customerId;
    r.member = order.member;
    r.storeId = storeId;
    r.adminId = adminId;
    r.cash = cash;
    r.card = card;
    r.moveStock = rules_.movesStock;
    r.cardNo = order.cardNo.trimmed();
    // The amount due as shown goes with the request, so BillPayment can compare it with what the
    // lines add up to now.
    r.expectedDue = due();
    const BillPayment::Result paid = BillPayment::pay(ctx_.db, r);
    return {paid.refusal, paid.saleId, paid.due};
}

void PaymentScreen::BtnOkClick() {
    if (!order_)
        return; // nothing handed over to pay
    const PaymentOrder order = *order_;
    const std::optional<qint64> customerId = FindCustomerId();
    if (!customerId) {
        ctx_.ui.showMessage(customerUnknownText());
        return;
    }
    const std::optional<qint64> storeId = FindStoreId();
    if (!storeId) {
        ctx_.ui.showMessage(QStringLiteral("店名[") + order.storeName.trimmed() +
                            QStringLiteral("]在门店资料中找不到或不唯一,不能收款!"));
        return;
    }
    const QString cashText = edt_Cash.text.trimmed();
    const QString cardText = edt_Card.text.trimmed();
    if (nothingTyped(cashText) && nothingTyped(cardText)) {
        ctx_.ui.showMessage(kNothingTyped);
        return;
    }
    if (refuseNonNumbers())
        return;
    const Money cash = *amount(cashText);
    // For a walk-in customer, the card text is ignored and nothing is paid from a card, even if
    // something was typed.
    const Money card = order.member ? *amount(cardText) : Money();

    const Stored stored = storeSale(order, *customerId, *storeId, cash, card);
    // Every outcome except NoLines is checked against the shown due, so a refusal caused by
    // changed lines still updates this screen and its opener.
    if (stored.refusal != PaymentRefusal::NoLines && stored.due != due()) {
        // the lines changed since the order was made: this screen and its opener show what is due now
        edt_PayMoney.text =
            rules_.sale == PaymentRules::Sale::MemberLines ? stored.due.toFixed2() : stored.due.toShortest();
        showReceived();
        if (order.linesChanged)
            order.linesChanged();
    }
    switch (stored.refusal) {
    case PaymentRefusal::None:
        break;
    case PaymentRefusal::NoLines:
        ctx_.ui.showMessage(rules_.noLines);
        return;
    case PaymentRefusal::LinesChanged:
        ctx_.ui.showMessage(rules_.linesChanged);
        return;
    case PaymentRefusal::AlreadyPaid:
        ctx_.ui.showMessage(rules_.alreadyPaid);
        return;
    case PaymentRefusal::BelowDue:
        ctx_.ui.showMessage(kShort);
        BtnOk.enabled = false;
        setFocus(edt_Cash, true);
        return;
    case PaymentRefusal::CardAboveDue:
        ctx_.ui.showMessage(cardLimitText());
        setFocus(edt_Card, true);
        return;
    case PaymentRefusal::BalanceTooLow:
        ctx_.ui.showMessage(rules_.balanceTooLow);
        setFocus(edt_Card, true);
        return;
    }

    saleId_ = stored.saleId;
    // The order is cleared before the screen closes, so a second click or Enter stops at the first
    // check instead of storing the sale again.
    order_.reset(); // paid: this order is never paid again
    const PaymentResult result{saleId_, edt_PayMoney.text.trimmed(), cashText, cardText,
                               edt_PayZero.text.trimmed()};
    // afterSale does nothing in this class. It runs after the sale is stored, and before the
    // message and the close.
    afterSale(order, result); // the sale is stored: printing reports its own failures
    ctx_.ui.showMessage(rules_.paid);
    result_ = result;
    ctx_.ui.closeScreen(*this);
}

void PaymentScreen::btnCancelClick() {
    ctx_.ui.closeScreen(*this);
}

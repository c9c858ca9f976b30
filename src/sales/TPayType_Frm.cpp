#include "sales/TPayType_Frm.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "sales/ConsumptionScreen.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shop/SalePricing.h"

#include <QSqlQuery>

#include <exception>
#include <stdexcept>
#include <vector>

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
    edt_Cash.acceptKey = KeyFilter::money(edt_Cash);
    edt_Card.maxLength = 9;
    edt_Card.acceptKey = KeyFilter::money(edt_Card);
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
    return c ? typed(c->member.lbl_ChuZhiJinE) : std::nullopt;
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
           QStringLiteral("]不能大于卡面金额[") + (c ? c->member.lbl_ChuZhiJinE.text : QString()) +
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
                {c->member.lbl_CardNo.text.trimmed()})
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
    Database& db = ctx_.db;
    Transaction tx(db);

    // The member is locked first: a second till paying for the same member waits here, then finds
    // the lines this payment took already gone (SQLite's write transaction excludes it anyway).
    const QString lock = db.isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    const Money balance = Money::fromVariant(
        db.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?") + lock, {memberId_}));

    // what is due comes from the pending lines as they are now, not from the screen
    struct Line {
        QVariant id, brand, sort, guide, name, remark;
        qint64 points;
        Money price, salePrice;
        qint64 quantity;
    };
    std::vector<Line> lines;
    Money due;
    qint64 points = 0;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT OrderID, BrandID, ProSortID, DaoGouID, ProName, OrderOther, ProJiFen, "
                           "ProPrice, ProSalePrice, ProShuLiang FROM S_Order WHERE UserID = ? "
                           "ORDER BY OrderID"),
            {memberId_});
        while (q.next()) {
            Line l{q.value(0),
                   q.value(1),
                   q.value(2),
                   q.value(3),
                   q.value(4),
                   q.value(5),
                   Money::fromVariant(q.value(6)).raw() / Money::kScale,
                   Money::fromVariant(q.value(7)),
                   Money::fromVariant(q.value(8)),
                   Money::fromVariant(q.value(9)).raw() / Money::kScale};
            due += l.salePrice * l.quantity;
            points += l.points * l.quantity;
            lines.push_back(l);
        }
    }
    *dueOut = due;
    if (lines.empty())
        return Refusal{kNoLines, nullptr};
    if (due != amountDue()) {
        // the lines changed since the screen was opened: both screens show what is due now
        edt_PayMoney.text = due.toFixed2();
        showReceived();
        if (ConsumptionScreen* from = caller())
            from->ShowOrderGrid();
    }
    if (cash + card < due) {
        BtnOk.enabled = false;
        return Refusal{kShort, &edt_Cash};
    }
    if (card > due)
        return Refusal{cardLimitMessage(), &edt_Card};
    if (card > balance)
        return Refusal{kNoStoredValue, nullptr};

    const QVariant saleId = db.scalar(
        QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                       "FCashAll, FCardAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING SaleID"),
        {memberId_, ctx_.state.MyAdminID.toInt(), storeId_, due.toVariant(), points, DateText::now(),
         (due - card).toVariant(), card.toVariant()});
    if (!card.isZero()) {
        // the balance moves in the database, and only while it still covers the card part
        QSqlQuery u = db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi - ?, 4) "
                                             "WHERE User_ID = ? AND User_ChuZhi >= ?"),
                              {card.toVariant(), memberId_, card.toVariant()});
        if (u.numRowsAffected() != 1)
            return Refusal{kNoStoredValue, nullptr};
    }
    for (const Line& l : lines) {
        db.exec(
            QStringLiteral("INSERT INTO S_SaleDetail (UserID, SaleID, BrandID, ProSortID, DaoGouID, ProName, "
                           "OrderOther, ProJifen, ProPrice, ProSalePrice, ProShuliang) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {memberId_, saleId, l.brand, l.sort, l.guide, l.name, l.remark, l.points, l.price.toVariant(),
             l.salePrice.toVariant(), l.quantity});
    }
    db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + ?, "
                           "User_MoneyAll = round(User_MoneyAll + ?, 4) WHERE User_ID = ?"),
            {points, due.toVariant(), memberId_});
    // exactly the lines paid: a line another till added meanwhile stays pending
    for (const Line& l : lines)
        db.exec(QStringLiteral("DELETE FROM S_Order WHERE OrderID = ?"), {l.id});
    tx.commit();
    saleId_ = saleId.toLongLong();
    return std::nullopt;
}

void TPayType_Frm::printReceipts(ConsumptionScreen& from, Money due) {
    // the sale is recorded: printing reports its own failures and never undoes the sale
    receipt_.inputs = ReceiptInputs{from.CurrentCardNo, due.toFixed2(), edt_Cash.text.trimmed(),
                                    edt_Card.text.trimmed(), edt_PayZero.text.trimmed()};
    receipt_.printCopies(saleId_);
}

/*
 * Acts as a scripted till operator on the screen models. It draws actions at random by weight,
 * opens each action's screen, fills its fields and presses its buttons. Modal payment, return and
 * close dialogs are answered by callbacks put into the UI's whileModal map, and success messages
 * are caught through onMessage. Each action ends in settle, which turns the UI's errors and
 * messages into Done, Refused or Failed, and run counts these per kind. Actions that succeed
 * append their bill number or marker, card and amounts to the optional done log for the ledger
 * check. Call login before the first step.
 */
#include "TillDriver.h"

#include "TillFixture.h"
#include "TillUi.h"

#include "app/AppScreens.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "base/Money.h"
#include "base/UnreadableAmount.h"
#include "bills/BillEntryScreen.h"
#include "bills/BillPaymentScreen.h"
#include "bills/SaleReturn.h"
#include "bills/TFrmReturnDialog.h"
#include "bills/TFrmSaleReturn.h"
#include "countcards/TFrmAddCardCount.h"
#include "countcards/TFrmCardCountReturn.h"
#include "countcards/TFrmCountCardSale.h"
#include "db/DbError.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCashForm.h"
#include "reports/TFrmShiftClose.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSale3Form.h"
#include "sales/TSaleForm.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QThread>

#include <stdexcept>

TillDriver::TillDriver(AppScreens& screens, TillUi& ui, DoneLog* log, const QString& tag, quint64 seed,
                       int members)
    : screens_(screens), ui_(ui), log_(log), tag_(tag), members_(members), rng_(seed) {
    // Weights are relative and sum to 133, so a recharge comes up about 20 times and a shift close
    // about 3 times in 133 steps; the table order is also the order kinds() reports.
    table_ = {
        {QStringLiteral("recharge"), 20, &TillDriver::recharge},
        {QStringLiteral("withdraw"), 6, &TillDriver::withdraw},
        {QStringLiteral("redeem"), 8, &TillDriver::redeem},
        {QStringLiteral("sale"), 18, &TillDriver::plainSale},
        {QStringLiteral("scansale"), 12, &TillDriver::scanSale},
        {QStringLiteral("topup"), 12, &TillDriver::topUp},
        {QStringLiteral("consume"), 14, &TillDriver::consume},
        {QStringLiteral("cardreturn"), 8, &TillDriver::cardReturn},
        {QStringLiteral("retailbill"), 16, &TillDriver::retailBill},
        {QStringLiteral("salesbill"), 8, &TillDriver::salesBill},
        {QStringLiteral("salereturn"), 8, &TillDriver::saleReturn},
        {QStringLiteral("shiftclose"), 3, &TillDriver::shiftClose},
    };
    // step draws below this total, so it must be at least 1 for pick to have a range.
    for (const Entry& e : table_)
        totalWeight_ += e.weight;
}

QStringList TillDriver::kinds() const {
    QStringList out;
    for (const Entry& e : table_)
        out << e.kind;
    return out;
}

// The user and password are kept because shiftClose logs out and must log in again with them.
bool TillDriver::login(const QString& user, const QString& password) {
    user_ = user;
    password_ = password;
    TLoginForm& l = screens_.login();
    ui_.clear();
    ui_.showScreen(l, ShowMode::Modeless);
    // Showing the login screen can end with a quit request; then nothing is typed and the login
    // counts as failed.
    if (ui_.quitRequested())
        return false;
    l.edtUserName.text = user;
    l.edtUserPWD.text = password;
    l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    return l.loggedIn();
}

// Walks the cumulative weights: a draw of 30 passes recharge (30-20=10) and withdraw (10-6=4),
// then stops at redeem because 4 < 8.
TillDriver::Result TillDriver::step() {
    int r = pick(totalWeight_);
    for (const Entry& e : table_) {
        if (r < e.weight)
            return run(e.kind);
        r -= e.weight;
    }
    // Only reached if the draw is not below the weights' sum; then the first kind runs.
    return run(table_.front().kind);
}

TillDriver::Result TillDriver::run(const QString& kind) {
    for (const Entry& e : table_) {
        if (e.kind != kind)
            continue;
        // UI state is cleared before and after the action so a message or modal callback that
        // captured one action's locals never fires during the next.
        ui_.clear();
        ui_.onMessage = nullptr;
        ui_.whileModal.clear();
        Result r;
        try {
            // Database and unreadable-amount errors raised by the driver's own reads, outside any
            // screen handler, become a Failed result instead of leaving the loop.
            r = (this->*e.action)(kind);
        } catch (const DbError& error) {
            // what the driver reads itself (the line it returns) and the model calls it makes outside
            // a handler are not caught by a screen; with the server away they fail as the action would
            r = Result{Outcome::Failed, kind, QStringLiteral("driver look-up: ") + error.text()};
        } catch (const UnreadableAmount& error) {
            r = Result{Outcome::Failed, kind, QStringLiteral("driver look-up: ") + error.text()};
        }
        ui_.onMessage = nullptr;
        ui_.whileModal.clear();
        // Each kind's tally is kept in the public done, refused and failed maps for the reports.
        switch (r.outcome) {
        case Outcome::Done:
            ++done[kind];
            break;
        case Outcome::Refused:
            ++refused[kind];
            break;
        case Outcome::Failed:
            ++failed[kind];
            break;
        }
        return r;
    }
    // A kind not in the table is a caller error, not an outcome.
    throw std::invalid_argument("unknown action");
}

// ---- helpers

int TillDriver::pick(int n) {
    // Uniform over 0..n-1; every caller passes n of at least 1.
    return int(std::uniform_int_distribution<int>(0, n - 1)(rng_));
}

// decimals picks the step: 0 gives whole yuan, 1 tenths, 2 or more cents. Example maxYuan 500,
// decimals 0: unit 100, draw 1..500, cents 100..50000, so 1 to 500 yuan; the amount is never zero.
QString TillDriver::randomMoney(int maxYuan, int decimals) {
    const qint64 unit = decimals >= 2 ? 1 : decimals == 1 ? 10 : 100;
    const qint64 cents = std::uniform_int_distribution<qint64>(1, qint64(maxYuan) * 100 / unit)(rng_) * unit;
    // Cents become Money's raw units, which hold kScale per yuan.
    return Money::fromRaw(cents * (Money::kScale / 100)).toShortest();
}

// Gives "tag-1", "tag-2" and so on; the marker goes into remark fields so the checker can find
// what this driver made.
QString TillDriver::nextMarker() {
    return QStringLiteral("%1-%2").arg(tag_).arg(++sequence_);
}

QString TillDriver::randomCard() {
    return TillFixture::memberCard(pick(members_));
}

// Only cards whose index leaves remainder saleIndex_ modulo saleCount_. Example 10 members,
// saleIndex_ 1, saleCount_ 3: slice (10-1+2)/3 = 3, cards 1, 4, 7. Drivers given different
// remainders therefore sell to disjoint members.
QString TillDriver::randomSaleCard() {
    const int slice = std::max(1, (members_ - saleIndex_ + saleCount_ - 1) / saleCount_);
    return TillFixture::memberCard(saleIndex_ + saleCount_ * pick(slice));
}

// An unknown screen name is a programming error, so it throws instead of yielding an outcome.
ScreenModel& TillDriver::open(const char* screenName) {
    ScreenModel* s = screens_.find(QLatin1String(screenName));
    if (!s)
        throw std::logic_error(std::string("no screen ") + screenName);
    ui_.showScreen(*s, ShowMode::Modeless);
    return *s;
}

void TillDriver::press(ScreenModel& screen, const char* field) {
    screen.fire(QLatin1String(field), ScreenModel::Event::Click);
}

void TillDriver::change(ScreenModel& screen, const char* field) {
    screen.fire(QLatin1String(field), ScreenModel::Event::Change);
}

// Returns the field's own text by reference so a caller can write into it; a missing field throws.
QString& TillDriver::text(ScreenModel& screen, const char* field) {
    Field* f = screen.field(QLatin1String(field));
    if (!f)
        throw std::logic_error(std::string("no field ") + field);
    return f->text;
}

// Any error makes the action Failed, even if the driver saw success. Otherwise a refusal carries
// the first message shown, or empty text when the screen said nothing.
TillDriver::Result TillDriver::settle(const QString& kind, bool succeeded) {
    const QStringList errors = ui_.errors();
    if (!errors.isEmpty())
        return {Outcome::Failed, kind, errors.first()};
    if (succeeded)
        return {Outcome::Done, kind, {}};
    const QStringList messages = ui_.messages();
    return {Outcome::Refused, kind, messages.isEmpty() ? QString() : messages.first()};
}

// Without a log the driver still runs, it just records nothing.
void TillDriver::record(const QString& kind, const QStringList& fields) {
    if (log_)
        log_->append({kind, fields});
}

// ---- stored value

TillDriver::Result TillDriver::recharge(const QString& kind) {
    return rechargeAmount(kind, false);
}

TillDriver::Result TillDriver::withdraw(const QString& kind) {
    return rechargeAmount(kind, true);
}

// A withdrawal is a recharge of a negative amount on the same screen. An empty member card label
// after the look-up means the card was not found.
TillDriver::Result TillDriver::rechargeAmount(const QString& kind, bool withdrawal) {
    auto& s = static_cast<TAddMoney_Frm&>(open("TAddMoney_Frm"));
    const QString card = randomCard();
    s.edt_CardNo.text = card;
    press(s, "BtnCard");
    if (s.member.lbl_CardNo.text.isEmpty())
        return settle(kind, false);
    QString amount = randomMoney(500, pick(3));
    if (withdrawal) {
        // An unreadable balance counts as zero, so the action is refused.
        const Money balance = Money::parse(s.member.lbl_ChuZhiJinE.text).value_or(Money());
        if (balance <= Money())
            return {Outcome::Refused, kind, QStringLiteral("no stored value")};
        // part of the balance, now and then all of it
        const qint64 cents = balance.raw() / (Money::kScale / 100);
        // One time in five the whole balance is withdrawn. Example balance 12.34: cents 1234, so
        // take all 1234, else 1..1234.
        const qint64 take = pick(5) == 0 ? cents : std::uniform_int_distribution<qint64>(1, cents)(rng_);
        if (take <= 0)
            return {Outcome::Refused, kind, QStringLiteral("no stored value")};
        amount = (-Money::fromRaw(take * (Money::kScale / 100))).toShortest();
    }
    s.edt_AddMoney.text = amount;
    change(s, "edt_AddMoney");
    QString billNo;
    // The bill number is read only when the success message appears, so an empty billNo means no
    // recharge was committed.
    ui_.onMessage = [&](const QString& message) {
        if (message == QStringLiteral("充值成功!"))
            billNo = s.lbl_BillNo.text;
    };
    // With logBeforeCommit_ the entry, using the bill number shown before OK, is logged ahead of
    // the commit, and the 200 ms pause keeps a gap between log and commit. Otherwise it is logged
    // only after success.
    if (logBeforeCommit_) {
        record(QStringLiteral("recharge"), {s.lbl_BillNo.text, card, amount});
        QThread::msleep(200);
    }
    press(s, "BtnOk");
    if (billNo.isEmpty())
        return settle(kind, false);
    if (!logBeforeCommit_)
        record(QStringLiteral("recharge"), {billNo, card, amount});
    return settle(kind, true);
}

// ---- points redemption

TillDriver::Result TillDriver::redeem(const QString& kind) {
    auto& s = static_cast<TCashForm&>(open("TCashForm"));
    const QString card = randomCard();
    s.edtCardNo.text = card;
    press(s, "BtnMember");
    if (s.member.lbl_CardNo.text.isEmpty())
        return settle(kind, false);
    // Up to 300 points are redeemed, never more than the member has.
    const qint64 points = s.member.lbl_JiFen.text.toLongLong();
    if (points <= 0)
        return {Outcome::Refused, kind, QStringLiteral("no points")};
    const qint64 redeemed = std::uniform_int_distribution<qint64>(1, std::min<qint64>(points, 300))(rng_);
    // The gift's value is the redeemed points as yuan plus a random extra, and the cash field gets
    // just that extra. Example 45 points and 3.5 extra: value 48.5, cash 3.5.
    const Money value = Money::fromYuan(redeemed) + Money::parse(randomMoney(20, pick(3))).value_or(Money());
    const QString marker = nextMarker();
    s.edtItem.text = QStringLiteral("礼品") + marker;
    s.edtValue.text = value.toShortest();
    s.edtPoints.text = QString::number(redeemed);
    s.edtCash.text = (value - Money::fromYuan(redeemed)).toShortest();
    s.edtRemark.text = marker;
    bool ok = false;
    // ok stays true once the success message has been seen, whatever messages follow.
    ui_.onMessage = [&](const QString& message) { ok = ok || message == QStringLiteral("兑分成功！"); };
    press(s, "BtnOk");
    if (!ok)
        return settle(kind, false);
    // The redeemed points are logged so the checker can subtract them from the member's points.
    record(QStringLiteral("redeem"), {marker, card, QString::number(redeemed)});
    return settle(kind, true);
}

// ---- member sales and their payment

TillDriver::Result TillDriver::plainSale(const QString& kind) {
    return sale(kind, false);
}

TillDriver::Result TillDriver::scanSale(const QString& kind) {
    // the scanning screen is modal: it is closed again before the operator does anything else
    const Result r = sale(kind, true);
    // Runs even when the sale failed, so the modal scanning screen never stays open.
    if (ScreenModel* s = screens_.find(QStringLiteral("TSale3Form")))
        ui_.closeScreen(*s);
    return r;
}

TillDriver::Result TillDriver::sale(const QString& kind, bool scanning) {
    auto& s = static_cast<ConsumptionScreen&>(open(scanning ? "TSale3Form" : "TSaleForm"));
    // Sales use the driver's own slice of members.
    const QString card = randomSaleCard();
    s.UserCard.text = card;
    press(s, "BtnOk");
    if (s.member.lbl_CardNo.text.isEmpty())
        return settle(kind, false);
    const QString marker = nextMarker();
    // One to three lines, each with a quantity of 1 to 3 and a remark "marker/n" tying it to this
    // sale.
    const int lineCount = 1 + pick(3);
    const QStringList products = TillFixture::productCodes();
    for (int k = 0; k < lineCount; ++k) {
        if (scanning) {
            auto& t = static_cast<TSale3Form&>(s);
            t.edtCode.text = products.at(pick(int(products.size())));
            press(t, "BtnScanCode");
        } else {
            s.EditProName.text = QStringLiteral("茶%1").arg(k + 1);
            s.EditProPrice.text = randomMoney(200, pick(3));
        }
        // A discount is picked by index, and the text is set to match it.
        if (!s.ComboBoxDiscount.items.isEmpty()) {
            s.ComboBoxDiscount.itemIndex = pick(int(s.ComboBoxDiscount.items.size()));
            s.ComboBoxDiscount.text = s.ComboBoxDiscount.items.at(s.ComboBoxDiscount.itemIndex);
        }
        // The price change event makes the screen take in the new price and discount before the
        // line is added.
        change(s, "EditProPrice");
        s.EditProShuliang.text = QString::number(1 + pick(3));
        s.EditOrderOther.text = QStringLiteral("%1/%2").arg(marker).arg(k + 1);
        press(s, "BtnJoinBuy");
        // Any message box while a line is added ends the sale before payment.
        if (!ui_.boxes.isEmpty())
            return settle(kind, false);
    }

    QString due;
    QString cardPart;
    qint64 saleId = 0;
    // The payment dialog is modal, so it is answered from inside BtnPayMoney. Two times in three,
    // with a card usable and money stored, part of the due amount comes from the card: half to all
    // of min(stored, due), and one time in three exactly that most.
    ui_.whileModal[QStringLiteral("TPayType_Frm")] = [&](ScreenModel& screen) {
        auto& p = static_cast<TPayType_Frm&>(screen);
        const Money amount = Money::parse(p.edt_PayMoney.text).value_or(Money());
        const Money stored = Money::parse(s.member.lbl_ChuZhiJinE.text).value_or(Money());
        Money fromCard;
        if (p.edt_Card.enabled && stored > Money() && pick(3) != 0) {
            const Money most = std::min(stored, amount);
            const qint64 cents = most.raw() / (Money::kScale / 100);
            if (cents > 0)
                fromCard = Money::fromRaw(std::uniform_int_distribution<qint64>(cents / 2, cents)(rng_) *
                                          (Money::kScale / 100));
            if (pick(3) == 0)
                fromCard = most;
        }
        // cash covers the rest, sometimes rounded up to a note
        Money cash = amount - fromCard;
        // Half of the time cash is rounded up to whole yuan plus 0 to 19 yuan more. Example 57.30:
        // ceiling 58, cash 58 to 77.
        if (pick(2) == 0)
            cash = Money::fromYuan((cash.raw() + Money::kScale - 1) / Money::kScale + pick(20));
        p.edt_Card.text = fromCard.toShortest();
        change(p, "edt_Card");
        p.edt_Cash.text = cash.toShortest();
        change(p, "edt_Cash");
        bool paid = false;
        // Due, card part and sale id are taken only on the success message. saleId then stays 0 on
        // failure, and that is what is tested after the payment.
        ui_.onMessage = [&](const QString& message) {
            if (message == QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！")) {
                paid = true;
                due = p.edt_PayMoney.text;
                cardPart = fromCard.toShortest();
                saleId = p.saleId();
            }
        };
        press(p, "BtnOk");
        ui_.onMessage = nullptr;
        Q_UNUSED(paid);
    };
    press(s, "BtnPayMoney");
    if (saleId == 0)
        return settle(kind, false);
    record(QStringLiteral("sale"),
           {marker, card, QString::number(lineCount), due, cardPart, QString::number(saleId)});
    return settle(kind, true);
}

// ---- count cards

TillDriver::Result TillDriver::topUp(const QString& kind) {
    auto& s = static_cast<TFrmAddCardCount&>(open("TFrmAddCardCount"));
    const QString card = randomCard();
    s.edtUserCard.text = card;
    press(s, "btnScan");
    // No service offered for this card or a message box means the top-up cannot go on.
    if (!ui_.boxes.isEmpty() || s.cbServiceName.items.isEmpty())
        return settle(kind, false);
    s.cbServiceName.itemIndex = pick(int(s.cbServiceName.items.size()));
    s.cbServiceName.text = s.cbServiceName.items.at(s.cbServiceName.itemIndex);
    change(s, "cbServiceName");
    // 1 to 10 uses, paid up to 300 yuan, 0 to 49 points; the marker in the memo identifies the
    // top-up.
    const int count = 1 + pick(10);
    const QString paid = randomMoney(300, pick(3));
    const QString marker = nextMarker();
    s.edtAddCount.text = QString::number(count);
    s.edtPayMoney.text = paid;
    s.edtScore.text = QString::number(pick(50));
    s.edtMemo.text = marker;
    press(s, "btnOk");
    if (!ui_.boxes.isEmpty())
        return settle(kind, false);
    // The service name is the combo's text after the change event, as the screen last showed it.
    record(QStringLiteral("topup"), {marker, card, s.cbServiceName.text, QString::number(count), paid});
    return settle(kind, true);
}

TillDriver::Result TillDriver::consume(const QString& kind) {
    auto& s = static_cast<TFrmCountCardSale&>(open("TFrmCountCardSale"));
    const QString card = randomCard();
    s.edtUserCard.text = card;
    press(s, "btnOk");
    if (s.member.lbl_CardNo.text.isEmpty())
        return settle(kind, false);
    const QStringList codes = TillFixture::serviceCodes();
    const QString code = codes.at(pick(int(codes.size())));
    s.edtServiceCard.text = code;
    press(s, "btnScan");
    if (!ui_.boxes.isEmpty())
        return settle(kind, false);
    // the operator picks the sales person and the store (the lists come up without a choice)
    if (s.cbSalePerson.items.isEmpty() || s.cbStore.items.isEmpty())
        return {Outcome::Refused, kind, QStringLiteral("no guide or store")};
    s.cbSalePerson.itemIndex = pick(int(s.cbSalePerson.items.size()));
    s.cbStore.itemIndex = pick(int(s.cbStore.items.size()));
    // Uses left for this service as the screen shows them.
    const int left = s.edtEnabledCount.text.toInt();
    // now and then more than is left, which the screen refuses
    const int taken = left > 0 && pick(8) != 0 ? 1 + pick(std::min(left, 3)) : 1 + left;
    const QString marker = nextMarker();
    s.edtSaleCount.text = QString::number(taken);
    s.mmOther.text = marker;
    press(s, "btnSale");
    if (!ui_.boxes.isEmpty())
        return settle(kind, false);
    // Logged with the service code and count so the checker can match history and consumption.
    record(QStringLiteral("consume"), {marker, card, code, QString::number(taken)});
    return settle(kind, true);
}

TillDriver::Result TillDriver::cardReturn(const QString& kind) {
    auto& s = static_cast<TFrmCardCountReturn&>(open("TFrmCardCountReturn"));
    const QString card = randomCard();
    // The first search choice is used with the card number as the search text.
    s.cbSelectUser.itemIndex = 0;
    s.edtUserInfo.text = card;
    press(s, "btnOk");
    if (!ui_.boxes.isEmpty())
        return settle(kind, false);
    if (s.cbDaoGou.items.isEmpty() || s.cbStore.items.isEmpty())
        return {Outcome::Refused, kind, QStringLiteral("no guide or store")};
    s.cbDaoGou.itemIndex = 0;
    s.cbStore.itemIndex = 0;
    SqlGridModel& lines = s.lines();
    // All rows are fetched first, so the pick covers every line and not only a first batch.
    lines.fetchAll();
    QList<int> consumptions;
    for (int r = 0; r < lines.rowCount(); ++r) {
        // Only lines with a consumption count above zero can be returned.
        if (lines.value(r, QStringLiteral("消费次数")).toInt() > 0)
            consumptions << r;
    }
    if (consumptions.isEmpty())
        return {Outcome::Refused, kind, QStringLiteral("no consumption")};
    const int row = consumptions.at(pick(int(consumptions.size())));
    s.grdConsumptionLines.currentRow = row;
    // Bill number and count are read from the grid before the return, since the return may change
    // the row.
    const QString billNo = lines.text(row, QStringLiteral("单据号"));
    const QString count = lines.text(row, QStringLiteral("消费次数"));
    bool ok = false;
    // Only the screen's success message counts as a return done.
    ui_.onMessage = [&](const QString& message) { ok = ok || message == QStringLiteral("退次操作成功!"); };
    press(s, "btnReturn");
    if (!ok)
        return settle(kind, false);
    record(QStringLiteral("cardreturn"), {billNo, card, count});
    return settle(kind, true);
}

// ---- bills and their payment (a bill of the inventory front-end mode, the mode the fixture sets, and
// a sales bill of the third-party mode: each screen works whatever the mode, which only decides
// which of them the main window opens)

TillDriver::Result TillDriver::retailBill(const QString& kind) {
    return bill(kind, "TFrmRetailInputBill", TillFixture::barCodes());
}

// the sales bill: products of the other vendor's database
TillDriver::Result TillDriver::salesBill(const QString& kind) {
    return bill(kind, "TFrmThirdModel", TillFixture::vendorBarCodes());
}

TillDriver::Result TillDriver::bill(const QString& kind, const char* screenName, const QStringList& codes) {
    // the bill screen is modal: it is closed again before the operator does anything else
    auto& s = static_cast<BillEntryScreen&>(open(screenName));
    // Closes the modal bill screen on every way out, early returns and exceptions included.
    struct Closer {
        TillUi& ui;
        ScreenModel& s;
        ~Closer() { ui.closeScreen(s); }
    } closer{ui_, s};
    // now and then a walk-in customer (any member may be on the bill: each bill has its own lines)
    const bool walkIn = pick(5) == 0;
    QString card;
    if (walkIn) {
        s.RB_ClientRetail.checked = true;
        press(s, "RB_ClientRetail");
        if (s.lbl_RetailNo.text.isEmpty())
            return settle(kind, false);
    } else {
        card = randomCard();
        s.edt_CardNo.text = card;
        press(s, "btnok");
        if (s.member.lbl_CardNo.text.isEmpty())
            return settle(kind, false);
    }
    const QString marker = nextMarker();
    const int lineCount = 1 + pick(3);
    for (int k = 0; k < lineCount; ++k) {
        s.edt_ProdTiao.text = codes.at(pick(int(codes.size())));
        press(s, "BtnScanCode");
        // Half of the lines get a discount chosen through the pick list and then applied by its
        // change event.
        if (!s.cb_DisCount.items.isEmpty() && pick(2) == 0) {
            PickList::select(s.cb_DisCount, pick(int(s.cb_DisCount.items.size())));
            change(s, "cb_DisCount");
        }
        s.edt_Num.text = QString::number(1 + pick(3));
        s.edt_Memo.text = QStringLiteral("%1/%2").arg(marker).arg(k + 1);
        press(s, "btnJoinIn");
        if (!ui_.boxes.isEmpty())
            return settle(kind, false);
    }
    // The sale's bill number as the checker looks it up: a fixed prefix on the trimmed number
    // shown.
    const QString saleBillNo = QStringLiteral("零售") + s.lbl_BillNo.text.trimmed();
    // Stored value is read before payment, since paying changes the label.
    const Money stored = Money::parse(s.member.lbl_ChuZhiJinE.text).value_or(Money());

    QString due;
    QString cardPart;
    ui_.whileModal[s.paymentScreen()] = [&](ScreenModel& screen) {
        auto& p = static_cast<BillPaymentScreen&>(screen);
        const Money amount = Money::parse(p.edt_PayMoney.text).value_or(Money());
        Money fromCard;
        // cash, card or both
        const int how = pick(3);
        if (p.edt_Card.enabled && stored > Money() && how != 0) {
            const Money most = std::min(stored, amount);
            const qint64 cents = most.raw() / (Money::kScale / 100);
            fromCard = how == 1 ? most
                                : Money::fromRaw(std::uniform_int_distribution<qint64>(0, cents)(rng_) *
                                                 (Money::kScale / 100));
        }
        Money cash = amount - fromCard;
        if (pick(2) == 0)
            cash = Money::fromYuan((cash.raw() + Money::kScale - 1) / Money::kScale + pick(20));
        p.edt_Card.text = fromCard.toShortest();
        change(p, "edt_Card");
        p.edt_Cash.text = cash.toShortest();
        change(p, "edt_Cash");
        ui_.onMessage = [&](const QString& message) {
            if (message == QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!")) {
                // Due is the dialog's amount, recorded only when the payment's success message
                // comes; an empty due afterwards means no payment.
                due = amount.toShortest();
                cardPart = fromCard.toShortest();
            }
        };
        press(p, "BtnOk");
        ui_.onMessage = nullptr;
    };
    press(s, "btnPayMoney");
    if (due.isEmpty())
        return settle(kind, false);
    // Logged under the kind that ran (retailbill or salesbill), with the prefixed bill number.
    record(kind, {marker, card, QString::number(lineCount), due, cardPart, saleBillNo});
    return settle(kind, true);
}

// ---- sales returns

TillDriver::Result TillDriver::saleReturn(const QString& kind) {
    auto& s = static_cast<TFrmSaleReturn&>(open("TFrmSaleReturn"));
    const QString card = randomCard();
    s.edt_CardNo.text = card;
    press(s, "btnOk");
    // A member id of 0 means the card was not found.
    if (s.memberId() == 0)
        return settle(kind, false);
    SqlGridModel& lines = s.gridModel();
    lines.fetchAll();
    if (lines.rowCount() == 0)
        return {Outcome::Refused, kind, QStringLiteral("nothing to return")};
    const int row = pick(lines.rowCount());
    s.grd_History.currentRow = row;
    // The history row's number is the sale line's detail id, which SaleReturn::read loads.
    const qint64 detailId = lines.text(row, QStringLiteral("序号")).toLongLong();
    std::optional<SaleReturn::Line> line;
    try {
        line = SaleReturn::read(screens_.context().db, detailId);
    } catch (const UnreadableAmount&) {
        // the operator presses 退货 all the same: the screen reads the line and says what is wrong
        press(s, "btnReturn");
        return settle(kind, false);
    }
    if (!line)
        return {Outcome::Refused, kind, QStringLiteral("line gone")};
    // the split of a sale paid both ways: any that the sale's two parts cover
    Money cashPart = line->kind() == SaleReturn::Kind::Cash ? line->refund : Money();
    Money cardPart = line->kind() == SaleReturn::Kind::Card ? line->refund : Money();
    ui_.whileModal[QStringLiteral("TFrmReturnDialog")] = [&](ScreenModel& screen) {
        auto& d = static_cast<TFrmReturnDialog&>(screen);
        const Money refund = line->refund;
        // The cash part must lie between least = max(0, refund - saleCard) and most =
        // min(saleCash, refund), so neither part exceeds what the sale took that way. Example
        // refund 30, cash 20, card 25: cash 5 to 20, card 10 to 25.
        const Money least = std::max(Money(), refund - line->saleCard);
        const Money most = std::min(line->saleCash, refund);
        const qint64 unit = Money::kScale / 100;
        // lo rounds up and hi down to whole cents; when no cent fits, cash takes most.
        const qint64 lo = (least.raw() + unit - 1) / unit;
        const qint64 hi = most.raw() / unit;
        cashPart =
            lo <= hi ? Money::fromRaw(std::uniform_int_distribution<qint64>(lo, hi)(rng_) * unit) : most;
        cardPart = refund - cashPart;
        d.edt_Cash.text = cashPart.toShortest();
        d.edt_Card.text = cardPart.toShortest();
        press(d, "btnOk");
    };
    bool ok = false;
    ui_.onMessage = [&](const QString& message) { ok = ok || message == QStringLiteral("退货成功!"); };
    press(s, "btnReturn");
    if (!ok)
        return settle(kind, false);
    // Logged with detail id, split and sale id so the checker can match the return to its line and
    // sale.
    record(QStringLiteral("salereturn"),
           {QString::number(detailId), card, line->refund.toShortest(), cashPart.toShortest(),
            cardPart.toShortest(), QString::number(line->saleId)});
    return settle(kind, true);
}

// ---- shifts

// "交班" from the main window with a counted cash: the shift closes, the till logs out, and the
// operator logs in again (the next action opens the next shift).
TillDriver::Result TillDriver::shiftClose(const QString& kind) {
    auto& s = static_cast<TFrmShiftClose&>(*screens_.find(QStringLiteral("TFrmShiftClose")));
    // The counted cash entered in the close dialog, up to 3000 yuan.
    const QString counted = randomMoney(3000, pick(3));
    // a close is refused while lines are left unpaid; the operator first deletes what a refused
    // payment left behind, as the message asks
    if (clearOpenLines_)
        screens_.context().db.exec(QStringLiteral("DELETE FROM S_Order WHERE AdminID = ?"),
                                   {screens_.context().state.MyAdminID});
    bool ok = false;
    ui_.onMessage = [&](const QString& message) {
        ok = ok || message.startsWith(QStringLiteral("交班成功！"));
        // With VTR_TRACE set, every message during the close is printed.
        if (qEnvironmentVariableIsSet("VTR_TRACE"))
            qInfo("shift close: %s", qPrintable(message));
    };
    // The close dialog is modal: it opens from the main window's toolbar and is answered here.
    ui_.whileModal[QStringLiteral("TFrmShiftClose")] = [&](ScreenModel&) {
        s.edtCounted.text = counted;
        change(s, "edtCounted");
        press(s, "btnClose");
    };
    screens_.main().fire(QStringLiteral("tbShiftClose"), ScreenModel::Event::Click);
    if (!ok)
        return settle(kind, false);
    // The closed shift's id comes from the close screen's figures, with the counted cash.
    record(QStringLiteral("shiftclose"), {QString::number(s.figures().shiftId), counted});
    const Result closed = settle(kind, true);
    // the log-out left the login window up: the operator types into it again
    TLoginForm& l = screens_.login();
    l.edtUserName.text = user_;
    l.edtUserPWD.text = password_;
    l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    // The close is already logged, but failing to log in again makes this step Failed.
    if (!l.loggedIn())
        return {Outcome::Failed, kind, QStringLiteral("no login after the shift close")};
    return closed;
}

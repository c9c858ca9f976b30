/*
 * Drives the retail payment dialog end to end through a test fixture. A bill is built on the bill
 * entry screen, the payment screen is opened modally and scripted, and the test then reads the
 * database and both screens. Accepted payments are checked for the written sale header and lines,
 * the member's stored value, points and spend, and the article counters. Refused or failing
 * payments are checked against a database snapshot taken beforehand, which must be unchanged.
 * PaymentFixture adds two helpers: pay registers the script before the click that opens the
 * dialog, and type mimics typing by firing a Change event after setting text.
 */
#include "BillFixture.h"
#include "TestMain.h"
#include "bills/BillPaymentScreen.h"

#include <QTest>

#include <functional>

namespace {
// Success message expected after every accepted payment; the tests compare it both as the only
// message recorded and as the last one.
const QString kPaid = QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!");

// Adds only helpers; all database, screen and UI-recording state comes from BillFixture.
struct PaymentFixture : BillFixture {
    // Opens the payment from the bill screen and runs the script while it is open.
    void pay(BillEntryScreen& s, const std::function<void(BillPaymentScreen&)>& script) {
        // The click below is what shows the dialog, so the entry keyed by its screen must already
        // exist by then for the script to run while it is open.
        ui.whileModal[s.paymentScreen()] = [script](ScreenModel& m) {
            // The cast relies on the screen shown under that key being a BillPaymentScreen.
            script(static_cast<BillPaymentScreen&>(m));
        };
        click(s, s.btnPayMoney);
    }
    // Setting text alone recalculates nothing. Firing Change is what makes the screen update
    // received, change and the OK button. refusals() assigns text without this event and relies on
    // Enter in the change box instead.
    static void type(BillPaymentScreen& p, Field& box, const QString& text) {
        box.text = text;
        p.fire(box.name(), ScreenModel::Event::Change);
    }
};
} // namespace

class TestRetailPayment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payments_data();
    void payments();
    void threeLinesMakeOneSale();
    void refusals_data();
    void refusals();
    void changedBillPaidAsShownAgain();
    void amountBoxes();
    void leavingTheCardBoxChecksIt();
    void noBalanceNoCard();
    void failingStatementLeavesNothing();
};

// Each row pays the same 88.5 bill. Walk-in: cash 100 gives received 100 and change 100 − 88.5 =
// 11.5, and the sale records cash 88.5, not what was handed over. Member with balance 50: card 50
// plus cash 40 gives received 90 and change 1.5. That sale records card 50 and cash 88.5 − 50 =
// 38.5, and the balance drops to 0. Cash only: exactly 88.5, change 0.
void TestRetailPayment::payments_data() {
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("saleCash");
    QTest::addColumn<QString>("saleCard");
    QTest::addColumn<QString>("newBalance");
    // due 88.5; with JifenSeting 20 one unit earns 17.6 points, 17 stored
    QTest::newRow("walk-in, cash 100") << false << "0"
                                       << "100"
                                       << "0"
                                       << "100"
                                       << "11.5"
                                       << "88.5"
                                       << "0"
                                       << "0";
    QTest::newRow("member, balance 50: card 50 and cash 40") << true << "50"
                                                             << "40"
                                                             << "50"
                                                             << "90"
                                                             << "1.5"
                                                             << "38.5"
                                                             << "50"
                                                             << "0";
    QTest::newRow("member, cash only") << true << "0"
                                       << "88.5"
                                       << "0"
                                       << "88.5"
                                       << "0"
                                       << "88.5"
                                       << "0"
                                       << "0";
}

// Runs one payment per data row. It then checks, in order, the dialog's opening state, the single
// S_Sale header, its detail line, the member record and the reset bill screen.
void TestRetailPayment::payments() {
    QFETCH(bool, member);
    QFETCH(QString, balance);
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(QString, received);
    QFETCH(QString, change);
    QFETCH(QString, saleCash);
    QFETCH(QString, saleCard);
    QFETCH(QString, newBalance);
    PaymentFixture f;
    // Sets the points rate that payments_data's own comment works from; every row expects 17
    // points on the header.
    f.setSetting(QStringLiteral("JifenSeting"), 20);
    f.product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("88.5"));
    // The member exists in every row, with 100 points and spend 10, so the walk-in row can show
    // that a sale without a confirmed card leaves that record as it was.
    const int id = f.memberCard(
        QStringLiteral("8001"), QStringLiteral("张三"), balance,
        {{QStringLiteral("User_Num"), 100}, {QStringLiteral("User_MoneyAll"), QStringLiteral("10")}});
    BillEntryScreen& s = f.open();
    if (member)
        f.confirm(s, QStringLiteral("8001"));
    else
        f.walkIn(s);
    f.addLine(s, QStringLiteral("T1"));
    // Kept to check the sale's FBillNo and that the screen moves on to a different bill number
    // afterwards.
    const QString billNo = s.lbl_BillNo.text;
    // Set inside the script because the button can only be read while the dialog is open; it is
    // checked after the dialog closes.
    bool okEnabled = false;
    f.pay(s, [&](BillPaymentScreen& p) {
        QCOMPARE(p.caption, QStringLiteral("零售付款"));
        QCOMPARE(p.edt_PayMoney.text, QStringLiteral("88.5"));
        QVERIFY(!p.BtnOk.enabled);
        // The card box is usable only for a confirmed member with a nonzero balance; the walk-in
        // and zero-balance rows expect it disabled.
        QCOMPARE(p.edt_Card.enabled, member && balance != QLatin1String("0"));
        // Card is typed before cash, and the received and change boxes are read after both Change
        // events.
        PaymentFixture::type(p, p.edt_Card, card);
        PaymentFixture::type(p, p.edt_Cash, cash);
        QCOMPARE(p.edt_RealMoney.text, received);
        QCOMPARE(p.edt_PayZero.text, change);
        // Captured before the click, so the test proves OK was enabled by the typing and not
        // merely that a click went through.
        okEnabled = p.BtnOk.enabled;
        p.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    });
    QVERIFY(okEnabled);
    // Exactly one message: any validation message recorded alongside the success one fails the
    // case.
    QCOMPARE(f.ui.messages(), QStringList{kPaid});
    QSqlQuery q = f.db().exec(QStringLiteral("SELECT UserID, PriceAll, JiFenAll, NumAll, FBillNo, FCashAll, "
                                             "FCardAll, AdminID, StoreID FROM S_Sale"));
    QVERIFY(q.next());
    // A walk-in sale stores UserID 0.
    QCOMPARE(q.value(0).toInt(), member ? id : 0);
    QCOMPARE(Money::fromVariant(q.value(1)), BillFixture::m("88.5"));
    // The header holds 17 points even in the walk-in row, where the member's own User_Num stays at
    // 100.
    QCOMPARE(Money::fromVariant(q.value(2)), Money::fromYuan(17));
    QCOMPARE(q.value(3).toInt(), 1);
    // FBillNo is the bill number shown on screen with the same prefix refusals() uses to fake a
    // bill already paid elsewhere.
    QCOMPARE(q.value(4).toString(), QStringLiteral("零售") + billNo);
    QCOMPARE(Money::fromVariant(q.value(5)), *Money::parse(saleCash));
    QCOMPARE(Money::fromVariant(q.value(6)), *Money::parse(saleCard));
    QCOMPARE(q.value(7).toString(), f.state.MyAdminID);
    // StoreID must match the store row; refusals() renames that store and expects the payment
    // refused.
    QCOMPARE(q.value(8).toInt(), f.scalar(QStringLiteral("SELECT StoreID FROM SL_Store")).toInt());
    // One payment writes exactly one header row.
    QVERIFY(!q.next());
    QCOMPARE(f.scalar(QStringLiteral("SELECT UserID FROM S_SaleDetail")).toInt(), member ? id : 0);
    // the member's stored value, points and spend; a walk-in sale leaves the member alone
    QCOMPARE(f.money(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id}),
             *Money::parse(member ? newBalance : balance));
    // Points 100 + 17 = 117 for a member; unchanged for a walk-in.
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(),
             member ? 117 : 100);
    // Spend 10 + 88.5 = 98.5 for a member; unchanged for a walk-in.
    QCOMPARE(f.money(QStringLiteral("SELECT User_MoneyAll FROM User_Info WHERE User_ID = ?"), {id}),
             member ? BillFixture::m("98.5") : BillFixture::m("10"));
    // the bill screen is ready for the next customer, with a bill of its own
    QVERIFY(s.lbl_BillNo.text != billNo && !s.lbl_BillNo.text.isEmpty());
    // Reset for the next customer: no lines, total 0, card and retail number cleared, and the
    // screen back in member mode.
    QCOMPARE(s.gridModel().rowCount(), 0);
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("0"));
    QVERIFY(s.member.lbl_CardNo.text.isEmpty() && s.lbl_RetailNo.text.isEmpty());
    QVERIFY(s.memberMode());
    // The payment screen is closed exactly once per payment.
    QCOMPARE(f.ui.closed.count(QStringLiteral("TFrmPayType")), 1);
}

void TestRetailPayment::threeLinesMakeOneSale() {
    PaymentFixture f;
    const qint64 t1 = f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    const qint64 t2 = f.product(QStringLiteral("T2"), QStringLiteral("茶盘"), QStringLiteral("150"));
    const qint64 t3 = f.product(QStringLiteral("T3"), QStringLiteral("茶巾"), QStringLiteral("19"));
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("1000"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"), QStringLiteral("2"));
    f.addLine(s, QStringLiteral("T2"), QStringLiteral("1"), QStringLiteral("0.95"));
    f.addLine(s, QStringLiteral("T3"), QStringLiteral("3"), QStringLiteral("0.95"));
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("236.65"));
    f.pay(s, [&](BillPaymentScreen& p) {
        PaymentFixture::type(p, p.edt_Card, QStringLiteral("236.65"));
        // Enter in the card box is what enables OK when the card alone covers the amount; typing
        // alone does not, as amountBoxes shows.
        p.fire(QStringLiteral("edt_Card"), ScreenModel::Event::Enter);
        QVERIFY(p.BtnOk.enabled);
        p.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    });
    QCOMPARE(f.ui.lastMessage(), kPaid);
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1);
    const qint64 saleId = f.scalar(QStringLiteral("SELECT SaleID FROM S_Sale")).toLongLong();
    QCOMPARE(f.scalar(QStringLiteral("SELECT NumAll FROM S_Sale")).toInt(), 6);
    QCOMPARE(f.money(QStringLiteral("SELECT JiFenAll FROM S_Sale")),
             Money::fromYuan(14)); // 142.5 earns 14 a unit
    QCOMPARE(f.money(QStringLiteral("SELECT FCardAll FROM S_Sale")), BillFixture::m("236.65"));
    // The card covers everything, so FCashAll is zero.
    QCOMPARE(f.money(QStringLiteral("SELECT FCashAll FROM S_Sale")), Money());
    QSqlQuery d =
        f.db().exec(QStringLiteral("SELECT SaleID, UserID, FTiaoID, ProSalePrice, ProShuliang, ProJifen, "
                                   "FReturnFlag, ProName FROM S_SaleDetail ORDER BY SaleDetailID"));
    // Expected detail rows in insertion order. The price is the discounted unit price and the
    // points are per unit; only T2's line earns points here.
    const struct {
        qint64 tiao;
        const char* price;
        int quantity;
        int points;
    } expected[] = {{t1, "20", 2, 0}, {t2, "142.5", 1, 14}, {t3, "18.05", 3, 0}};
    // Every line carries the new sale's id, the member's id and a zero return flag.
    for (const auto& e : expected) {
        QVERIFY(d.next());
        QCOMPARE(d.value(0).toLongLong(), saleId);
        QCOMPARE(d.value(1).toInt(), id);
        QCOMPARE(d.value(2).toLongLong(), e.tiao);
        QCOMPARE(Money::fromVariant(d.value(3)), BillFixture::m(e.price));
        QCOMPARE(d.value(4).toInt(), e.quantity);
        QCOMPARE(d.value(5).toInt(), e.points);
        QCOMPARE(d.value(6).toInt(), 0);
    }
    // No extra detail rows beyond the three.
    QVERIFY(!d.next());
    // each article's counters, reached from its bar code through its style
    const struct {
        const char* code;
        int sold;
        const char* value;
    } stock[] = {{"HT1", 2, "40"}, {"HT2", 1, "142.5"}, {"HT3", 3, "54.15"}};
    // The checks assume each article starts with 100 units worth 1000. Stock is therefore 100 −
    // sold and stock value 1000 − sold value, e.g. HT3 sells 3 for 54.15 and keeps 97 worth
    // 945.85.
    for (const auto& st : stock) {
        QSqlQuery h = f.db().exec(QStringLiteral("SELECT Pro_AllSaleNum, Pro_AllCunNum, Pro_AllSaleJinE, "
                                                 "Pro_AllCunJinE FROM Pro_Huo WHERE Pro_HuoCard = ?"),
                                  {QLatin1String(st.code)});
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toInt(), st.sold);
        QCOMPARE(h.value(1).toInt(), 100 - st.sold);
        QCOMPARE(Money::fromVariant(h.value(2)), BillFixture::m(st.value));
        QCOMPARE(Money::fromVariant(h.value(3)), BillFixture::m("1000") - BillFixture::m(st.value));
    }
    // The bar-code table's sale count stays 0 in total; only the article counters reached through
    // the style move.
    QCOMPARE(f.scalar(QStringLiteral("SELECT sum(Pro_TiaoAllSaleNum) FROM Pro_Tiao")).toInt(), 0);
    // Stored value 1000 − 236.65 = 763.35, the card amount.
    QCOMPARE(f.money(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id}),
             BillFixture::m("763.35"));
    // The member's points equal the header's 14.
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(), 14);
    QCOMPARE(f.count(QStringLiteral("S_Order")), 3); // the bill's lines stay
}

// Each row expects exactly one message and no database change. situation names a change the test
// makes to the database after the bill is on screen, so the refusal must come from data read at
// payment time. An empty situation means the entered amounts alone are refused.
void TestRetailPayment::refusals_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("message");
    QTest::newRow("cash and card both 0") << ""
                                          << "0"
                                          << "0"
                                          << "现金和储值卡金额不能同时为空，请重新输入现金或储值卡金额!";
    QTest::newRow("received below due, Enter in the change box") << ""
                                                                 << "50"
                                                                 << "0"
                                                                 << "收款方式中实收金额必须大于等于应收金额!";
    QTest::newRow("a lone point") << ""
                                  << "."
                                  << "0"
                                  << "录入的金额不是有效的数字,请重新录入!";
    // Card 100 is within the 500 balance but above the 88.5 due; the message quotes both limits.
    QTest::newRow("card above the amount due")
        << ""
        << "0"
        << "100"
        << "收付款方式中所输入的储值金额[100]不能大于卡面金额[500 ]和应付金额[88.5]!";
    // The card was read with 500 on it. Lowering it to 20 afterwards makes card 50 fail only when
    // the payment reads the stored balance again.
    QTest::newRow("balance lowered since the card was read") << "balance"
                                                             << "40"
                                                             << "50"
                                                             << "对不起,储值卡内余额不足,请充值!";
    QTest::newRow("card number on two members") << "twin"
                                                << "100"
                                                << "0"
                                                << "会员卡[8001]在会员资料中找不到或不唯一,不能收款!";
    QTest::newRow("store gone") << "store"
                                << "100"
                                << "0"
                                << "店名[总店]在门店资料中找不到或不唯一,不能收款!";
    QTest::newRow("lines deleted at another till") << "gone"
                                                   << "100"
                                                   << "0"
                                                   << "当前单据没有产品,不能收款!";
    QTest::newRow("a line's price changed since the amount was shown")
        << "changed"
        << "100"
        << "0"
        << "当前单据的产品已有变动,请核对应收金额后重新收款!";
    // A header with this bill's prefixed number marks it as already paid.
    QTest::newRow("the bill paid at another till") << "paid"
                                                   << "100"
                                                   << "0"
                                                   << "当前单据已经收款,不能重复收款!";
}

// Builds a member bill for 88.5, applies the situation, then tries to pay. It expects the dialog
// to stay open, one message, no error, an unchanged snapshot and the bill still on screen.
void TestRetailPayment::refusals() {
    QFETCH(QString, situation);
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(QString, message);
    PaymentFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("88.5"));
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("500"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"));
    const QString billNo = s.lbl_BillNo.text;
    // Each branch alters data the payment screen has already read, between building the bill and
    // paying.
    if (situation == QLatin1String("balance"))
        f.db().exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = 20 WHERE User_ID = ?"), {id});
    else if (situation == QLatin1String("twin"))
        f.memberCard(QStringLiteral("8001"), QStringLiteral("李四"));
    else if (situation == QLatin1String("store"))
        f.db().exec(QStringLiteral("UPDATE SL_Store SET StoreName = '分店'"));
    else if (situation == QLatin1String("gone"))
        f.db().exec(QStringLiteral("DELETE FROM S_Order WHERE FBillNo = ?"), {billNo});
    else if (situation == QLatin1String("changed")) // still covered by the cash
        f.db().exec(QStringLiteral("UPDATE S_Order SET ProSalePrice = 80 WHERE FBillNo = ?"), {billNo});
    else if (situation == QLatin1String("paid"))
        f.db().exec(QStringLiteral("INSERT INTO S_Sale (UserID, PriceAll, FBillNo) VALUES (?, 88.5, ?)"),
                    {id, QStringLiteral("零售") + billNo});
    // Snapshot taken after the situation's own writes, so only writes made by the payment would
    // differ.
    const QString before = f.snapshot();
    f.pay(s, [&](BillPaymentScreen& p) {
        // Text set without Change events, so received, change and OK are not recalculated; Enter
        // in the change box still runs the full check.
        p.edt_Card.text = card;
        p.edt_Cash.text = cash;
        p.fire(QStringLiteral("edt_PayZero"),
               ScreenModel::Event::Enter); // runs 确定 whatever the button says
        // A refusal leaves the dialog on screen.
        QVERIFY(f.ui.isScreenVisible(p));
    });
    QCOMPARE(f.ui.messages(), QStringList{message});
    // Refusals are shown as messages, never as errors.
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.snapshot(), before);
    QCOMPARE(s.lbl_BillNo.text, billNo); // the bill is still there to be paid
    QCOMPARE(s.gridModel().rowCount(), 1);
}

void TestRetailPayment::changedBillPaidAsShownAgain() {
    // a line cheaper since the amount was shown: refused once, the new amount shown on both
    // screens, and the next 确定 pays what is shown now
    PaymentFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("88.5"));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"));
    f.db().exec(QStringLiteral("UPDATE S_Order SET ProSalePrice = 80 WHERE FBillNo = ?"),
                {s.lbl_BillNo.text});
    f.pay(s, [&](BillPaymentScreen& p) {
        PaymentFixture::type(p, p.edt_Cash, QStringLiteral("100"));
        p.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
        // The first OK writes nothing.
        QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
        // Due refreshed from the stored lines to 80, change 100 − 80 = 20, and the bill screen's
        // total follows.
        QCOMPARE(p.edt_PayMoney.text, QStringLiteral("80"));
        QCOMPARE(p.edt_PayZero.text, QStringLiteral("20"));
        QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("80"));
        p.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    });
    QCOMPARE(f.ui.messages(),
             QStringList({QStringLiteral("当前单据的产品已有变动,请核对应收金额后重新收款!"), kPaid}));
    QCOMPARE(f.money(QStringLiteral("SELECT PriceAll FROM S_Sale")), BillFixture::m("80"));
    // Cash recorded is the new due, not the 100 typed.
    QCOMPARE(f.money(QStringLiteral("SELECT FCashAll FROM S_Sale")), BillFixture::m("80"));
}

// Steps through the amount boxes of one 88.5 bill for a member with 500, then cancels.
void TestRetailPayment::amountBoxes() {
    PaymentFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("88.5"));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("500"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"));
    f.pay(s, [&](BillPaymentScreen& p) {
        PaymentFixture::type(p, p.edt_Cash, QStringLiteral("50"));
        // 50 is short of 88.5, so OK stays off.
        QVERIFY(!p.BtnOk.enabled);
        p.fire(QStringLiteral("edt_Cash"), ScreenModel::Event::Enter);
        // Enter in the cash box reports the shortfall and keeps focus there. Each box is expected
        // to show its own wording of the shortfall message.
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("收款方式中实收金额必须要大于等于应收金额!"));
        QCOMPARE(p.takeFocusRequest(nullptr), QStringLiteral("edt_Cash"));
        // the card box never enables 确定 by itself; the cash box and Enter do
        PaymentFixture::type(p, p.edt_Card, QStringLiteral("40"));
        // Received is card plus cash: 40 + 50 = 90, enough for 88.5.
        QCOMPARE(p.edt_RealMoney.text, QStringLiteral("90"));
        QVERIFY(!p.BtnOk.enabled);
        p.fire(QStringLiteral("edt_Card"), ScreenModel::Event::Enter);
        QVERIFY(p.BtnOk.enabled);
        // Once OK is enabled, focus moves to it.
        QCOMPARE(p.takeFocusRequest(nullptr), QStringLiteral("BtnOk"));
        PaymentFixture::type(p, p.edt_Cash, QString()); // emptied: back to 0
        QCOMPARE(p.edt_Cash.text, QStringLiteral("0"));
        // Received falls to 40, the card alone, and OK turns off again.
        QCOMPARE(p.edt_RealMoney.text, QStringLiteral("40"));
        QVERIFY(!p.BtnOk.enabled);
        p.fire(QStringLiteral("edt_RealMoney"), ScreenModel::Event::Enter);
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("收款方式中实收金额必须大于等于应收金额!"));
        // The cash box filters keystrokes: no letters, no second decimal point, and digits still
        // allowed.
        QVERIFY(!p.edt_Cash.accepts(QLatin1Char('x')));
        p.edt_Cash.text = QStringLiteral("1.5");
        QVERIFY(!p.edt_Cash.accepts(QLatin1Char('.')));
        QVERIFY(p.edt_Cash.accepts(QLatin1Char('7')));
        // Cancelling closes the dialog without writing.
        p.fire(QStringLiteral("btnCancel"), ScreenModel::Event::Click);
    });
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
    QCOMPARE(s.gridModel().rowCount(), 1); // cancelling keeps the bill
}

// Card 60 exceeds the 50 balance. Leaving the box runs the card check without OK being pressed,
// quotes balance and due, and returns focus to the card box.
void TestRetailPayment::leavingTheCardBoxChecksIt() {
    PaymentFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("88.5"));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("50"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"));
    f.pay(s, [&](BillPaymentScreen& p) {
        PaymentFixture::type(p, p.edt_Card, QStringLiteral("60"));
        p.fire(QStringLiteral("edt_Card"), ScreenModel::Event::Exit);
        QCOMPARE(f.ui.lastMessage(),
                 QStringLiteral("收付款方式中所输入的储值金额[60]不能大于卡面金额[50 ]和应付金额[88.5]!"));
        QCOMPARE(p.takeFocusRequest(nullptr), QStringLiteral("edt_Card"));
    });
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
}

// A zero balance disables the card box; cash 100 still pays, and the sale records 88.5 cash.
void TestRetailPayment::noBalanceNoCard() {
    PaymentFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("88.5"));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("0"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"));
    f.pay(s, [&](BillPaymentScreen& p) {
        QVERIFY(!p.edt_Card.enabled);
        PaymentFixture::type(p, p.edt_Cash, QStringLiteral("100"));
        p.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    });
    QCOMPARE(f.ui.lastMessage(), kPaid);
    QCOMPARE(f.money(QStringLiteral("SELECT FCashAll FROM S_Sale")), BillFixture::m("88.5"));
}

// Card 100 plus cash 8.5 covers 88.5 + 20 = 108.5. The detail insert is made to fail, and the
// snapshot comparison shows that the writes made before it are undone too.
void TestRetailPayment::failingStatementLeavesNothing() {
    PaymentFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("88.5"));
    f.product(QStringLiteral("T2"), QStringLiteral("茶杯"), QStringLiteral("20"));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("500"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"));
    f.addLine(s, QStringLiteral("T2"));
    const QString billNo = s.lbl_BillNo.text;
    // the lines are copied after the header, the stored value and the stock have been written
    f.failOn(QStringLiteral("S_SaleDetail"), QStringLiteral("INSERT"));
    const QString before = f.snapshot();
    f.pay(s, [&](BillPaymentScreen& p) {
        PaymentFixture::type(p, p.edt_Card, QStringLiteral("100"));
        PaymentFixture::type(p, p.edt_Cash, QStringLiteral("8.5"));
        p.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    });
    // One error carrying the database's text, and no success message.
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY(f.ui.errors().first().contains(QStringLiteral("trigger refused the write")));
    QVERIFY(!f.ui.messages().contains(kPaid));
    QCOMPARE(f.snapshot(), before);
    // The bill stays on screen with its number and total, ready to be paid again.
    QCOMPARE(s.lbl_BillNo.text, billNo);
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("108.5"));
}

VTR_TEST_MAIN(TestRetailPayment)
#include "tst_retailpayment.moc"

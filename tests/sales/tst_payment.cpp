/*
 * Tests checkout from the consumption screen through the payment screen against the application
 * database. It covers amounts and change, refusals, database effects, printed receipts and
 * reprints. PayFixture extends AppFixture, swaps in a recording receipt output, and start()
 * creates member A1, identifies them on TSaleForm and leaves one pending S_Order line per price.
 * payWith() registers a script that runs while TPayType_Frm is modal, then presses the pay button.
 * Checks inside the script see the open screen; checks afterwards read S_Sale, S_SaleDetail,
 * S_Order, User_Info and the recorded messages and receipts. Some tests install triggers, in a
 * PostgreSQL form and an SQLite form, to fail a statement or to add a row mid-payment.
 */
#include "AppFixture.h"
#include "RecordingReceiptOutput.h"
#include "ReprintCheck.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "bills/SaleReturn.h"
#include "db/Database.h"
#include "members/TViewForm.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSaleForm.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>
#include <QTest>

#include <stdexcept>

namespace {
using Event = ScreenModel::Event;

// Holds the two screens under test by reference, a non-owning pointer to the recording printer,
// and the member id written by start().
struct PayFixture : AppFixture {
    TSaleForm& sale = screen<TSaleForm>("TSaleForm");
    TPayType_Frm& pay = screen<TPayType_Frm>("TPayType_Frm");
    RecordingReceiptOutput* printer = nullptr;
    int memberId = 0;

    // Takes the raw pointer before moving ownership into screens, because after the move output is
    // empty.
    PayFixture() {
        auto output = std::make_unique<RecordingReceiptOutput>();
        printer = output.get();
        screens.setReceiptOutput(std::move(output));
    }

    // member A1 with this stored value, identified on the plain screen, with lines of these prices
    void start(const QString& balance, const QStringList& prices = {QStringLiteral("100")}) {
        // With this setting, one 100 line earns 10 points in payment(). That takes User_Num from 7
        // to 17 and makes JiFenAll 10.
        setSetting(QStringLiteral("JifenSeting"), 10);
        // Creates a member whose card is valid for nine more days, with the given stored value, 7
        // points and 1000 total spending. A 100 sale therefore brings the total to 1100.
        memberId =
            addMember(QStringLiteral("A1"), QStringLiteral("甲"),
                      {{QStringLiteral("User_Date"), DateText::formatDate(QDate::currentDate().addDays(9))},
                       {QStringLiteral("User_ChuZhi"), balance},
                       {QStringLiteral("User_Num"), 7},
                       {QStringLiteral("User_MoneyAll"), QStringLiteral("1000")}});
        ui.showScreen(sale, ShowMode::Modeless);
        sale.UserCard.text = QStringLiteral("A1");
        // Identifies the member the way a cashier does: card number typed, then BtnOk.
        fire(sale, sale.BtnOk);
        for (const QString& price : prices) {
            sale.EditProName.text = QStringLiteral("茶") + price;
            sale.EditProPrice.text = price;
            // Fires Change on the price field as typing would, before the line is added with
            // BtnJoinBuy.
            sale.fire(QStringLiteral("EditProPrice"), Event::Change);
            fire(sale, sale.BtnJoinBuy);
        }
        // Forgets the messages and errors from setup, so later checks see only what the payment
        // produced.
        ui.clearRecords();
    }
    // presses 收款结帐 and runs the script while the payment screen is open
    void payWith(const std::function<void(TPayType_Frm&)>& script) {
        // Keyed by screen name. The stored handler receives the generic ScreenModel and casts it
        // back to the payment screen.
        ui.whileModal[QStringLiteral("TPayType_Frm")] = [script](ScreenModel& m) {
            script(static_cast<TPayType_Frm&>(m));
        };
        fire(sale, sale.BtnPayMoney);
    }
    // Sets the text and fires Change, so dependent fields such as received and change recompute as
    // if typed. Setting .text alone, as refusals() does, skips that.
    static void type(TPayType_Frm& p, Field& f, const QString& text) {
        f.text = text;
        p.fire(f.name(), Event::Change);
    }
    Money balance() {
        return Money::fromVariant(
            scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {memberId}));
    }
    // Counts the member's S_Order rows, that is, lines not yet paid.
    qint64 pending() {
        return scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE UserID = ?"), {memberId})
            .toLongLong();
    }
};
} // namespace

class TestPayment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payment_data();
    void payment();
    void refusals_data();
    void refusals();
    void staleScreenCannotUnderCharge();
    void failingStatementLeavesNothing();
    void lineAddedDuringPaymentStaysPending();
    void receipts_data();
    void receipts();
    void fieldInterplay();
    void reprintEqualsTheOriginal_data();
    void reprintEqualsTheOriginal();
    void reprintRefusals_data();
    void reprintRefusals();
};

// Due is 100 and the stored value is 200. Cash 150 alone gives received 150 and change 50; the
// sale records cash 100 (150 minus 50) and card 0, and the balance stays 200. Card 30 with cash 70
// gives received 100 and no change, and the balance becomes 200 − 30 = 170.
void TestPayment::payment_data() {
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("real");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("cashPart");
    QTest::addColumn<QString>("cardPart");
    QTest::addColumn<QString>("balanceAfter");
    QTest::newRow("cash 150 on 100") << "150"
                                     << "0"
                                     << "150"
                                     << "50"
                                     << "100"
                                     << "0"
                                     << "200";
    QTest::newRow("card 30 and cash 70") << "70"
                                         << "30"
                                         << "100"
                                         << "0"
                                         << "70"
                                         << "30"
                                         << "170";
}

void TestPayment::payment() {
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(QString, real);
    QFETCH(QString, change);
    QFETCH(QString, cashPart);
    QFETCH(QString, cardPart);
    QFETCH(QString, balanceAfter);
    PayFixture f;
    f.start(QStringLiteral("200"));
    f.payWith([&](TPayType_Frm& p) {
        // On opening, the due is 100.00 and the card field is enabled because the member has
        // stored value. OK stays disabled until amounts are entered.
        QCOMPARE(p.edt_PayMoney.text, QStringLiteral("100.00"));
        QVERIFY(p.edt_Card.enabled);
        QVERIFY(!p.BtnOk.enabled);
        PayFixture::type(p, p.edt_Card, card);
        PayFixture::type(p, p.edt_Cash, cash);
        QCOMPARE(p.edt_RealMoney.text, real);
        QCOMPARE(p.edt_PayZero.text, change);
        QVERIFY(p.BtnOk.enabled);
        AppFixture::fire(p, p.BtnOk);
        // A successful OK closes the payment screen.
        QVERIFY(!f.ui.isScreenVisible(p));
    });
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！")});
    QVERIFY(f.ui.errors().isEmpty());

    // Store id of the named store, compared with the StoreID on the recorded sale.
    const int store =
        f.scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = '总店'")).toInt();
    QSqlQuery s =
        f.db().exec(QStringLiteral("SELECT SaleID, UserID, AdminID, StoreID, PriceAll, JiFenAll, FCashAll, "
                                   "FCardAll, SaleDate FROM S_Sale"));
    // Exactly one sale row, tied to this payment's sale id, the member, the logged-in admin and
    // the store.
    QVERIFY(s.next());
    QCOMPARE(s.value(0).toLongLong(), f.pay.saleId());
    QCOMPARE(s.value(1).toInt(), f.memberId);
    QCOMPARE(s.value(2).toString(), f.state.MyAdminID);
    QCOMPARE(s.value(3).toInt(), store);
    QCOMPARE(Money::fromVariant(s.value(4)).toShortest(), QStringLiteral("100"));
    QCOMPARE(Money::fromVariant(s.value(5)).toShortest(), QStringLiteral("10"));
    QCOMPARE(Money::fromVariant(s.value(6)).toShortest(), cashPart);
    QCOMPARE(Money::fromVariant(s.value(7)).toShortest(), cardPart);
    QVERIFY(DateText::parse(s.value(8)).isValid());
    QVERIFY(!s.next());

    // The stored value drops by the card part only.
    QCOMPARE(f.balance().toShortest(), balanceAfter);
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {f.memberId}).toInt(),
        17);
    QCOMPARE(
        Money::fromVariant(
            f.scalar(QStringLiteral("SELECT User_MoneyAll FROM User_Info WHERE User_ID = ?"), {f.memberId}))
            .toShortest(),
        QStringLiteral("1100"));
    // One detail row: name 茶100, price 100, quantity 1, 10 points and a non-zero brand.
    QSqlQuery d =
        f.db().exec(QStringLiteral("SELECT SaleID, UserID, ProName, ProSalePrice, ProShuliang, ProJifen, "
                                   "BrandID FROM S_SaleDetail"));
    QVERIFY(d.next());
    QCOMPARE(d.value(0).toLongLong(), f.pay.saleId());
    QCOMPARE(d.value(1).toInt(), f.memberId);
    QCOMPARE(d.value(2).toString(), QStringLiteral("茶100"));
    QCOMPARE(Money::fromVariant(d.value(3)).toShortest(), QStringLiteral("100"));
    QCOMPARE(d.value(4).toInt(), 1);
    QCOMPARE(d.value(5).toInt(), 10);
    QVERIFY(d.value(6).toInt() > 0);
    // The paid line has been removed from S_Order.
    QCOMPARE(f.pending(), 0);

    // the consumption screen is ready for the next customer
    QVERIFY(f.sale.member.lbl_CardNo.text.isEmpty());
    QCOMPARE(f.sale.lines().rowCount(), 0);
    QVERIFY(Money::parse(f.sale.LabelMoneyAll.text)->isZero());
    QCOMPARE(f.sale.takeFocusRequest(nullptr), QStringLiteral("UserCard"));
}

// Due is 100 and stored value starts at 200. Cash 60 plus card 39.99 gives 99.99, below the due.
// In the third row the balance is lowered to 20 after the screen opened, so card 30 exceeds it.
// Card 150 fits the balance 200 but exceeds the due 100, and the message quotes both. "." and
// "1.2.3" fail as numbers.
void TestPayment::refusals_data() {
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("balanceNow"); // the stored value once the screen is open
    QTest::addColumn<bool>("byEnter");       // Enter in the change field, else the OK action itself
    QTest::addColumn<QString>("message");
    QTest::newRow("received below due, Enter") << "50"
                                               << "0"
                                               << "200" << true << "收款方式中实收金额必须大于等于应收金额!";
    QTest::newRow("received below due, OK") << "60"
                                            << "39.99"
                                            << "200" << false << "收款方式中实收金额必须大于等于应收金额!";
    QTest::newRow("card above the balance stored now") << "70"
                                                       << "30"
                                                       << "20" << false << "储值卡内金额不足,请充值!";
    QTest::newRow("card above the amount due")
        << "0"
        << "150"
        << "200" << true << "收付款方式中所输入的储值金额[150]不能大于卡面金额[200 ]和应付金额[100.00]!";
    QTest::newRow("nothing typed") << "0"
                                   << "0"
                                   << "200" << false
                                   << "现金和储值卡金额不能同时为空，请重新输入现金或储值卡金额!";
    QTest::newRow("cash not a number") << "."
                                       << "0"
                                       << "200" << true << "现金只能为数字!";
    QTest::newRow("card not a number") << "100"
                                       << "1.2.3"
                                       << "200" << false << "储值卡金额只能为数字!";
}

void TestPayment::refusals() {
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(QString, balanceNow);
    QFETCH(bool, byEnter);
    QFETCH(QString, message);
    PayFixture f;
    f.start(QStringLiteral("200"));
    f.payWith([&](TPayType_Frm& p) {
        // Runs only once the payment screen is open, so any balance check must read the stored
        // value at OK time, not at opening.
        f.db().exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = ? WHERE User_ID = ?"),
                    {balanceNow, f.memberId});
        // Set without Change events, so the amounts reach the screen only through the Enter
        // handler or BtnOkClick.
        p.edt_Cash.text = cash;
        p.edt_Card.text = card;
        if (byEnter)
            p.fire(QStringLiteral("edt_PayZero"), Event::Enter);
        else
            p.BtnOkClick();
        QCOMPARE(f.ui.messages(), QStringList{message});
        QVERIFY(f.ui.errors().isEmpty());
        QVERIFY(f.ui.isScreenVisible(p));
    });
    // A refusal writes nothing: no sale or detail rows, the balance as set in the script, the one
    // line still pending, and the member still on the sale screen.
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
    QCOMPARE(f.count(QStringLiteral("S_SaleDetail")), 0);
    QCOMPARE(f.balance().toShortest(), balanceNow);
    QCOMPARE(f.pending(), 1);
    QCOMPARE(f.sale.member.lbl_CardNo.text, QStringLiteral("A1")); // the sale is still on its screen
}

void TestPayment::staleScreenCannotUnderCharge() {
    PayFixture f;
    // No stored value, so payment is cash only.
    f.start(QStringLiteral("0"));
    f.payWith([&](TPayType_Frm& p) {
        QVERIFY(!p.edt_Card.enabled); // no stored value: cash only
        // a line added under the same member after the screen showed its amount
        f.db().exec(
            QStringLiteral("INSERT INTO S_Order (UserID, ProName, ProPrice, ProSalePrice, ProShuLiang, "
                           "ProJiFen, ProSalePrice2, ProJifen2) VALUES (?, '后加', 25, 25, 2, 2, 50, 4)"),
            {f.memberId});
        PayFixture::type(p, p.edt_Cash, QStringLiteral("100"));
        AppFixture::fire(p, p.BtnOk);
        // OK with cash 100 is refused against the reloaded due. Afterwards both screens show
        // 150.00 and two lines, and no sale has been written.
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("收款方式中实收金额必须大于等于应收金额!")});
        QCOMPARE(p.edt_PayMoney.text, QStringLiteral("150.00"));
        QCOMPARE(f.sale.LabelMoneyAll.text, QStringLiteral("150.00"));
        QCOMPARE(f.sale.lines().rowCount(), 2);
        QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
        PayFixture::type(p, p.edt_Cash, QStringLiteral("150"));
        AppFixture::fire(p, p.BtnOk);
    });
    // The accepted sale covers both lines: price 150, and points 10 + 4 = 14.
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT PriceAll FROM S_Sale"))).toShortest(),
             QStringLiteral("150"));
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT JiFenAll FROM S_Sale"))).toShortest(),
             QStringLiteral("14"));
    QCOMPARE(f.count(QStringLiteral("S_SaleDetail")), 2);
}

void TestPayment::failingStatementLeavesNothing() {
    PayFixture f;
    // Two lines, 60 and 40, paid with card 30 and cash 70.
    f.start(QStringLiteral("200"), {QStringLiteral("60"), QStringLiteral("40")});
    // A trigger aborts every S_SaleDetail insert, using plpgsql on the server and RAISE(ABORT)
    // otherwise. The trigger text must reach the single recorded error.
    if (f.t.isServer()) {
        f.db().execFixed(QStringLiteral("CREATE FUNCTION refuse_detail() RETURNS trigger AS $$ BEGIN "
                                        "RAISE EXCEPTION 'detail refused'; END $$ LANGUAGE plpgsql"));
        f.db().execFixed(
            QStringLiteral("CREATE TRIGGER refuse_detail BEFORE INSERT ON S_SaleDetail FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_detail()"));
    } else {
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_detail BEFORE INSERT ON S_SaleDetail "
                                        "BEGIN SELECT RAISE(ABORT, 'detail refused'); END"));
    }
    f.payWith([&](TPayType_Frm& p) {
        PayFixture::type(p, p.edt_Card, QStringLiteral("30"));
        PayFixture::type(p, p.edt_Cash, QStringLiteral("70"));
        AppFixture::fire(p, p.BtnOk);
        QCOMPARE(f.ui.errors().size(), 1);
        QVERIFY(f.ui.errors().first().contains(QLatin1String("detail refused")));
        QVERIFY(f.ui.isScreenVisible(p));
    });
    // The failed payment leaves no trace. There is no success message, no sale or detail rows, the
    // balance stays 200, the points stay 7, both lines are still pending, and the printer was
    // never called.
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
    QCOMPARE(f.count(QStringLiteral("S_SaleDetail")), 0);
    QCOMPARE(f.balance().toShortest(), QStringLiteral("200"));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {f.memberId}).toInt(),
        7);
    QCOMPARE(f.pending(), 2);
    QCOMPARE(f.printer->attempts, 0);
}

// Another till adds a line for the same member while this payment runs (here: as the sale row is
// written): the payment takes and removes only the lines it read; the new one stays pending.
void TestPayment::lineAddedDuringPaymentStaysPending() {
    PayFixture f;
    // Stored value 0, one line of 60 paid in cash.
    f.start(QStringLiteral("0"), {QStringLiteral("60")});
    // Uses NEW.UserID so the late line belongs to whoever the sale row is for. It is marked 'other
    // till' to tell it apart.
    const QString addLate = QStringLiteral(
        "INSERT INTO S_Order (UserID, ProName, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, ProSalePrice2, "
        "ProJifen2, OrderOther) VALUES (NEW.UserID, '后加', 25, 25, 1, 2, 25, 2, 'other till')");
    if (f.t.isServer()) {
        f.db().execFixed(QStringLiteral("CREATE FUNCTION add_late() RETURNS trigger AS $$ BEGIN ") + addLate +
                         QStringLiteral("; RETURN NEW; END $$ LANGUAGE plpgsql"));
        f.db().execFixed(QStringLiteral(
            "CREATE TRIGGER add_late AFTER INSERT ON S_Sale FOR EACH ROW EXECUTE FUNCTION add_late()"));
    } else {
        f.db().execFixed(QStringLiteral("CREATE TRIGGER add_late AFTER INSERT ON S_Sale BEGIN ") + addLate +
                         QStringLiteral("; END"));
    }
    f.payWith([&](TPayType_Frm& p) {
        PayFixture::type(p, p.edt_Cash, QStringLiteral("60"));
        AppFixture::fire(p, p.BtnOk);
    });
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！"));
    // Only the 60 line was billed. The one row left pending is the late one.
    QCOMPARE(f.count(QStringLiteral("S_SaleDetail")), 1);
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT PriceAll FROM S_Sale"))).toShortest(),
             QStringLiteral("60"));
    QCOMPARE(f.pending(), 1);
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT OrderOther FROM S_Order WHERE UserID = ?"), {f.memberId}).toString(),
        QStringLiteral("other till"));
}

// PrintYesOrNo switches printing, PrintBig chooses the paper (1 gives 58 mm, 2 gives 80 mm), and
// FPrintCount is the copy count. printed is the expected number of attempts. With printing off,
// none of the 3 copies is tried.
void TestPayment::receipts_data() {
    QTest::addColumn<int>("printYesOrNo");
    QTest::addColumn<int>("printBig");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("width");
    QTest::newRow("two copies, 58 mm") << 1 << 1 << 2 << false << 2 << 58;
    QTest::newRow("one copy, 80 mm") << 1 << 2 << 1 << false << 1 << 80;
    QTest::newRow("printing off") << 0 << 1 << 3 << false << 0 << 0;
    QTest::newRow("printer fails") << 1 << 1 << 2 << true << 2 << 58;
}

void TestPayment::receipts() {
    QFETCH(int, printYesOrNo);
    QFETCH(int, printBig);
    QFETCH(int, copies);
    QFETCH(bool, fail);
    QFETCH(int, printed);
    QFETCH(int, width);
    PayFixture f;
    f.setSetting(QStringLiteral("PrintYesOrNo"), printYesOrNo);
    f.setSetting(QStringLiteral("PrintBig"), printBig);
    f.setSetting(QStringLiteral("FPrintCount"), copies);
    // Queues one failure per copy so that every attempt fails.
    for (int i = 0; fail && i < copies; ++i)
        f.printer->failures.push_back(true);
    f.start(QStringLiteral("200"));
    f.payWith([&](TPayType_Frm& p) {
        PayFixture::type(p, p.edt_Cash, QStringLiteral("150"));
        AppFixture::fire(p, p.BtnOk);
    });
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1); // recorded whatever the printer did
    QCOMPARE(f.printer->attempts, printed);
    // Only successful attempts end up in printed, so a failing printer leaves it empty even after
    // 2 attempts.
    QCOMPARE(int(f.printer->printed.size()), fail ? 0 : printed);
    const qint64 saleId = f.scalar(QStringLiteral("SELECT SaleID FROM S_Sale")).toLongLong();
    for (const Receipt& r : f.printer->printed) {
        QCOMPARE(r.paperMm, width);
        QCOMPARE(r.saleId, saleId);
        QStringList texts;
        for (const ReceiptLine& line : r.lines)
            texts << line.text.simplified();
        QVERIFY2(texts.contains(QStringLiteral("会员卡：A1 收银员：001")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // Cash 150 on a due of 100: no stored value used, and change of 50.
        QVERIFY(texts.contains(QStringLiteral("总价格 RMB 100.00")));
        QVERIFY(texts.contains(QStringLiteral("现金 150")));
        QVERIFY(texts.contains(QStringLiteral("储值 0")));
        QVERIFY(texts.contains(QStringLiteral("找零 50")));
    }
    QStringList expected;
    // Each failed copy adds its own error, and the success message still follows last.
    if (fail) {
        for (int i = 0; i < copies; ++i)
            expected << QStringLiteral("打印小票错误，请查看小票打印机设置！\nprinter out of paper");
    }
    expected << QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！");
    QCOMPARE(f.ui.messages(), expected);
}

void TestPayment::fieldInterplay() {
    PayFixture f;
    f.start(QStringLiteral("200"));
    f.payWith([&](TPayType_Frm& p) {
        // The payment screen opens with focus requested on cash.
        QCOMPARE(p.takeFocusRequest(nullptr), QStringLiteral("edt_Cash"));
        PayFixture::type(p, p.edt_Cash, QStringLiteral("40"));
        // Enter with cash 40 warns, and the change shows 40 − 100 = -60.
        p.fire(QStringLiteral("edt_Cash"), Event::Enter);
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("收款方式中实收金额必须要大于等于应收金额!"));
        QCOMPARE(p.edt_PayZero.text, QStringLiteral("-60"));

        // Clearing cash resets cash, received and change to "0".
        PayFixture::type(p, p.edt_Cash, QString());
        QCOMPARE(p.edt_Cash.text, QStringLiteral("0"));
        QCOMPARE(p.edt_RealMoney.text, QStringLiteral("0"));
        QCOMPARE(p.edt_PayZero.text, QStringLiteral("0"));

        // Card 300 exceeds both the balance 200 and the due 100. Leaving the field warns and sends
        // focus back to it.
        PayFixture::type(p, p.edt_Card, QStringLiteral("300"));
        p.edt_CardExit();
        QCOMPARE(
            f.ui.lastMessage(),
            QStringLiteral("收付款方式中所输入的储值金额[300]不能大于卡面金额[200 ]和应付金额[100.00]!"));
        QCOMPARE(p.takeFocusRequest(nullptr), QStringLiteral("edt_Card"));

        // Card 100 covers the due exactly, so OK is enabled and focus moves to it.
        PayFixture::type(p, p.edt_Card, QStringLiteral("100"));
        QVERIFY(p.BtnOk.enabled);
        QCOMPARE(p.takeFocusRequest(nullptr), QStringLiteral("BtnOk"));
        // Cancel leaves the payment without writing anything.
        AppFixture::fire(p, p.btnCancel);
    });
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
    QCOMPARE(f.pending(), 1); // cancelled: the member and his lines stay
    QCOMPARE(f.sale.member.lbl_CardNo.text, QStringLiteral("A1"));
}

// The receipt printed at payment, and again from the member query's bill list: the same receipt
// with the reprint line, even after the member's points have moved on.
void TestPayment::reprintEqualsTheOriginal_data() {
    // printBig 1 is 58 mm and 2 is 80 mm. Cash 30.5 with card 70 receives 100.5 against 100,
    // leaving 0.5 change.
    QTest::addColumn<int>("printBig");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::newRow("58 mm, cash with change") << 1 << "150" << "0";
    QTest::newRow("80 mm, cash and stored value") << 2 << "30.5" << "70";
    QTest::newRow("58 mm, stored value only") << 1 << "0" << "100";
}

void TestPayment::reprintEqualsTheOriginal() {
    QFETCH(int, printBig);
    QFETCH(QString, cash);
    QFETCH(QString, card);
    PayFixture f;
    f.setSetting(QStringLiteral("PrintYesOrNo"), 1);
    f.setSetting(QStringLiteral("PrintBig"), printBig);
    f.setSetting(QStringLiteral("FPrintCount"), 1);
    f.start(QStringLiteral("200"), {QStringLiteral("60"), QStringLiteral("40")});
    f.payWith([&](TPayType_Frm& p) {
        PayFixture::type(p, p.edt_Card, card);
        PayFixture::type(p, p.edt_Cash, cash);
        AppFixture::fire(p, p.BtnOk);
    });
    // FPrintCount 1 gives exactly one receipt at payment.
    QCOMPARE(f.printer->printed.size(), size_t(1));
    const Receipt original = f.printer->printed[0];
    // Changes the points after printing, so a reprint built from current member data would differ
    // from the original.
    f.db().exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + 500")); // later sales

    auto& query = f.screen<TViewForm>("TViewForm");
    // Opens the member's bills with the only sale selected, at row 0.
    query.showMemberHistory(QStringLiteral("A1"));
    QCOMPARE(query.grdBills.currentRow, 0);
    f.ui.clearRecords();
    // One second of slack on each side brackets the time stamped on the reprint.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    AppFixture::fire(query, query.btnReprint);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QCOMPARE(f.ui.messages(), QStringList());
    QCOMPARE(f.printer->printed.size(), size_t(2));
    const Receipt& reprint = f.printer->printed[1];
    QDateTime at;
    // Takes the reprint time from the line starting 重打：, parsing the text after its
    // three-character prefix.
    for (const ReceiptLine& l : reprint.lines) {
        if (l.text.startsWith(QStringLiteral("重打：")))
            at = DateText::parse(l.text.mid(3));
    }
    QVERIFY(at >= before && at <= after);
    compareReprint(original, reprint, at);
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1); // nothing written
}

void TestPayment::reprintRefusals_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("one of two lines returned") << "return" << ReceiptReprint::ReturnedText;
    QTest::newRow("receipt row not stored") << "no receipt row" << ReceiptReprint::NotStoredText;
    QTest::newRow("no bill chosen") << "no bill" << ReceiptReprint::NoSaleText;
}

void TestPayment::reprintRefusals() {
    QFETCH(QString, change);
    QFETCH(QString, message);
    PayFixture f;
    // Printing is off at payment, so any attempt counted at the end could only come from the
    // reprint.
    f.setSetting(QStringLiteral("PrintYesOrNo"), 0);
    f.start(QStringLiteral("200"), {QStringLiteral("60"), QStringLiteral("40")});
    f.payWith([&](TPayType_Frm& p) {
        PayFixture::type(p, p.edt_Cash, QStringLiteral("100"));
        AppFixture::fire(p, p.BtnOk);
    });
    if (change == QLatin1String("return")) {
        // Returns the first of the two lines. The call must report Done so that the refusal is
        // caused by the return.
        const qint64 line = f.scalar(QStringLiteral("SELECT min(SaleDetailID) FROM S_SaleDetail")).toLongLong();
        QCOMPARE(SaleReturn::run(f.db(), {line, f.memberId, Money(), Money(), true}), SaleReturn::Outcome::Done);
    } else if (change == QLatin1String("no receipt row")) {
        f.db().exec(QStringLiteral("DELETE FROM S_SaleReceipt")); // a sale stored by an older version
    }
    auto& query = f.screen<TViewForm>("TViewForm");
    query.showMemberHistory(QStringLiteral("A1"));
    if (change == QLatin1String("no bill"))
        query.grdBills.currentRow = -1;
    f.ui.clearRecords();
    AppFixture::fire(query, query.btnReprint);
    QCOMPARE(f.ui.messages(), QStringList{message});
    // Each refusal happens before the printer is asked.
    QCOMPARE(f.printer->attempts, 0);
}

VTR_TEST_MAIN(TestPayment)
#include "tst_payment.moc"

/*
 * Runs the one payment screen model as each of the three payment screens through a scripted
 * session. It checks the caption, the messages, whether 确定 is enabled and whether a sale is
 * written. PaymentFixture inherits a logged-in AppFixture and adds a member with stored value 50,
 * and each test adds one pending line of 40. The test then puts a callback in ui.whileModal under
 * the screen's name, which collect() runs while the screen is shown. collect() yields a result
 * only when a sale was made.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "db/Database.h"
#include "shop/PaymentScreen.h"

#include <QTest>

namespace {
using Event = ScreenModel::Event;

// The one payment screen model as each of the three payment screens, opened directly with an
// order: a member with stored value 50 owes one line of 40, pending under his id (consumption) or
// on bill B1 (bills).
struct PaymentFixture : AppFixture {
    // Refers to the screen the fixture's registry holds under the given name, so the test script
    // and collect() work on the same model.
    PaymentScreen& p;
    // Runs after the AppFixture base has logged in, so the member lands in the database the screen
    // reads; its stored value 50 is the figure order() reports.
    int memberId =
        addMember(QStringLiteral("A1"), QStringLiteral("甲"), {{QStringLiteral("User_ChuZhi"), 50}});

    explicit PaymentFixture(const QString& screenName) : p(*screens.as<PaymentScreen>(screenName)) {}

    bool paysBills() const { return p.rules().sale == PaymentRules::Sale::Bill; }
    // Bill screens find lines by bill number, so the line goes on bill B1 with no member; the
    // consumption screen finds it by member id with a null bill number.
    void addLine() {
        db().exec(
            QStringLiteral(
                "INSERT INTO S_Order (UserID, ProName, ProPrice, ProSalePrice, ProShuLiang, "
                "ProJiFen, ProSalePrice2, ProJifen2, FBillNo) VALUES (?, '茶', 40, 40, 1, 0, 40, 0, ?)"),
            {paysBills() ? 0 : memberId, paysBills() ? QVariant(QStringLiteral("B1")) : QVariant()});
    }
    // The default bill number matches addLine(); any other number, such as B2, names a bill with
    // no lines.
    PaymentOrder order(const QString& billNo = QStringLiteral("B1")) const {
        PaymentOrder o;
        o.amountDue = QStringLiteral("40");
        o.cardNo = QStringLiteral("A1");
        o.storedValue = QStringLiteral("50");
        o.storeName = QStringLiteral("总店");
        if (paysBills())
            o.billNo = billNo;
        return o;
    }
    // Fires Change after setting the text so the screen's handling of the new value runs before
    // the next scripted step.
    void type(Field& f, const QString& text) {
        f.text = text;
        p.fire(f.name(), Event::Change);
    }
};
} // namespace

class TestPaymentScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void asEachScreen_data();
    void asEachScreen();
    void cardRefusedOncePerAmount_data();
    void cardRefusedOncePerAmount();
};

void TestPaymentScreen::asEachScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    // Whether a card amount covering the whole 40 due enables 确定 by itself; in the rows below only
    // the consumption screen does.
    QTest::addColumn<bool>("cardCoverEnablesOk");
    QTest::addColumn<QString>("notANumber");
    QTest::addColumn<QString>("balanceTooLow");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("noLines");
    QTest::newRow("consumption") << "TPayType_Frm"
                                 << "收款方式" << true << "现金只能为数字!"
                                 << "储值卡内金额不足,请充值!"
                                 << "收款结帐成功，请刷卡，操作下一位客户！"
                                 << "没有要结帐的产品！";
    QTest::newRow("retail bill") << "TFrmPayType"
                                 << "零售付款" << false << "录入的金额不是有效的数字,请重新录入!"
                                 << "对不起,储值卡内余额不足,请充值!"
                                 << "收款结帐成功，请刷卡，操作下一位客户!"
                                 << "当前单据没有产品,不能收款!";
    QTest::newRow("sales bill") << "TFrmThirdModelPayType"
                                << "收付款方式" << false << "录入的金额不是有效的数字,请重新录入!"
                                << "储值卡内余额不足，请充值!"
                                << "收款结帐成功，请刷卡，操作下一位客户!"
                                << "当前单据没有产品,不能收款!";
}

void TestPaymentScreen::asEachScreen() {
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    QFETCH(bool, cardCoverEnablesOk);
    QFETCH(QString, notANumber);
    QFETCH(QString, balanceTooLow);
    QFETCH(QString, paid);
    QFETCH(QString, noLines);
    PaymentFixture f(screen);
    f.addLine();
    PaymentScreen& p = f.p;
    QCOMPARE(p.caption, caption);

    // The script must produce, in this order, the not-a-number message from Enter on ".", the
    // low-balance message and the success message, which is the list compared after collect().
    f.ui.whileModal[screen] = [&](ScreenModel&) {
        f.type(p.edt_Card, QStringLiteral("40")); // covers what is due
        QCOMPARE(p.BtnOk.enabled, cardCoverEnablesOk);
        f.type(p.edt_Card, QStringLiteral("0"));
        f.type(p.edt_Cash, QStringLiteral("."));
        p.fire(QStringLiteral("edt_Cash"), Event::Enter);
        f.type(p.edt_Cash, QStringLiteral("0"));
        f.type(p.edt_Card, QStringLiteral("40"));
        // The order still reports 50, so the low-balance refusal expected at 确定 can only come from
        // the balance of 10 now in the database, below the card's 40.
        f.db().exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = 10 WHERE User_ID = ?"), {f.memberId});
        p.fire(QStringLiteral("edt_PayZero"), Event::Enter); // 确定, whatever the button says
        // A refused confirm leaves the screen open, so the script can change the amounts and pay
        // the 40 in cash.
        QVERIFY(f.ui.isScreenVisible(p));
        f.type(p.edt_Card, QStringLiteral("0"));
        f.type(p.edt_Cash, QStringLiteral("40"));
        p.fire(QStringLiteral("BtnOk"), Event::Click);
    };
    // Runs the callback above while the screen is shown; the last click paid in cash, so a result
    // must come back with the id of the one S_Sale row.
    const std::optional<PaymentResult> sale = p.collect(f.order());
    QVERIFY(sale);
    QCOMPARE(sale->saleId, f.scalar(QStringLiteral("SELECT SaleID FROM S_Sale")).toLongLong());
    QCOMPARE(f.ui.messages(), QStringList({notANumber, balanceTooLow, paid}));

    // nothing left to pay: refused, and the screen closed without a sale
    f.ui.clearRecords();
    f.ui.whileModal[screen] = [&](ScreenModel&) {
        f.type(p.edt_Cash, QStringLiteral("40"));
        p.fire(QStringLiteral("BtnOk"), Event::Click);
        p.fire(QStringLiteral("btnCancel"), Event::Click);
    };
    // Bill B2 has no lines, so 确定 is refused with the no-lines message, cancel closes the screen,
    // collect() returns nothing and the sale count stays at 1.
    QVERIFY(!p.collect(f.order(QStringLiteral("B2"))));
    QCOMPARE(f.ui.messages(), QStringList{noLines});
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1);
}

void TestPaymentScreen::cardRefusedOncePerAmount_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("consumption") << "TPayType_Frm";
    QTest::newRow("retail bill") << "TFrmPayType";
    QTest::newRow("sales bill") << "TFrmThirdModelPayType";
}

void TestPaymentScreen::cardRefusedOncePerAmount() {
    QFETCH(QString, screen);
    PaymentFixture f(screen);
    f.addLine();
    PaymentScreen& p = f.p;
    // The text carries the typed card amount in place of %1, next to the stored value 50 and the
    // 40 due.
    const auto refusal = [](const char* card) {
        return QStringLiteral("收付款方式中所输入的储值金额[%1]不能大于卡面金额[50 ]和应付金额[40]!")
            .arg(QLatin1String(card));
    };
    // leaving the card box or Enter in it: each amount above the stored value is refused once, and
    // the cashier who goes on with it is let go (确定 checks it again)
    const struct {
        const char* card; // typed first; nullptr: as it is
        Event event;
        bool refused;
    } steps[] = {{"60", Event::Exit, true},     {nullptr, Event::Exit, false}, {nullptr, Event::Enter, false},
                 {nullptr, Event::Exit, false}, {"70", Event::Enter, true},    {nullptr, Event::Exit, false},
                 {"30", Event::Exit, false},    {"60", Event::Exit, true},     {nullptr, Event::Exit, false}};
    // Traced: 60 on leaving is refused; leaving, Enter and leaving again with 60 still there pass;
    // 70 by Enter is refused, then leaving passes; 30 is within both limits; 60 typed again after
    // 30 counts as a new amount and is refused once more, three refusals in all.
    f.ui.whileModal[screen] = [&](ScreenModel&) {
        QStringList expected;
        for (const auto& step : steps) {
            if (step.card)
                f.type(p.edt_Card, QLatin1String(step.card));
            // Drops any focus request left by an earlier step, so the one read after this event
            // comes from this step alone.
            p.takeFocusRequest(nullptr);
            p.fire(QStringLiteral("edt_Card"), step.event);
            if (step.refused)
                expected << refusal(step.card);
            // The message list grows only on refused steps, so a repeated refusal would show up as
            // one message too many.
            QCOMPARE(f.ui.messages(), expected);
            bool selectAll = false;
            // A refusal must ask for focus back on the card box with its text selected.
            const QString focus = p.takeFocusRequest(&selectAll);
            if (step.refused) {
                QCOMPARE(focus, QStringLiteral("edt_Card"));
                QVERIFY(selectAll); // typing replaces the refused amount
            } else {
                // A step that passes must not pull focus back to the card box.
                QVERIFY(focus != QLatin1String("edt_Card"));
            }
        }
        // the amount is corrected by typing, and paid
        f.type(p.edt_Card, QStringLiteral("40"));
        p.fire(QStringLiteral("edt_Card"), Event::Enter); // covers what is due: 确定 is enabled
        p.fire(QStringLiteral("edt_Card"), Event::Exit);
        // 40 is within the stored value and the amount due, so it adds no message to the three
        // refusals.
        QCOMPARE(f.ui.messages().size(), 3);
        p.fire(QStringLiteral("BtnOk"), Event::Click);
    };
    // The click on 确定 in the script must end in the one sale.
    QVERIFY(p.collect(f.order()));
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1);
}

VTR_TEST_MAIN(TestPaymentScreen)
#include "tst_paymentscreen.moc"

/*
 * Exercises the till shift: opening with a float, building shift figures from recharges, sales,
 * returns and count-card top-ups, closing against a counted amount, and the close screen's input
 * checks, receipt and logout. ShiftFixture routes a recording receipt output into the screens, and
 * its helpers act on a given Database, so the same operator can work two tills at once. Each
 * figure is checked both against the script's arithmetic and against sums over the rows the
 * services wrote. Closed shifts are read back through stored and fromJournal.
 */
#include "AppFixture.h"
#include "RecordingReceiptOutput.h"
#include "TestMain.h"
#include "bills/SaleReturn.h"
#include "countcards/CardCountConsumption.h"
#include "countcards/CardCountTopUp.h"
#include "members/RechargeService.h"
#include "reports/TFrmShiftClose.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shop/SaleService.h"
#include "shop/ShiftJournal.h"
#include "shop/ShiftService.h"

#include <QDateTime>
#include <QTest>

namespace {
// The parsed optional is dereferenced directly, so every literal passed here must be a valid
// amount.
Money m(const char* text) {
    return *Money::parse(QLatin1String(text));
}

struct ShiftFixture : AppFixture {
    // A non-owning pointer into the output the screens now own, kept to read the printed receipts.
    RecordingReceiptOutput* printer = nullptr;
    // Read at construction, so it is still known after closing logs the operator out and clears
    // MyAdminID.
    qint64 admin = 0;
    int member = 0;
    qint64 service = 0;

    ShiftFixture() {
        auto out = std::make_unique<RecordingReceiptOutput>();
        printer = out.get();
        screens.setReceiptOutput(std::move(out));
        admin = state.MyAdminID.toLongLong();
        member = addMember(QStringLiteral("8001"), QStringLiteral("张三"));
        // RETURNING yields the new service id from the insert itself.
        service = db().scalar(QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName) "
                                             "VALUES ('F1', '足浴') RETURNING FID"))
                      .toLongLong();
    }

    void recharge(Database& on, const char* amount) {
        RechargeService::Request r;
        r.card = QStringLiteral("8001");
        r.storeName = QStringLiteral("总店");
        r.amount = m(amount);
        r.adminId = int(admin);
        r.when = QDateTime::currentDateTime();
        QCOMPARE(RechargeService(on).recharge(r).refusal, RechargeService::Refusal::None);
    }
    // One pending line of the member, then paid through the sale service: the sale's id.
    qint64 sell(Database& on, const char* price, const char* cash, const char* card) {
        on.exec(QStringLiteral("INSERT INTO S_Order (UserID, AdminID, ProName, ProPrice, ProSalePrice, "
                               "ProShuLiang, ProJiFen) VALUES (?, ?, '茶', ?, ?, 1, 0)"),
                {member, admin, QLatin1String(price), QLatin1String(price)});
        SaleService::Request r;
        r.memberId = member;
        r.adminId = admin;
        r.cash = m(cash);
        r.card = m(card);
        const SaleService::Result result = SaleService::pay(on, r);
        if (result.refusal != PaymentRefusal::None)
            qFatal("sale refused");
        return result.saleId;
    }
    SaleReturn::Outcome giveBack(Database& on, qint64 saleId, const char* cash, const char* card) {
        SaleReturn::Request r;
        // Takes the detail row by sale id alone, so each sale must have a single line, as sell
        // makes.
        r.detailId = on.scalar(QStringLiteral("SELECT SaleDetailID FROM S_SaleDetail WHERE SaleID = ?"), {saleId})
                         .toLongLong();
        r.memberId = member;
        r.cashPart = m(cash);
        r.cardPart = m(card);
        r.adminId = admin;
        return SaleReturn::run(on, r);
    }
    void topUpAndUse(Database& on, const char* amount, int uses, int used) {
        CardCountTopUp::Request t;
        t.memberId = member;
        t.serviceId = service;
        t.uses = uses;
        t.amount = m(amount);
        t.adminId = admin;
        QCOMPARE(CardCountTopUp::load(on, t), CardCountTopUp::Refusal::None);
        CardCountConsumption::Request c;
        // The card record is found by member only, so the fixture holds one count card per member.
        c.recordId = on.scalar(QStringLiteral("SELECT FID FROM TblAddCardCount WHERE FUserID = ?"), {member})
                         .toLongLong();
        c.uses = used;
        c.adminId = admin;
        QVERIFY(CardCountConsumption::consume(on, c).done);
    }
    // The mixed script: recharges and a withdrawal, a cash, a card and a split sale, a cash return,
    // a return to stored value and a split return, a count-card top-up and consumption.
    void script(Database& on) {
        recharge(on, "500");
        recharge(on, "-50");
        // 50 cash for a 30 sale counts as 30 sale cash; the 20 change is not taken in.
        const qint64 cashSale = sell(on, "30", "50", "0");   // change is not income
        const qint64 cardSale = sell(on, "20", "0", "20");
        const qint64 splitSale = sell(on, "40", "15", "25");
        sell(on, "12.34", "12.34", "0");
        // Zero parts return the cash sale as cash and the card sale to stored value, as the
        // figures show: returnCash 45 = 30 + 15 and returnCard 45 = 20 + 25.
        QCOMPARE(giveBack(on, cashSale, "0", "0"), SaleReturn::Outcome::Done);
        QCOMPARE(giveBack(on, cardSale, "0", "0"), SaleReturn::Outcome::Done);
        QCOMPARE(giveBack(on, splitSale, "15", "25"), SaleReturn::Outcome::Done);
        // The 100 paid for the top-up counts as cash into the shift.
        topUpAndUse(on, "100", 10, 3);
    }
    // Turns a scaled integer sum from a RAW query back into Money.
    Money sumOf(const QString& sql) {
        return Money::fromRaw(scalar(sql).toLongLong());
    }
};
} // namespace

class TestShiftClose : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Opens with a 200 float, runs the script and closes with 720 counted.
    void figuresAreTheRowsOfTheShift() {
        ShiftFixture f;
        QCOMPARE(ShiftService::open(f.db(), f.admin, m("200")), ShiftService::Refusal::None);
        f.script(f.db());
        const ShiftService::CloseResult r = ShiftService::close(f.db(), f.admin, m("720"));
        QCOMPARE(r.refusal, ShiftService::Refusal::None);
        const ShiftFigures& s = r.figures;

        // the figures as the script made them
        QCOMPARE(s.saleCount, 4);
        QCOMPARE(s.returnCount, 3);
        // 57.34 = 30 + 15 + 12.34 of cash taken in sales, and 45 = 20 + 25 from cards.
        QCOMPARE(s.saleCash, m("57.34"));
        QCOMPARE(s.saleCard, m("45"));
        QCOMPARE(s.splitCash, m("15"));
        QCOMPARE(s.rechargeCash, m("500"));
        QCOMPARE(s.withdrawCash, m("50"));
        QCOMPARE(s.topUpCash, m("100"));
        QCOMPARE(s.returnCash, m("45"));
        QCOMPARE(s.returnCard, m("45"));
        QCOMPARE(s.countUseCount, 1);
        QCOMPARE(s.countUses, 3);
        QCOMPARE(s.expected(), m("762.34")); // 200 + 57.34 + 500 + 100 - 50 - 45
        // 720 - 762.34.
        QCOMPARE(s.difference(), m("-42.34"));

        // and as the recorded rows give them
#define RAW(x) "CAST(round(sum(" x ") * 10000) AS BIGINT)"
        // RAW sums a column, scales it by 10000 and rounds to an integer, the form sumOf hands to
        // Money::fromRaw. The S_Sale sums equal sale minus return figures, and the member's
        // balance equals 500 - 50 - 45 + 45 = 450.
        QCOMPARE(s.saleCash - s.returnCash, f.sumOf(QStringLiteral("SELECT " RAW("FCashAll") " FROM S_Sale")));
        QCOMPARE(s.saleCard - s.returnCard, f.sumOf(QStringLiteral("SELECT " RAW("FCardAll") " FROM S_Sale")));
        QCOMPARE(s.rechargeCash,
                 f.sumOf(QStringLiteral("SELECT " RAW("FAddMoney") " FROM TblAddMoney WHERE FAddMoney > 0")));
        QCOMPARE(s.withdrawCash,
                 -f.sumOf(QStringLiteral("SELECT " RAW("FAddMoney") " FROM TblAddMoney WHERE FAddMoney < 0")));
        QCOMPARE(s.topUpCash, f.sumOf(QStringLiteral("SELECT " RAW("FPayMoney") " FROM TblAddCardCountHistory")));
        QCOMPARE(s.countUses, f.scalar(QStringLiteral("SELECT sum(FCount) FROM TblCardCountSaleHistory")).toLongLong());
        QCOMPARE(s.saleCount, f.count(QStringLiteral("S_Sale")));
        // Returns are detail rows with a negative quantity, three here.
        QCOMPARE(s.returnCount,
                 f.scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail WHERE ProShuliang < 0")).toLongLong());
        // the stored-value balance moved by exactly the card figures and the recharges
        QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"),
                                             {f.member})),
                 s.rechargeCash - s.withdrawCash - s.saleCard + s.returnCard);
#undef RAW

        // stored as closed
        const std::optional<ShiftFigures> stored = ShiftService::stored(f.db(), s.shiftId);
        // The closed shift read back keeps its close date, the counted 720 and the same figures.
        QVERIFY(stored);
        QVERIFY(!stored->closeDate.isEmpty());
        QCOMPARE(stored->expected(), s.expected());
        QCOMPARE(stored->counted, m("720"));
        QCOMPARE(stored->saleCash, s.saleCash);
        QCOMPARE(stored->returnCard, s.returnCard);
        // The stored difference is read as text and converted before comparison.
        QCOMPARE(f.scalar(QStringLiteral("SELECT FDifference FROM TillShift WHERE ShiftID = ?"), {s.shiftId})
                     .toString()
                     .toDouble(),
                 -42.34);
    }

    // Nothing opens a shift here: the recharge starts one, and closing it leaves no current shift.
    void closedShiftNeverChangesAndTheNextActionOpensANewOne() {
        ShiftFixture f;
        f.recharge(f.db(), "100");
        const ShiftService::CloseResult first = ShiftService::close(f.db(), f.admin, m("100"));
        QCOMPARE(first.refusal, ShiftService::Refusal::None);
        QCOMPARE(ShiftJournal::currentShift(f.db(), f.admin), 0);

        f.recharge(f.db(), "30");
        // The next action opens a new shift with a new id. The closed one still shows only its
        // 100, whether it is read as stored or rebuilt from the journal.
        const qint64 next = ShiftJournal::currentShift(f.db(), f.admin);
        QVERIFY(next != 0);
        QVERIFY(next != first.figures.shiftId);
        QCOMPARE(ShiftService::stored(f.db(), first.figures.shiftId)->rechargeCash, m("100"));
        QCOMPARE(ShiftService::fromJournal(f.db(), first.figures.shiftId).rechargeCash, m("100"));
        QCOMPARE(ShiftService::current(f.db(), f.admin)->rechargeCash, m("30"));
        // the float of an open shift is not set again
        QCOMPARE(ShiftService::open(f.db(), f.admin, m("50")), ShiftService::Refusal::AlreadyOpen);
        // The shift the recharge started has no float, and the refused open leaves it at zero.
        QCOMPARE(ShiftService::current(f.db(), f.admin)->floatCash, Money());
    }

    void twoTillsKeepTheirOwnShifts() {
        ShiftFixture f;
        // A second connection under another till name stands for a second till on the same
        // database.
        DbConfig other = f.t.config();
        other.tillName = QStringLiteral("till-2");
        Database second(other);
        second.open();
        QVERIFY(f.db().config().tillName != other.tillName);

        // the same operator on both tills, actions interleaved
        f.recharge(f.db(), "10");
        f.recharge(second, "200");
        f.sell(f.db(), "5", "5", "0");
        f.sell(second, "7", "0", "7");
        // Closing the first till counts only its own 10 recharge and 5 cash sale, 15 in all.
        const ShiftService::CloseResult one = ShiftService::close(f.db(), f.admin, m("15"));
        QCOMPARE(one.refusal, ShiftService::Refusal::None);
        QCOMPARE(one.figures.rechargeCash, m("10"));
        QCOMPARE(one.figures.saleCash, m("5"));
        QCOMPARE(one.figures.saleCard, Money());
        QCOMPARE(one.figures.till, f.db().config().tillName);
        // the other till's shift is still open and whole
        const std::optional<ShiftFigures> two = ShiftService::current(second, f.admin);
        QVERIFY(two);
        QCOMPARE(two->till, QStringLiteral("till-2"));
        QCOMPARE(two->rechargeCash, m("200"));
        QCOMPARE(two->saleCard, m("7"));
        QCOMPARE(two->saleCount, 1);
    }

    void badInputWritesNothing_data() {
        QTest::addColumn<QString>("counted");
        QTest::addColumn<bool>("pendingLine");
        QTest::addColumn<QString>("message");
        // Empty counted cash is refused on closing, unlike an empty float on opening, which counts
        // as none.
        QTest::newRow("empty") << "" << false << "实点现金不是有效的金额，请重新录入！";
        QTest::newRow("not money") << "12a" << false << "实点现金不是有效的金额，请重新录入！";
        QTest::newRow("two points") << "1.2.3" << false << "实点现金不是有效的金额，请重新录入！";
        QTest::newRow("negative") << "-5" << false << "实点现金不能为负数！";
        // A pending S_Order line blocks closing.
        QTest::newRow("payment open") << "10" << true << "还有未收款结帐的消费，请先结帐或删除后再交班！";
    }
    void badInputWritesNothing() {
        QFETCH(QString, counted);
        QFETCH(bool, pendingLine);
        QFETCH(QString, message);
        ShiftFixture f;
        f.recharge(f.db(), "10");
        if (pendingLine)
            f.db().exec(QStringLiteral("INSERT INTO S_Order (UserID, AdminID, ProName, ProSalePrice, ProShuLiang) "
                                       "VALUES (?, ?, '茶', 3, 1)"),
                        {f.member, f.admin});
        auto& screen = f.screen<TFrmShiftClose>("TFrmShiftClose");
        // Runs while the close screen is modal: it types the amount, queues a yes for the
        // confirmation, presses close, then closes the screen so closeShift returns.
        f.ui.whileModal[QStringLiteral("TFrmShiftClose")] = [&](ScreenModel&) {
            screen.edtCounted.text = counted;
            f.ui.answers.push_back(true);
            AppFixture::fire(screen, screen.btnClose);
            f.ui.closeScreen(screen);
        };
        f.ui.answers.clear();
        // closeShift reports false. The recharge's shift is still open, no shift row is closed and
        // nothing is printed.
        QVERIFY(!screen.closeShift());
        QCOMPARE(f.ui.messages().value(0), message);
        QVERIFY(ShiftJournal::currentShift(f.db(), f.admin) != 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM TillShift WHERE FCloseDate IS NOT NULL")).toLongLong(),
                 0);
        QVERIFY(f.printer->printed.empty());
    }

    void openingFloat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opened");
        QTest::newRow("float") << "200.5" << "开班成功！" << true;
        QTest::newRow("empty is none") << "" << "开班成功！" << true;
        QTest::newRow("negative") << "-1" << "备用金不能为负数！" << false;
        // A comma is not accepted as a decimal point.
        QTest::newRow("not money") << "1,5" << "备用金不是有效的金额，请重新录入！" << false;
    }
    void openingFloat() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        ShiftFixture f;
        auto& screen = f.screen<TFrmShiftClose>("TFrmShiftClose");
        f.ui.showScreen(screen, ShowMode::Modeless);
        // No shift is open before the button is pressed.
        QCOMPARE(screen.lblOpenDate.text, QStringLiteral("未开班"));
        screen.edtFloat.text = typed;
        AppFixture::fire(screen, screen.btnOpen);
        QCOMPARE(f.ui.messages().value(0), message);
        const std::optional<ShiftFigures> open = ShiftService::current(f.db(), f.admin);
        QCOMPARE(open.has_value(), opened);
        if (opened) {
            // The float is the typed amount, or zero when the field is empty. With nothing else
            // done, the expected cash equals the float.
            QCOMPARE(open->floatCash, typed.isEmpty() ? Money() : *Money::parse(typed));
            QVERIFY(!screen.btnOpen.enabled);
            QCOMPARE(screen.lblExpectedCash.text, open->floatCash.toFixed2());
        }
    }

    // 100 float + 25 cash sale = 125 expected, and 120 counted gives -5.00.
    void closingPrintsAndLogsOut() {
        ShiftFixture f;
        ShiftService::open(f.db(), f.admin, m("100"));
        f.sell(f.db(), "25", "25", "0");
        auto& screen = f.screen<TFrmShiftClose>("TFrmShiftClose");
        f.ui.whileModal[QStringLiteral("TFrmShiftClose")] = [&](ScreenModel&) {
            QCOMPARE(screen.lblSaleCash.text, QStringLiteral("25.00"));
            QCOMPARE(screen.lblExpectedCash.text, QStringLiteral("125.00"));
            screen.edtCounted.text = QStringLiteral("120");
            // The Change event is fired so the screen recomputes the difference label from the
            // typed amount.
            AppFixture::fire(screen, screen.edtCounted, ScreenModel::Event::Change);
            QCOMPARE(screen.lblDifference.text, QStringLiteral("-5.00"));
            f.ui.answers.push_back(true);
            AppFixture::fire(screen, screen.btnClose);
        };
        TMain& main = f.screens.main();
        f.ui.showScreen(main, ShowMode::Modeless);
        // The main window's shift-close button opens the close screen modally, which runs the hook
        // above.
        AppFixture::fire(main, main.tbShiftClose);
        QCOMPARE(f.ui.messages().value(0), QStringLiteral("交班成功！差额：-5.00"));
        QCOMPARE(f.printer->printed.size(), size_t(1));
        QStringList texts;
        for (const ReceiptLine& l : f.printer->printed.front().lines)
            texts << l.text;
        QVERIFY(texts.contains(QStringLiteral("交班单")));
        QVERIFY(texts.contains(QStringLiteral("应有现金：125.00")));
        QVERIFY(texts.contains(QStringLiteral("实点现金：120.00")));
        // logged out: the main window closed without ending the program, the login window shown
        QVERIFY(!f.ui.isScreenVisible(main));
        QVERIFY(f.ui.isScreenVisible(f.screens.login()));
        QVERIFY(f.state.MyAdminID.isEmpty());
        QVERIFY(!f.ui.exitCode);
        // f.admin survives the logout, so the lookup still works and shows that no shift is
        // current.
        QCOMPARE(ShiftJournal::currentShift(f.db(), f.admin), 0);
    }
};

VTR_TEST_MAIN(TestShiftClose)
#include "tst_shiftclose.moc"

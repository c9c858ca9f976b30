/*
 * Builds one scene of recharges, a withdrawal, sales, returns and count-card moves through the
 * same services the screens call. It then checks that the stored-value and count-card
 * reconciliations add up over ranges of days given as offsets from the fixture's today. It checks
 * that they name the one member whose balance or uses were changed by hand, and that imported
 * balances count as openings and not as takings. It also checks that the reconciliation screen
 * shows, prints, exports and refuses as expected. Each test builds its own ReconcileFixture, so no
 * test sees another's planted changes; storeNamed and itemNamed pick result rows by display name.
 */
#include "AppFixture.h"
#include "LedgerCheck.h"
#include "RecordingReceiptOutput.h"
#include "TestMain.h"
#include "bills/SaleReturn.h"
#include "countcards/CardCountConsumption.h"
#include "countcards/CardCountReturn.h"
#include "countcards/CardCountTopUp.h"
#include "db/Database.h"
#include "members/RechargeService.h"
#include "reports/CountCardReconciliation.h"
#include "reports/SalesStatistics.h"
#include "reports/StoredValueReconciliation.h"
#include "reports/TFrmReconciliation.h"
#include "screen/SqlGridModel.h"
#include "screen/ValueTableModel.h"
#include "shell/TMain.h"
#include "shop/MemberImport.h"
#include "shop/SaleService.h"
#include "xls/SheetFile.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The parsed optional is dereferenced directly, so every literal passed here must be a valid
// amount.
Money m(const char* text) {
    return *Money::parse(QLatin1String(text));
}

// Two members and two stores; everything through the services the screens use: a recharge ten
// days ago, today's recharges and a withdrawal, a split payment and a card payment, and a return
// from each sale (the card sale's back to the card, the split one split again); count cards
// topped up (one of them ten days ago), consumed, and one consumption given back.
struct ReconcileFixture : AppFixture {
    int a = addMember(QStringLiteral("A001"), QStringLiteral("张三"));
    int b = addMember(QStringLiteral("B002"), QStringLiteral("李四"));
    // The head store is looked up by name rather than added, so it must already exist in the
    // fixture's database; the branch is created here.
    int head = scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = ?"), {QStringLiteral("总店")})
                   .toInt();
    int branch = addStore(QStringLiteral("分店"));
    // Both stay 0 until the constructor inserts the TblServiceInfo rows and reads back their ids.
    int wash = 0;
    int massage = 0;
    // Captured once at construction; every day range in the tests is an offset from this date.
    QDate today = QDate::currentDate();

    // Fields are initialised in declaration order before this body runs, so a, b, head and branch
    // are ready here. Afterwards A001 holds 200 + 500 - 50 - 80 + 30 = 600 and B002 holds 300 -
    // 100 + 30 = 230, 830 in all, the closing the tests expect for today.
    ReconcileFixture() {
        recharge("A001", "总店", "200", today.addDays(-10));
        recharge("A001", "总店", "500", today);
        recharge("B002", "分店", "300", today);
        // A negative amount through the recharge service is the withdrawal; the figures count it
        // as 50 withdrawn, not as a negative recharge.
        recharge("A001", "总店", "-50", today);

        // The split sale is 60 + 40 = 100, paid as 20 cash and 80 from A001's card; the card sale
        // is 30 + 70 = 100, all from B002's card.
        const qint64 split = pay(a, head, {{"60", 1}, {"40", 1}}, "20", "80");
        const qint64 card = pay(b, branch, {{"30", 1}, {"70", 1}}, "0", "100");
        // The 30 line comes back with both parts zero; the figures show it as 30 returned to
        // B002's stored value.
        giveBack(b, line(card, "30"), "0", "0");
        // The 40 line comes back as 10 cash and 30 to the card, leaving A001's card net 80 - 30 =
        // 50 down from this sale.
        giveBack(a, line(split, "40"), "10", "30");

        db().exec(QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed) VALUES "
                                 "('01', '洗车', 1), ('02', '按摩', 1)"));
        wash = scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceCard = '01'")).toInt();
        massage = scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceCard = '02'")).toInt();
        // The date rewrite below must follow this top-up; its WHERE limits it to A001's history,
        // and adding an hour to midnight places the sale of 10 wash uses at 01:00 ten days ago.
        topUp(a, wash, 10);
        // loaded ten days ago
        db().exec(QStringLiteral("UPDATE TblAddCardCountHistory SET FDate = ? WHERE FUserID = ?"),
                  {today.addDays(-10).startOfDay().addSecs(3600), a});
        // The returned bill number is what CardCountReturn needs to give this consumption back.
        const QString first = consume(a, wash, 3);
        // Today's figures show 3 returned, so the whole 3-use consumption is restored before 2
        // more are used: 10 - 3 + 3 - 2 = 8 left.
        QCOMPARE_EQ(CardCountReturn::giveBack(db(), {first, 0, 0, 1}), CardCountReturn::Refusal::None);
        consume(a, wash, 2);
        // Massage is loaded and used today only: 5 - 1 = 4 left.
        topUp(b, massage, 5);
        consume(b, massage, 1);
    }

    // Each recharge is stamped at 09:00 on its day, so a range that starts at that day's midnight
    // includes it.
    void recharge(const char* card, const char* store, const char* amount, const QDate& day) {
        const RechargeService::Result r = RechargeService(db()).recharge(
            {QLatin1String(card), QString::fromUtf8(store), m(amount), QStringLiteral("admin"), 1,
             day.startOfDay().addSecs(9 * 3600)});
        QCOMPARE_EQ(int(r.refusal), int(RechargeService::Refusal::None));
    }

    // Writes one pending S_Order line per (price, quantity), using the price as both list and sale
    // price, then settles them all in one payment. QCOMPARE cannot be used in a function that
    // returns a value, so a refusal stops the run with qFatal.
    qint64 pay(int member, int store, std::initializer_list<std::pair<const char*, int>> lines, const char* cash,
               const char* card) {
        for (const auto& [price, quantity] : lines)
            db().exec(QStringLiteral("INSERT INTO S_Order (UserID, StoreID, ProName, ProPrice, ProSalePrice, "
                                     "ProShuLiang, ProJiFen) VALUES (?, ?, '茶', ?, ?, ?, 0)"),
                      {member, store, QLatin1String(price), QLatin1String(price), quantity});
        const SaleService::Result r = SaleService::pay(db(), {member, store, 1, m(cash), m(card), QString()});
        if (r.refusal != PaymentRefusal::None)
            qFatal("payment refused");
        return r.saleId;
    }

    // Finds a detail row by sale and sale price, so the prices within one sale must differ (60/40
    // and 30/70 here) for this to pick a single row.
    qint64 line(qint64 sale, const char* price) {
        return scalar(QStringLiteral("SELECT SaleDetailID FROM S_SaleDetail WHERE SaleID = ? AND ProSalePrice = ?"),
                      {sale, QLatin1String(price)})
            .toLongLong();
    }

    void giveBack(int member, qint64 detail, const char* cash, const char* card) {
        SaleReturn::Request r;
        r.detailId = detail;
        r.memberId = member;
        r.cashPart = m(cash);
        r.cardPart = m(card);
        if (SaleReturn::run(db(), r) != SaleReturn::Outcome::Done)
            qFatal("return refused");
    }

    void topUp(int member, int item, int uses) {
        CardCountTopUp::Request r;
        r.memberId = member;
        r.serviceId = item;
        r.uses = uses;
        r.amount = m("100");
        if (CardCountTopUp::load(db(), r) != CardCountTopUp::Refusal::None)
            qFatal("top-up refused");
    }

    // The card record is found by member and service, which assumes one count card per pair.
    QString consume(int member, int item, int uses) {
        CardCountConsumption::Request r;
        r.recordId =
            scalar(QStringLiteral("SELECT FID FROM TblAddCardCount WHERE FUserID = ? AND FServiceID = ?"), {member, item})
                .toLongLong();
        r.uses = uses;
        const CardCountConsumption::Result done = CardCountConsumption::consume(db(), r);
        if (!done.done)
            qFatal("consumption refused");
        return done.billNo;
    }

    // The sum over every member, which the reconciliation's closing and balanceNow must match.
    Money balances() { return Money::fromVariant(scalar(QStringLiteral("SELECT sum(User_ChuZhi) FROM User_Info"))); }

    // Members from a file, as the import screen writes them ("卡号,姓名,性别,储值金额" and a line each).
    void importMembers(const QStringList& lines) {
        // The header row is also what ImportFields::match maps to columns, so its field names must
        // be the ones the import screen writes.
        QList<QStringList> rows{QStringLiteral("卡号,姓名,性别,储值金额").split(QLatin1Char(','))};
        for (const QString& l : lines)
            rows << l.split(QLatin1Char(','));
        const ImportOutcome done =
            MemberImport(db(), rows, ImportFields::match(ImportFields::Kind::Members, rows.first()),
                         {QStringLiteral("会员.csv"), QStringLiteral("admin"), 1})
                .run({});
        // Every line counts as added, even a member with a zero balance, who still gets no
        // opening-balance row.
        QCOMPARE(done.added, int(lines.size()));
    }
    int memberId(const char* card) {
        return scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ?"),
                      {QLatin1String(card)})
            .toInt();
    }
};

// Linear search by store name; a missing row stops the whole run with qFatal, and the returned
// reference lives only as long as the Figures passed in.
const StoredValueReconciliation::Moves& storeNamed(const StoredValueReconciliation::Figures& f, const QString& name) {
    for (const auto& s : f.stores)
        if (s.storeName == name)
            return s;
    qFatal("no store row");
}

// The same search over count-card rows, by service name.
const CountCardReconciliation::Uses& itemNamed(const std::vector<CountCardReconciliation::Uses>& uses,
                                               const QString& name) {
    for (const auto& u : uses)
        if (u.serviceName == name)
            return u;
    qFatal("no item row");
}
} // namespace

class TestReconciliation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedValueAddsUp_data();
    void storedValueAddsUp();
    void storesShowTheirOwnMoves();
    void plantedBalanceNamesTheMember();
    void importedBalancesAreOpenings_data();
    void importedBalancesAreOpenings();
    void importedBalancesAreNoTakings();
    void countCardsAddUp_data();
    void countCardsAddUp();
    void plantedUsesNameTheCard();
    void screenShowsPrintsAndExports();
    void screenRefusesBadDaysAndNonAdministrators();
};

void TestReconciliation::storedValueAddsUp_data() {
    QTest::addColumn<int>("from"); // days from today
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("recharged");
    QTest::addColumn<QString>("withdrawn");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("closing");
    // the split sale: 80 from the card, 30 of it given back; its return is netted (50 paid)
    // the card sale: 100 paid, 30 back to the card
    QTest::newRow("today") << 0 << 0 << "200" << "800" << "50" << "150" << "30" << "830";
    // Ten days ago only the 200 recharge happened, so that day opens at 0 and closes at 200.
    QTest::newRow("the day of the old recharge") << -10 << -10 << "0" << "200" << "0" << "0" << "0" << "200";
    // No moves fall between, so opening and closing both stay at the old 200.
    QTest::newRow("between") << -9 << -1 << "200" << "0" << "0" << "0" << "0" << "200";
    // A range from thirty days back opens before any activity, so the old 200 joins today's 800 as
    // 1000 recharged.
    QTest::newRow("all of it") << -30 << 0 << "0" << "1000" << "50" << "150" << "30" << "830";
    // Tomorrow has no moves, so both ends equal today's closing of 830.
    QTest::newRow("tomorrow") << 1 << 1 << "830" << "0" << "0" << "0" << "0" << "830";
}

// Besides the row's six figures, every range must keep opening plus net change equal to closing.
// The current balance must equal the members' sum, and no member may disagree with their history.
void TestReconciliation::storedValueAddsUp() {
    QFETCH(int, from);
    QFETCH(int, to);
    ReconcileFixture f;
    const auto r = StoredValueReconciliation(f.db()).figures(f.today.addDays(from), f.today.addDays(to));
    QFETCH(QString, opening);
    QFETCH(QString, recharged);
    QFETCH(QString, withdrawn);
    QFETCH(QString, paid);
    QFETCH(QString, returned);
    QFETCH(QString, closing);
    QCOMPARE(r.opening.toShortest(), opening);
    QCOMPARE(r.total.recharged.toShortest(), recharged);
    QCOMPARE(r.total.withdrawn.toShortest(), withdrawn);
    QCOMPARE(r.total.paid.toShortest(), paid);
    QCOMPARE(r.total.returned.toShortest(), returned);
    QCOMPARE(r.closing.toShortest(), closing);
    QCOMPARE(r.opening + r.total.change(), r.closing);
    QCOMPARE(r.balanceNow, f.balances());
    QVERIFY(StoredValueReconciliation(f.db()).mismatches().empty());
}

// Today's moves split by store. 总店 holds A001's 500 and 50 withdrawn, plus the split sale's net 80
// - 30 = 50 paid, with nothing returned. 分店 holds B002's 300, the card sale's 100 and its 30
// returned.
void TestReconciliation::storesShowTheirOwnMoves() {
    ReconcileFixture f;
    const auto r = StoredValueReconciliation(f.db()).figures(f.today, f.today);
    const auto& head = storeNamed(r, QStringLiteral("总店"));
    QCOMPARE(head.recharged, m("500"));
    QCOMPARE(head.withdrawn, m("50"));
    QCOMPARE(head.paid, m("50"));
    QCOMPARE(head.returned, Money());
    const auto& branch = storeNamed(r, QStringLiteral("分店"));
    QCOMPARE(branch.recharged, m("300"));
    QCOMPARE(branch.withdrawn, Money());
    QCOMPARE(branch.paid, m("100"));
    QCOMPARE(branch.returned, m("30"));
    QCOMPARE(head.change() + branch.change(), r.total.change());
}

void TestReconciliation::plantedBalanceNamesTheMember() {
    ReconcileFixture f;
    // Adds 5 to B002's balance without going through the services, so the balance of 235 no longer
    // matches the 230 its history gives.
    f.db().exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = User_ChuZhi + 5 WHERE User_ID = ?"), {f.b});
    const auto wrong = StoredValueReconciliation(f.db()).mismatches();
    QCOMPARE(wrong.size(), size_t(1));
    QCOMPARE(wrong[0].memberId, qint64(f.b));
    QCOMPARE(wrong[0].card, QStringLiteral("B002"));
    QCOMPARE(wrong[0].name, QStringLiteral("李四"));
    QCOMPARE(wrong[0].balance, m("235"));
    QCOMPARE(wrong[0].history, m("230"));
    // the figures still come from today's balances: both ends move by the planted 5
    const auto r = StoredValueReconciliation(f.db()).figures(f.today, f.today);
    // 830 + 5 = 835; because the identity still holds, the opening rises by the same 5.
    QCOMPARE(r.closing, m("835"));
    QCOMPARE(r.opening + r.total.change(), r.closing);
}

void TestReconciliation::importedBalancesAreOpenings_data() {
    QTest::addColumn<bool>("movedSince"); // a recharge and a card payment after the import
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("closing");
    // the fixture's today: 200 + 800 - 50 - 150 + 30 = 830; the import brings 120.5 + 79.5 to 总店
    QTest::newRow("today") << false << 0 << "200" << "200" << "1030";
    // The import happens today, so a range from nine days back still ends at today and includes
    // it. The old 200 is the opening, 200 is imported and 1030 closes.
    QTest::newRow("before the import") << false << -9 << "200" << "200" << "1030";
    // From tomorrow the imported 200 is already part of the opening 1030, and nothing is imported.
    QTest::newRow("after it") << false << 1 << "1030" << "0" << "1030";
    // 30 recharged onto 王五, 50 paid from 钱七's card
    QTest::newRow("moved since, today") << true << 0 << "200" << "200" << "1010";
}

// Members a file brings with their stored value: each balance is an opening of the member's own
// history, counted apart in the period, and still is after the till has moved it.
void TestReconciliation::importedBalancesAreOpenings() {
    QFETCH(bool, movedSince);
    QFETCH(int, from);
    ReconcileFixture f;
    f.importMembers({QStringLiteral("C003,王五,男,120.5"), QStringLiteral("D004,赵六,女,0"),
                     QStringLiteral("E005,钱七,女,79.5")});
    QCOMPARE(f.count(QStringLiteral("TblOpeningBalance")), 2); // none for a card holding nothing
    if (movedSince) {
        f.recharge("C003", "总店", "30", f.today);
        // A 50 line paid wholly from E005's imported stored value, so the till moves an imported
        // balance.
        f.pay(f.memberId("E005"), f.head, {{"50", 1}}, "0", "50");
    }
    StoredValueReconciliation r(f.db());
    QVERIFY(r.mismatches().empty());
    // The range ends no earlier than today, so negative offsets still cover the import; from
    // tomorrow onward it is that one day.
    const auto figures = r.figures(f.today.addDays(from), f.today.addDays(std::max(from, 0)));
    QFETCH(QString, opening);
    QFETCH(QString, imported);
    QFETCH(QString, closing);
    QCOMPARE(figures.opening.toShortest(), opening);
    QCOMPARE(figures.total.imported.toShortest(), imported);
    QCOMPARE(figures.closing.toShortest(), closing);
    QCOMPARE(figures.opening + figures.total.change(), figures.closing);
    QCOMPARE(figures.closing, f.balances());
    // the till's store, the first one when its settings name none
    QCOMPARE(storeNamed(figures, QStringLiteral("总店")).imported, figures.total.imported);
    QCOMPARE(storeNamed(figures, QStringLiteral("分店")).imported, Money());
    // and the kill harness's ledger agrees
    const QStringList ledger = LedgerCheck(f.db()).run({});
    QVERIFY2(ledger.isEmpty(), qPrintable(ledger.join(QLatin1Char('\n'))));

    // a fault planted on an imported member still shows, on him alone
    f.db().exec(
        QStringLiteral("UPDATE User_Info SET User_ChuZhi = User_ChuZhi + 5 WHERE User_Card = 'E005'"));
    // The same reconciliation object is asked again after the update and sees the change, so
    // mismatches reads the database on each call.
    const auto wrong = r.mismatches();
    QCOMPARE(wrong.size(), size_t(1));
    QCOMPARE(wrong[0].card, QStringLiteral("E005"));
    QCOMPARE(wrong[0].balance - wrong[0].history, m("5"));
    // LedgerCheck reports the planted 5 as well, on a line naming E005's stored value.
    QVERIFY(!LedgerCheck(f.db()).run({}).filter(QStringLiteral("member E005: stored value")).isEmpty());
}

// What an import brings is no money taken: not a recharge in the statistics, not in a shift.
void TestReconciliation::importedBalancesAreNoTakings() {
    // The recharge figure and the shift-entry count are taken before the import and must come out
    // the same after it.
    ReconcileFixture f;
    SqlGridModel grid(f.db());
    const SalesStatistics::Filter today{f.today, f.today, {}, {}, {}};
    const std::optional<Money> recharged = SalesStatistics(f.db()).recharges(grid, today);
    const qint64 shiftEntries = f.count(QStringLiteral("TillShiftEntry"));
    f.importMembers({QStringLiteral("C003,王五,男,120.5")});
    QCOMPARE(SalesStatistics(f.db()).recharges(grid, today), recharged);
    // For this one-day filter, the last entry of rechargesByDay carries the same amount as the
    // grid total.
    QCOMPARE(SalesStatistics(f.db()).rechargesByDay(today).back().amount, *recharged);
    QCOMPARE(f.count(QStringLiteral("TillShiftEntry")), shiftEntries);
    // Only the fixture's four recharge-service calls, the withdrawal included, wrote TblAddMoney
    // rows; the import added none.
    QCOMPARE(f.count(QStringLiteral("TblAddMoney")), 4);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FSource FROM TblOpeningBalance")).toString(),
             QStringLiteral("会员.csv"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT FMaker FROM TblOpeningBalance")).toString(),
             QStringLiteral("admin"));
}

void TestReconciliation::countCardsAddUp_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<qint64>>("wash");    // opening, sold, used, returned, closing
    QTest::addColumn<QList<qint64>>("massage");
    QTest::newRow("today") << 0 << 0 << QList<qint64>{10, 0, 5, 3, 8} << QList<qint64>{0, 5, 1, 0, 4};
    // Ten days ago wash sold its 10 and massage had not been loaded yet.
    QTest::newRow("the day of the old top-up") << -10 << -10 << QList<qint64>{0, 10, 0, 0, 10}
                                               << QList<qint64>{0, 0, 0, 0, 0};
    QTest::newRow("all of it") << -30 << 0 << QList<qint64>{0, 10, 5, 3, 8} << QList<qint64>{0, 5, 1, 0, 4};
    // Tomorrow opens with today's closings, 8 and 4, and nothing moves.
    QTest::newRow("tomorrow") << 1 << 1 << QList<qint64>{8, 0, 0, 0, 8} << QList<qint64>{4, 0, 0, 0, 4};
}

// Each row holds opening, sold, used, returned and closing for one service. For example, today's
// wash gives 10 + 0 - 5 + 3 = 8.
void TestReconciliation::countCardsAddUp() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<qint64>, wash);
    QFETCH(QList<qint64>, massage);
    ReconcileFixture f;
    const auto uses = CountCardReconciliation(f.db()).figures(f.today.addDays(from), f.today.addDays(to));
    for (const auto& [name, expected] :
         {std::pair{QStringLiteral("洗车"), wash}, std::pair{QStringLiteral("按摩"), massage}}) {
        const auto& u = itemNamed(uses, name);
        QCOMPARE((QList<qint64>{u.opening, u.sold, u.used, u.returned, u.closing}), expected);
        QCOMPARE(u.opening + u.sold - u.used + u.returned, u.closing);
    }
    QVERIFY(CountCardReconciliation(f.db()).mismatches().empty());
}

void TestReconciliation::plantedUsesNameTheCard() {
    ReconcileFixture f;
    // One use removed from B002's massage card leaves 3 against the 4 its history gives (5 loaded,
    // 1 used).
    f.db().exec(QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount - 1 WHERE FUserID = ?"),
                {f.b});
    const auto wrong = CountCardReconciliation(f.db()).mismatches();
    QCOMPARE(wrong.size(), size_t(1));
    QCOMPARE(wrong[0].memberId, qint64(f.b));
    QCOMPARE(wrong[0].card, QStringLiteral("B002"));
    QCOMPARE(wrong[0].name, QStringLiteral("李四"));
    QCOMPARE(wrong[0].serviceName, QStringLiteral("按摩"));
    QCOMPARE(wrong[0].left, qint64(3));
    QCOMPARE(wrong[0].history, qint64(4));
}

// Before the screen opens, A001 loses 1 by hand and C003 is imported with 10, so the screen shows
// both a mismatch and an import.
void TestReconciliation::screenShowsPrintsAndExports() {
    ReconcileFixture f;
    auto printer = std::make_unique<RecordingReceiptOutput>();
    // A reference kept to the recording output after ownership passes to the screens, to read what
    // gets printed.
    RecordingReceiptOutput& printed = *printer;
    f.screens.setReceiptOutput(std::move(printer));
    f.db().exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = User_ChuZhi - 1 WHERE User_ID = ?"), {f.a});
    f.importMembers({QStringLiteral("C003,王五,男,10")});
    std::unique_ptr<ScreenModel> made = f.screens.make(QStringLiteral("TFrmReconciliation"));
    auto& s = static_cast<TFrmReconciliation&>(*made);
    f.ui.showScreen(s, ShowMode::Modal);
    s.dtpFrom.text = s.dtpTo.text = f.today.toString(QStringLiteral("yyyy-MM-dd"));
    AppFixture::fire(s, s.btnCount);
    QCOMPARE(s.caption, QStringLiteral("储值对账"));
    // The opening is 200 - 1 = 199 because the hand-made drop on A001 lowers it as well; the
    // closing is 830 - 1 + 10 = 839 and equals the balance now.
    QCOMPARE((QStringList{s.lbl_Opening.text, s.lbl_Imported.text, s.lbl_Recharged.text, s.lbl_Withdrawn.text,
                          s.lbl_Paid.text, s.lbl_Returned.text, s.lbl_Closing.text, s.lbl_BalanceNow.text}),
             (QStringList{"199.00", "10.00", "800.00", "50.00", "150.00", "30.00", "839.00", "839.00"}));
    const ValueTableModel& stores = s.stores();
    // The last row of the store table is the total, labelled 合计.
    const int total = stores.rowCount() - 1;
    QCOMPARE(stores.text(total, QStringLiteral("门店")), QStringLiteral("合计"));
    QCOMPARE(stores.text(total, QStringLiteral("导入")), QStringLiteral("10.00"));
    QCOMPARE(stores.text(total, QStringLiteral("期末余额")), QStringLiteral("839.00"));
    // Only A001 is listed; its 差额 of -1.00 is the balance 599 against the 600 its history gives.
    QCOMPARE(s.members().rowCount(), 1);
    QCOMPARE(s.members().text(0, QStringLiteral("卡号")), QStringLiteral("A001"));
    QCOMPARE(s.members().text(0, QStringLiteral("姓名")), QStringLiteral("张三"));
    QCOMPARE(s.members().text(0, QStringLiteral("差额")), QStringLiteral("-1.00"));
    QCOMPARE(s.lbl_MemberCheck.text, QStringLiteral("有1位会员的储值记录与余额不符！"));
    QCOMPARE(s.lbl_CardCheck.text, QStringLiteral("每张计次卡的记录与剩余次数相符"));
    // The items table's last row totals the remaining uses: 8 wash + 4 massage = 12.
    QCOMPARE(s.items().text(s.items().rowCount() - 1, QStringLiteral("期末剩余")), QStringLiteral("12"));

    AppFixture::fire(s, s.btnPrint);
    QCOMPARE(printed.printed.size(), size_t(1));
    QStringList text;
    for (const ReceiptLine& l : printed.printed[0].lines)
        text << l.text;
    QVERIFY(text.contains(QStringLiteral("储值对账")));
    QVERIFY2(text.filter(QStringLiteral("期末余额")).value(0).endsWith(QStringLiteral(" 839.00")),
             qPrintable(text.join('\n')));
    // 导入 under the store and under the total
    QCOMPARE(text.filter(QRegularExpression(QStringLiteral("^  导入 +10\\.00$"))).size(), 2);
    QVERIFY(text.contains(QStringLiteral("A001 张三")));
    // The next print attempt is set to fail, and its failure text must reach the user as a
    // message.
    printed.failures = {true};
    AppFixture::fire(s, s.btnPrint);
    QVERIFY(f.ui.lastMessage().contains(QStringLiteral("printer out of paper")));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("对账"));
    f.ui.fileAnswers = {file};
    // The chosen file name has no extension; the export adds .xls, and its message counts every
    // row of the store table, the total row included.
    AppFixture::fire(s, s.btnExcelStores);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("成功导出%1条数据!").arg(stores.rowCount()));
    const SheetFile book = SheetFile::read(file + QStringLiteral(".xls"));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    // 导入 is the sheet's third column, and the last sheet row, the total, carries the imported 10.
    const int imported = int(book.rows.first().indexOf(QStringLiteral("导入")));
    QCOMPARE(imported, 2);
    QVERIFY(Money::parse(book.rows.last().at(imported)) == m("10"));
}

void TestReconciliation::screenRefusesBadDaysAndNonAdministrators() {
    ReconcileFixture f;
    std::unique_ptr<ScreenModel> made = f.screens.make(QStringLiteral("TFrmReconciliation"));
    auto& s = static_cast<TFrmReconciliation&>(*made);
    f.ui.showScreen(s, ShowMode::Modal);
    // Showing the screen already fills the store table before any day is typed.
    QVERIFY(s.stores().rowCount() > 0);
    s.dtpFrom.text = f.today.toString(QStringLiteral("yyyy-MM-dd"));
    s.dtpTo.text = f.today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    f.ui.clearRecords();
    // A range that ends before it starts is refused with one message, and it leaves the tables
    // empty and the closing label at 0.00.
    AppFixture::fire(s, s.btnCount);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("结束日期不能早于开始日期！")});
    QCOMPARE(s.stores().rowCount(), 0);
    QCOMPARE(s.lbl_Closing.text, QStringLiteral("0.00"));

    // With the admin group set to "1", both the menu entry and the screen treat the operator as a
    // non-administrator.
    f.state.MyAdminGroup = QStringLiteral("1");
    f.ui.clearRecords();
    AppFixture::fire(f.screens.main(), f.screens.main().mnuReconcile);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("你不是管理员，无此权限！")});
    QVERIFY(!f.ui.isShown(QStringLiteral("TFrmReconciliation")));
    // the screen itself refuses too, however it is reached
    f.ui.clearRecords();
    f.ui.showScreen(s, ShowMode::Modeless);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("你不是管理员，无此权限！")});
    QCOMPARE(s.stores().rowCount(), 0);
    // The refused screen closes later rather than at once, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(f.ui.closed.contains(QStringLiteral("TFrmReconciliation")));
}

VTR_TEST_MAIN(TestReconciliation)
#include "tst_reconciliation.moc"

/*
 * Checks the card-count statistics screen and the service-info query screen against history rows
 * written straight into the database. StatsFixture creates one member, two items, two salespeople,
 * two stores and two operators. It then inserts top-ups and consumptions on both sides of a day
 * boundary, and only after that shows the statistics screen, so the screen's filter lists are
 * filled from that data. Each test sets fields on the screen, fires a button or grid event, and
 * compares labels, grid row counts and recorded messages. The query tests build their own smaller
 * data on a bare AppFixture.
 */
#include "AppFixture.h"
#include "CountCardData.h"
#include "TestMain.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmServiceInfoQuery.h"
#include "screen/SqlGridModel.h"

#include <QTest>

using namespace CountCardData;

namespace {
// Members are initialised in declaration order before the constructor body runs. The screen
// therefore exists before any data does, and ad2 stays 0 until the body inserts its admin row and
// reads it back.
struct StatsFixture : AppFixture {
    TFrmCardCountStatics& s = screen<TFrmCardCountStatics>("TFrmCardCountStatics");
    int member = addMember(QStringLiteral("C1"), QStringLiteral("甲"));
    int a = defineService(*this, QStringLiteral("A"), QStringLiteral("洗头"));
    int b = defineService(*this, QStringLiteral("B"), QStringLiteral("足浴"));
    int g1 = guideId(QStringLiteral("店员"));
    int g2 = addGuide(QStringLiteral("小李"));
    int st1 = storeIdOf(QStringLiteral("总店"));
    int st2 = addStore(QStringLiteral("分店"));
    // The operator the fixture is signed in as. Its id is held as text in state.
    int ad1 = state.MyAdminID.toInt();
    int ad2 = 0;

    StatsFixture() {
        db().exec(QStringLiteral(
            "INSERT INTO admin (Admin_Name, Admin_Pwd, Admin_Group) VALUES ('小王', 'x', '1')"));
        ad2 = scalar(QStringLiteral("SELECT Admin_ID FROM admin WHERE Admin_Name = '小王'")).toInt();
        // day, item, salesperson, store, operator, uses, amount, points
        topUp("2026-03-04 23:59:59", a, g1, st1, ad1, 1, "100", 1);
        topUp("2026-03-05 00:00:00", a, g1, st1, ad1, 2, "10.25", 2);
        topUp("2026-03-06 23:59:59", b, g2, st1, ad1, 3, "20.5", 4);
        topUp("2026-03-07 00:00:00", a, g1, st1, ad1, 4, "1000", 8);
        // This is the only top-up made at the second store by the second operator, which is why
        // the store and operator cases each see exactly one row.
        topUp("2026-03-06 12:00:00", a, g2, st2, ad2, 5, "0.25", 16);
        use("2026-03-05 09:00:00", a, g1, st1, ad1, 3);
        use("2026-03-06 10:00:00", a, g2, st1, ad1, -3); // its return
        use("2026-03-06 11:00:00", b, g2, st2, ad2, 2);
        // This falls on 03-07 00:00:00, just past every period tested, so its 7 uses never reach a
        // sale total.
        use("2026-03-07 00:00:00", b, g1, st1, ad1, 7);
        ui.showScreen(s, ShowMode::Modeless);
        // Drops the records made while showing, so each test compares only the messages and boxes
        // its own actions produce.
        ui.clearRecords();
    }
    int guideId(const QString& name) {
        return scalar(QStringLiteral("SELECT DaoGouID FROM SL_DaoGou WHERE DaoGouName = ?"), {name}).toInt();
    }
    int storeIdOf(const QString& name) {
        return scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = ?"), {name}).toInt();
    }
    // Writes one top-up history row for the fixture's member, with FBeforeCount 0 and FAfterCount
    // equal to uses. The amount is bound as text, so decimals such as 10.25 go in as written.
    void topUp(const char* when, int service, int guide, int store, int admin, int uses, const char* money,
               int points) {
        db().exec(QStringLiteral(
                      "INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount, FAdminID, FDaoGouID, "
                      "FStoreID, FPayMoney, FScore, FBeforeCount, FAfterCount, FDate) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                  {member, service, uses, admin, guide, store, QLatin1String(money), points, uses,
                   QLatin1String(when)});
    }
    // Writes one consumption row under bill number '1'. A negative uses stands for a return of
    // earlier uses.
    void use(const char* when, int service, int guide, int store, int admin, int uses) {
        db().exec(QStringLiteral(
                      "INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, FDaogouID, "
                      "FStoreID, FAdminID, FDate) VALUES ('1', ?, ?, ?, ?, ?, ?, ?)"),
                  {member, service, uses, guide, store, admin, QLatin1String(when)});
    }
};
} // namespace

class TestCardCountStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showStep();
    void totalsOverWholeDays_data();
    void totalsOverWholeDays();
    void endBeforeBeginIsRefused();
    void queryByNameListsEveryMatch();
    void queryByServiceNeedsAShownItem();
};

void TestCardCountStats::showStep() {
    StatsFixture f;
    // Each filter list starts with 全部 ahead of the entries the fixture created.
    QCOMPARE(f.s.cbService.items, QStringList({"全部", "洗头", "足浴"}));
    QCOMPARE(f.s.cbStore.items, QStringList({"全部", "总店", "分店"}));
    QCOMPARE(f.s.cbAdmin.itemIndex, 0);
    QVERIFY(f.s.rbAddCardCount.checked);
    // The totals show 0.00 before any statistics have been run.
    QCOMPARE(f.s.lblTotalCardCount.text, QStringLiteral("0.00"));
    QVERIFY(f.s.btnExcel.enabled);
}

void TestCardCountStats::totalsOverWholeDays_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("filter"); // list field and item
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("topUps"); // amount, uses, points, rows
    QTest::addColumn<QStringList>("sales");  // uses, rows
    // In the period, the top-ups at 03-05 00:00:00 (10.25, 2 uses, 2 points), 03-06 23:59:59
    // (20.5, 3, 4) and 03-06 12:00:00 (0.25, 5, 16) give 31.00, 10, 22 over 3 rows. The sales 3,
    // -3 and 2 give 2 over 3 rows.
    QTest::newRow("two days, everything")
        << "2026-03-05"
        << "2026-03-06"
        << ""
        << "" << QStringList{"31.00", "10", "22", "3"} << QStringList{"2", "3"};
    // Only 03-06 counts: 20.5 + 0.25 = 20.75, 3 + 5 = 8 uses, 4 + 16 = 20 points. On the sale
    // side, -3 + 2 = -1.
    QTest::newRow("one whole day") << "2026-03-06"
                                   << "2026-03-06"
                                   << ""
                                   << "" << QStringList{"20.75", "8", "20", "2"} << QStringList{"-1", "2"};
    // Item 洗头 keeps the 10.25 and 0.25 top-ups (2 + 5 = 7 uses, 2 + 16 = 18 points). The use of 3
    // and its return of -3 sum to 0 over 2 rows.
    QTest::newRow("item") << "2026-03-05"
                          << "2026-03-06"
                          << "cbService"
                          << "洗头" << QStringList{"10.50", "7", "18", "2"} << QStringList{"0", "2"};
    // 小李 made the same two 03-06 top-ups as the one-day case and both 03-06 sales, so the figures
    // match that row.
    QTest::newRow("salesperson") << "2026-03-05"
                                 << "2026-03-06"
                                 << "cbSalePerson"
                                 << "小李" << QStringList{"20.75", "8", "20", "2"} << QStringList{"-1", "2"};
    QTest::newRow("store") << "2026-03-05"
                           << "2026-03-06"
                           << "cbStore"
                           << "分店" << QStringList{"0.25", "5", "16", "1"} << QStringList{"2", "1"};
    QTest::newRow("operator") << "2026-03-05"
                              << "2026-03-06"
                              << "cbAdmin"
                              << "小王" << QStringList{"0.25", "5", "16", "1"} << QStringList{"2", "1"};
    QTest::newRow("nothing in the period")
        << "2026-01-01"
        << "2026-01-31"
        << ""
        << "" << QStringList{"0.00", "0", "0", "0"} << QStringList{"0", "0"};
}

void TestCardCountStats::totalsOverWholeDays() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, filter);
    QFETCH(QString, item);
    QFETCH(QStringList, topUps);
    QFETCH(QStringList, sales);
    StatsFixture f;
    f.s.BeginDate.text = first + QStringLiteral(" 15:30:00"); // the picker's time of day plays no part
    // The end keeps rows through 23:59:59 of the last day and drops 00:00:00 of the next.
    f.s.EndDate.text = last;
    if (!filter.isEmpty()) {
        Field* list = f.s.field(filter);
        // The entry is picked by its text. An empty filter leaves every list on its first entry.
        list->itemIndex = list->items.indexOf(item);
    }
    // The first run uses the top-up mode that the screen checks by default.
    AppFixture::fire(f.s, f.s.btnStatics);
    QCOMPARE(QStringList({f.s.lblTotalCardCount.text, f.s.lblTotalAddCardCount.text,
                          f.s.lblTotalAddCountScore.text, QString::number(f.s.list().rowCount())}),
             topUps);
    // In top-up mode the sale total stays at 0.
    QCOMPARE(f.s.lblTotalSaleCount.text, QStringLiteral("0"));
    // The amount column sits at index 7 of the result grid.
    QCOMPARE(f.s.list().column(QStringLiteral("充次金额")), 7);

    f.s.rbAddCardCount.checked = false;
    // Switches to consumption totals, with the same dates and filter still in force.
    f.s.rbCardSaleCount.checked = true;
    AppFixture::fire(f.s, f.s.btnStatics);
    QCOMPARE(QStringList({f.s.lblTotalSaleCount.text, QString::number(f.s.list().rowCount())}), sales);
    // A sale run puts the top-up labels back to their empty values.
    QCOMPARE(f.s.lblTotalCardCount.text, QStringLiteral("0.00"));
    QCOMPARE(f.s.lblTotalAddCardCount.text, QStringLiteral("0"));
    // Neither run may raise a message box.
    QVERIFY(f.ui.boxes.isEmpty());
}

void TestCardCountStats::endBeforeBeginIsRefused() {
    StatsFixture f;
    f.s.BeginDate.text = QStringLiteral("2026-03-06");
    f.s.EndDate.text = QStringLiteral("2026-03-05");
    AppFixture::fire(f.s, f.s.btnStatics);
    // A reversed period is refused with one message, before any query fills the grid.
    QCOMPARE(f.ui.messages(), QStringList{"开始日期不能大于结束日期!"});
    QCOMPARE(f.s.list().rowCount(), 0);
}

// The name search matches anywhere in the name: 张三, 张三丰 and 小张 all contain 张.
void TestCardCountStats::queryByNameListsEveryMatch() {
    AppFixture f;
    const int wash = defineService(f, QStringLiteral("A"), QStringLiteral("洗头"));
    const int m1 = f.addMember(QStringLiteral("C1"), QStringLiteral("张三"));
    const int m2 = f.addMember(QStringLiteral("C2"), QStringLiteral("张三丰"));
    f.addMember(QStringLiteral("C3"), QStringLiteral("小张"));
    loadUses(f, m2, wash, 4);
    auto& q = f.screen<TFrmServiceInfoQuery>("TFrmServiceInfoQuery");
    f.ui.showScreen(q, ShowMode::Modeless);
    AppFixture::fire(q, q.btnResult); // both empty: nothing searched
    QVERIFY(f.ui.boxes.isEmpty());
    q.edt_UserName.text = QStringLiteral("张");
    AppFixture::fire(q, q.edt_UserName, ScreenModel::Event::Enter);
    // Enter runs the search and then clears the name field.
    QVERIFY(q.edt_UserName.text.isEmpty());
    QCOMPARE(q.members().rowCount(), 3);
    // The first row is the member with the lowest id, here m1.
    QCOMPARE(q.members().value(0, QStringLiteral("序号")).toInt(), m1);
    QCOMPARE(q.cards().rowCount(), 0); // the first member holds no record
    // Moving to the second row, 张三丰, reloads the cards grid with that member's one record.
    q.grdMembers.currentRow = 1;
    q.fire(QStringLiteral("grdMembers"), ScreenModel::Event::RowChange);
    QCOMPARE(q.cards().rowCount(), 1);
    QCOMPARE(q.cards().text(0, QStringLiteral("可用次数")), QStringLiteral("4"));
    // A card number that matches nobody is reported, and the member grid is emptied.
    q.edt_UserCard.text = QStringLiteral("C9");
    AppFixture::fire(q, q.btnResult);
    QCOMPARE(f.ui.messages(), QStringList{"没有找到该用户!"});
    QCOMPARE(q.members().rowCount(), 0);
}

void TestCardCountStats::queryByServiceNeedsAShownItem() {
    AppFixture f;
    const int shown = defineService(f, QStringLiteral("A"), QStringLiteral("洗头"));
    const int hidden = defineService(f, QStringLiteral("B"), QStringLiteral("旧项目"), false);
    const int m = f.addMember(QStringLiteral("C1"), QStringLiteral("甲"));
    const int other = f.addMember(QStringLiteral("C2"), QStringLiteral("乙"));
    // Each item gets a record for m, plus a top-up history row for both m and other.
    for (int service : {shown, hidden}) {
        loadUses(f, m, service, 1);
        for (int member : {m, other})
            f.db().exec(
                QStringLiteral("INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount, FDate) "
                               "VALUES (?, ?, 1, '2026-03-05 10:00:00')"),
                {member, service});
    }
    auto& q = f.screen<TFrmServiceInfoQuery>("TFrmServiceInfoQuery");
    f.ui.showScreen(q, ShowMode::Modeless);
    q.DisplayCardSale.checked = false;
    q.DisplayAddCardCount.checked = true;
    q.edt_UserCard.text = QStringLiteral("C1");
    AppFixture::fire(q, q.btnResult);
    QCOMPARE(q.history().rowCount(), 2); // the member's top-ups
    // Row 0 is expected to be the shown item. A double-click switches the history to that item
    // across every member.
    q.grdCardRecords.currentRow = 0;
    q.fire(QStringLiteral("grdCardRecords"), ScreenModel::Event::DoubleClick);
    QCOMPARE(q.history().rowCount(), 2); // the item's top-ups of every member
    // Row 1 is the hidden item.
    q.grdCardRecords.currentRow = 1;
    q.fire(QStringLiteral("grdCardRecords"), ScreenModel::Event::DoubleClick);
    QCOMPARE(q.history().rowCount(), 0); // a hidden item lists nothing
}

VTR_TEST_MAIN(TestCardCountStats)
#include "tst_cardcountstats.moc"

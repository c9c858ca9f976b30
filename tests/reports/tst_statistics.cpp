/*
 * Tests the sales-statistics screen TFTongji against a fixed set of sales, returns and recharges
 * written straight into the database. StatsFixture writes all that data in its constructor,
 * through sale, returnLine and recharge, and only then builds and shows the screen. totals() reads
 * the eight total labels in one fixed order, and the expected lists follow that order. Each test
 * sets the date fields, store and operator choices and query mode, fires btnCount, and compares
 * the labels, the row counts of the list and detail grids, or the chart series with figures worked
 * out from the fixture data.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "bills/TFrmSaleReturn.h"
#include "db/Database.h"
#include "receipt/NoReceiptOutput.h"
#include "reports/TFTongji.h"
#include "screen/SqlGridModel.h"
#include "shell/TMain.h"

#include <QDate>
#include <QTest>

#include <map>
#include <memory>

namespace {
// One detail line handed to sale(): the price as decimal text, stored as both list and sale price,
// with a quantity and the points per unit.
struct Line {
    const char* price;
    int quantity;
    int points; // per unit
};

// Sales and recharges around 2026-03-05 and 2026-03-06, in three stores and under two operators,
// a store and an operator with an apostrophe in their names.
struct StatsFixture : AppFixture {
    // The stored values 100.5 and 20.25 of the two members add up to the 120.75 that every
    // expected list shows as the card balance, whatever the period.
    int mA = addMember(QStringLiteral("A001"), QStringLiteral("张三"), {{"User_ChuZhi", "100.5"}});
    int mB = addMember(QStringLiteral("B002"), QStringLiteral("李四"), {{"User_ChuZhi", "20.25"}});
    // The store named 总店 already exists in the fixture database, so its id is looked up rather
    // than created.
    int head =
        scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = ?"), {QStringLiteral("总店")})
            .toInt();
    int branch = addStore(QStringLiteral("分店"));
    // Stores appear after 全部 in the order they were added, so in the _data rows index 2 is 分店 and
    // index 3 is the apostrophe store.
    int quoted = addStore(QStringLiteral("O'Hara店"));
    int ad1 = state.MyAdminID.toInt();
    // ad1 is the logged-in operator; ad2 stays 0 until the constructor inserts O'Neil and reads
    // back its id.
    int ad2 = 0;
    int guide = addGuide(QStringLiteral("小李"));
    int returnedLine = 0; // the negative line of the return
    // Declared before s, so it is destroyed after the screen built with it.
    NoReceiptOutput receipts;
    std::unique_ptr<TFTongji> s;

    // returnPriceNegated chooses whether the return's negated copy carries -8.5 or 8.5; rows that
    // pass false check that the figures do not depend on that sign.
    explicit StatsFixture(bool returnPriceNegated = true) {
        db().exec(
            QStringLiteral("INSERT INTO admin (Admin_Name, Admin_Pwd, Admin_Group) VALUES (?, 'x', '1')"),
            {QStringLiteral("O'Neil")});
        ad2 = scalar(QStringLiteral("SELECT max(Admin_ID) FROM admin")).toInt();

        // The last second before 03-05 is written first to pin the day edge; the next sale, at
        // 03-05 midnight, has lines of 2×12.75 + 3×0.1 + 5 = 30.80 over six pieces, and its card
        // part of 10 is the only 总消费储值 in the data.
        sale("2026-03-04 23:59:59", head, ad1, mA, "100", "0", 10, {{"100", 1, 10}});
        // one sale of three lines
        sale("2026-03-05 00:00:00", head, ad1, mA, "20.8", "10", 7,
             {{"12.75", 2, 1}, {"0.1", 3, 0}, {"5", 1, 5}});
        // a sale whose second line was returned afterwards
        sale("2026-03-06 12:00:00", quoted, ad2, mB, "20", "0", 2, {{"20", 1, 2}, {"8.5", 2, 1}});
        // The last detail written so far is the 8.5 × 2 line of the sale just made, the one to
        // return.
        const int sold = scalar(QStringLiteral("SELECT max(SaleDetailID) FROM S_SaleDetail")).toInt();
        // After this the sale has three lines: 20, the flagged 8.5 × 2 and its negated copy. The
        // amount counts 20+17+17 = 54, while pieces net to 1+2-2 = 1, as the apostrophe-store rows
        // expect.
        returnLine(sold, returnPriceNegated);
        // Written before the 09:00 sale of the same day, so the list's newest-first order cannot
        // come from insertion order; 23:59:30 still belongs to 03-06.
        sale("2026-03-06 23:59:30", branch, ad1, mA, "3.3", "0", 0, {{"3.3", 1, 0}});
        sale("2026-03-06 09:00:00", head, ad1, mB, "7", "0", 0, {{"7", 1, 0}});
        // Midnight of 03-07 starts the next day and stays out of every range that ends on 03-06.
        sale("2026-03-07 00:00:00", branch, ad1, mA, "1000", "0", 0, {{"1000", 1, 0}});

        // Every recharge credits member mA. Those on 03-05 and 03-06 add up to 100.5 - 30 + 50.25
        // = 120.75, the two-day recharge total. The -30 is the only negative amount.
        recharge("2026-03-04 23:59:59", head, ad1, "500");
        recharge("2026-03-05 00:00:00", head, ad1, "100.5");
        recharge("2026-03-06 08:00:00", head, ad1, "-30");
        // The only recharge made at the apostrophe store by O'Neil.
        recharge("2026-03-06 23:59:30", quoted, ad2, "50.25");
        recharge("2026-03-07 00:00:00", head, ad1, "1000");
        recharge("2026-03-07 12:00:00", head, ad1, "12");

        // The screen is built after all data is written; on showing it computes once, for today,
        // as showStep checks.
        s = std::make_unique<TFTongji>(screens.context(), receipts);
        ui.showScreen(*s, ShowMode::Modeless);
        ui.clearRecords();
    }

    // Writes one sale with the cash amount as both PriceAll and FCashAll and the card amount as
    // FCardAll, then writes its lines. It returns the new SaleID, read back as the largest id,
    // which relies on sales being inserted one at a time.
    int sale(const char* when, int store, int admin, int member, const char* cash, const char* card,
             int points, std::initializer_list<Line> lines) {
        db().exec(
            QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                           "FCashAll, FCardAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {member, admin, store, QLatin1String(cash), points, QLatin1String(when), QLatin1String(cash),
             QLatin1String(card)});
        const int id = scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toInt();
        // Every line goes to the same member and to the guide 小李, with its price stored as both
        // ProPrice and ProSalePrice.
        for (const Line& l : lines)
            db().exec(
                QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, DaoGouID, ProName, ProPrice, "
                               "ProSalePrice, ProShuliang, ProJifen) VALUES (?, ?, ?, '茶', ?, ?, ?, ?)"),
                {id, member, guide, QLatin1String(l.price), QLatin1String(l.price), l.quantity, l.points});
        return id;
    }

    // What the return screen writes for a returned line: the line marked returned, and a line of the
    // same sale with the quantity and points negated (and the price too, as that screen does).
    void returnLine(int lineId, bool priceNegated) {
        // The original line keeps its positive quantity and points and is only flagged, which is
        // why the amount totals count 17 twice.
        db().exec(QStringLiteral("UPDATE S_SaleDetail SET FReturnFlag = 1 WHERE SaleDetailID = ?"), {lineId});
        // The copy takes its remaining columns from the flagged line, so it belongs to the same
        // sale, member and guide.
        db().exec(QStringLiteral(
                      "INSERT INTO S_SaleDetail (SaleID, UserID, DaoGouID, ProName, ProPrice, ProSalePrice, "
                      "ProShuliang, ProJifen, FReturnFlag) SELECT SaleID, UserID, DaoGouID, ProName, ?, ?, "
                      "-ProShuliang, -ProJifen, 1 FROM S_SaleDetail WHERE SaleDetailID = ?"),
                  {priceNegated ? QStringLiteral("-8.5") : QStringLiteral("8.5"),
                   priceNegated ? QStringLiteral("-8.5") : QStringLiteral("8.5"), lineId});
        // The copy gets the highest id, one above the line it reverses; returnedLineShowsNegative
        // relies on that gap of one.
        returnedLine = scalar(QStringLiteral("SELECT max(SaleDetailID) FROM S_SaleDetail")).toInt();
    }

    // Before-balance 0 and after-balance equal to the amount; every recharge credits mA, whatever
    // the store or operator.
    void recharge(const char* when, int store, int admin, const char* amount) {
        db().exec(QStringLiteral(
                      "INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                      "FAfterMoney, FDate, FMaker, FAdminID) VALUES ('CZ', ?, ?, ?, 0, ?, ?, 'admin', ?)"),
                  {mA, store, QLatin1String(amount), QLatin1String(amount), QLatin1String(when), admin});
    }

    // Same order as the caption comment in figuresCoverWholeDays_data: amount, cash, card,
    // recharge, balance, return, points, pieces.
    QStringList totals() const {
        return {s->lbl_TotalSaleMoney.text,
                s->lbl_TotalCash.text,
                s->lbl_TotalSaleCard.text,
                s->lbl_TotalAddCardMoney.text,
                s->lbl_TotalEnabledMoney.text,
                s->lbl_TotalReturnMoney.text,
                s->lbl_TotalSaleJiFenAll.text,
                s->lbl_TotalSaleCount.text};
    }

    // Calls fetchAll before rowCount so the count covers the whole query.
    static int rows(SqlGridModel& m) {
        m.fetchAll();
        return m.rowCount();
    }
};
} // namespace

// Each slot builds its own fixture, so no test sees another test's screen or data.
class TestStatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showStep();
    void mainWindowOpensAFreshScreen();
    void modeButtonsSetTheExportCaptions();
    void figuresCoverWholeDays_data();
    void figuresCoverWholeDays();
    void returnedLineShowsNegative_data();
    void returnedLineShowsNegative();
    void figuresOfAReturnMadeOnTheReturnScreen();
    void totalsFollowThePriceDecimals_data();
    void totalsFollowThePriceDecimals();
    void chartSeriesEqualTheTotals_data();
    void chartSeriesEqualTheTotals();
};

void TestStatistics::showStep() {
    StatsFixture f;
    TFTongji& s = *f.s;
    QCOMPARE(s.caption, QStringLiteral("销售统计"));
    // Both date fields start at today, in yyyy-MM-dd form.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(s.dtpFrom.text, today);
    QCOMPARE(s.dtpTo.text, today);
    // The stores follow 全部 in the order they were added.
    QCOMPARE(s.cbStore.items, QStringList({"全部", "总店", "分店", "O'Hara店"}));
    // Only the position of 全部 is fixed; O'Neil is checked by presence alone.
    QCOMPARE(s.cbAdmin.items.mid(0, 1), QStringList{"全部"});
    QVERIFY(s.cbAdmin.items.contains(QStringLiteral("O'Neil")));
    QCOMPARE(s.cbSalePerson.items, QStringList({"全部", "店员", "小李"}));
    QVERIFY(!s.cbSalePerson.visible);
    for (const Field* list : {&s.cbStore, &s.cbAdmin, &s.cbSalePerson})
        QCOMPARE(list->itemIndex, 0);
    QVERIFY(s.rbSaleQuery.checked);
    QVERIFY(!s.rbAddQuery.checked);
    QCOMPARE(s.btnExcel.text, QStringLiteral("导出Excel"));
    QCOMPARE(s.btnExportDetail.text, QStringLiteral("导出明细"));
    QVERIFY(s.btnExcel.enabled && s.btnExportDetail.enabled);
    // computed once for today: no sale, the stored value of every member
    QCOMPARE(f.totals(), QStringList({"0", "0", "0", "0.00", "120.75", "0", "0", "0"}));
    // 11 columns in the sale list and 13 in the detail grid, whose captions
    // returnedLineShowsNegative lists.
    QCOMPARE(s.list().columnCount(), 11);
    QCOMPARE(s.lines().columnCount(), 13);
    QCOMPARE(StatsFixture::rows(s.list()), 0);
    QVERIFY(f.ui.boxes.isEmpty());
}

// Opening the screen from the toolbar and then from the menu must give a new TFTongji each time.
void TestStatistics::mainWindowOpensAFreshScreen() {
    AppFixture f;
    TMain& main = f.screens.main();
    QVERIFY(main.tbStatistics.enabled);
    QVERIFY(main.mnuStatistics.enabled);
    QStringList seen;
    // Runs while each modal showing is up. If the screen were reused, the store choice it leaves
    // at index 1 would show on the second opening.
    f.ui.whileModal[QStringLiteral("TFTongji")] = [&seen](ScreenModel& screen) {
        auto& s = static_cast<TFTongji&>(screen);
        seen << s.cbStore.items.value(s.cbStore.itemIndex);
        s.cbStore.itemIndex = 1; // a fresh screen next time shows "全部" again
    };
    AppFixture::fire(main, main.tbStatistics);
    AppFixture::fire(main, main.mnuStatistics);
    QCOMPARE(seen, QStringList({"全部", "全部"}));
    // Exactly two modal showings, one per trigger.
    QCOMPARE(f.ui.shown.size(), 2);
    for (const ScriptedUi::ScreenShown& shown : f.ui.shown) {
        QCOMPARE(shown.screen, QStringLiteral("TFTongji"));
        QCOMPARE(shown.mode, ShowMode::Modal);
    }
}

void TestStatistics::modeButtonsSetTheExportCaptions() {
    StatsFixture f;
    TFTongji& s = *f.s;
    const QStringList before = f.totals();
    // Switching to recharges relabels btnExcel and hides the detail export.
    AppFixture::fire(s, s.rbAddQuery);
    QVERIFY(s.rbAddQuery.checked && !s.rbSaleQuery.checked);
    QCOMPARE(s.btnExcel.text, QStringLiteral("导出充值记录"));
    QVERIFY(!s.btnExportDetail.visible);
    QCOMPARE(f.totals(), before); // choosing a mode does not compute
    AppFixture::fire(s, s.rbSaleQuery);
    QVERIFY(s.rbSaleQuery.checked && !s.rbAddQuery.checked);
    QCOMPARE(s.btnExcel.text, QStringLiteral("导出销售记录"));
    QVERIFY(s.btnExportDetail.visible);
    QCOMPARE(s.btnExportDetail.text, QStringLiteral("导出明细记录"));
}

// Each row gives the mode, the date range, a store index and an operator name, and whether the
// return's price is negated. It then gives the eight totals and the expected row counts of the
// list and detail grids.
void TestStatistics::figuresCoverWholeDays_data() {
    QTest::addColumn<bool>("recharges");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("store"); // index in the store list, 0 "全部"
    QTest::addColumn<QString>("admin");
    QTest::addColumn<bool>("returnPriceNegated");
    // 总消费金额, 总消费现金, 总消费储值, 总充值金额, 总卡内余额, 总退货金额, 总消费积分, 总消费件数
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<int>("listRows");
    QTest::addColumn<int>("lineRows");

    const QString all = QStringLiteral("全部");
    // Amount 30.80+20+17+17+3.30+7 = 95.10 counts both the returned line and its copy as positive.
    // Cash 20.8+20+3.3+7 = 51.10; points 7+2 = 9 from the sales; pieces 6+1+1+1 = 9. That gives 4
    // sales and 3+3+1+1 = 8 lines.
    QTest::newRow("two days, sale with a returned line")
        << false << "2026-03-05"
        << "2026-03-06" << 0 << all << true
        << QStringList{"95.10", "51.10", "10.00", "0.00", "120.75", "17.00", "9", "9"} << 4 << 8;
    // Same figures as the row above, so the sign of the copy's price has no effect.
    QTest::newRow("returned line with its price kept positive")
        << false << "2026-03-05"
        << "2026-03-06" << 0 << all << false
        << QStringList{"95.10", "51.10", "10.00", "0.00", "120.75", "17.00", "9", "9"} << 4 << 8;
    // Only 03-06: amount 20+17+17+3.30+7 = 64.30, cash 30.30, pieces 1+1+1 = 3, with 3 sales and 5
    // lines.
    QTest::newRow("one day: 23:59:30 counted, next day 00:00:00 not")
        << false << "2026-03-06"
        << "2026-03-06" << 0 << all << true
        << QStringList{"64.30", "30.30", "0.00", "0.00", "120.75", "17.00", "2", "3"} << 3 << 5;
    // Only 03-05: the three lines form one list row, and with no return that total stays a bare 0.
    QTest::newRow("three-line sale counted once")
        << false << "2026-03-05"
        << "2026-03-05" << 0 << all << true
        << QStringList{"30.80", "20.80", "10.00", "0.00", "120.75", "0", "7", "6"} << 1 << 3;
    // A start after the end selects nothing and raises no message box.
    QTest::newRow("reversed days") << false << "2026-03-06"
                                   << "2026-03-05" << 0 << all << true
                                   << QStringList{"0", "0", "0", "0.00", "120.75", "0", "0", "0"} << 0 << 0;
    // Index 2 is 分店, so only its 3.30 sale at 23:59:30 on 03-06 counts; its 03-07 sale stays out.
    QTest::newRow("store") << false << "2026-03-05"
                           << "2026-03-06" << 2 << all << true
                           << QStringList{"3.30", "3.30", "0.00", "0.00", "120.75", "0", "0", "1"} << 1 << 1;
    // Index 3, the apostrophe store, holds only the returned sale: 20+17+17 = 54.00, cash 20,
    // points 2, pieces 1+2-2 = 1, three lines.
    QTest::newRow("store with an apostrophe")
        << false << "2026-03-05"
        << "2026-03-06" << 3 << all << true
        << QStringList{"54.00", "20.00", "0.00", "0.00", "120.75", "17.00", "2", "1"} << 1 << 3;
    // O'Neil made only that sale, so the figures equal those of the apostrophe-store row.
    QTest::newRow("operator with an apostrophe")
        << false << "2026-03-05"
        << "2026-03-06" << 0 << "O'Neil" << true
        << QStringList{"54.00", "20.00", "0.00", "0.00", "120.75", "17.00", "2", "1"} << 1 << 3;
    // Three recharges, 100.5-30+50.25 = 120.75; the sale figures turn to 0.00 and the detail grid
    // holds nothing.
    QTest::newRow("recharges over two days")
        << true << "2026-03-05"
        << "2026-03-06" << 0 << all << true
        << QStringList{"0.00", "0.00", "0.00", "120.75", "120.75", "0.00", "0", "0"} << 3 << 0;
    // -30 + 50.25 = 20.25 from the two recharges of 03-06; the 23:59:30 one is in and the 03-07
    // 00:00:00 one is out.
    QTest::newRow("recharges of one day")
        << true << "2026-03-06"
        << "2026-03-06" << 0 << all << true
        << QStringList{"0.00", "0.00", "0.00", "20.25", "120.75", "0.00", "0", "0"} << 2 << 0;
    // Both filters together leave the single 50.25 recharge.
    QTest::newRow("recharges, store and operator with apostrophes")
        << true << "2026-03-05"
        << "2026-03-06" << 3 << "O'Neil" << true
        << QStringList{"0.00", "0.00", "0.00", "50.25", "120.75", "0.00", "0", "0"} << 1 << 0;
    // With a reversed recharge range, the recharge total shows 0 rather than 0.00.
    QTest::newRow("recharges, reversed days")
        << true << "2026-03-07"
        << "2026-03-06" << 0 << all << true
        << QStringList{"0.00", "0.00", "0.00", "0", "120.75", "0.00", "0", "0"} << 0 << 0;
}

void TestStatistics::figuresCoverWholeDays() {
    QFETCH(bool, recharges);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, store);
    QFETCH(QString, admin);
    QFETCH(bool, returnPriceNegated);
    QFETCH(QStringList, totals);
    QFETCH(int, listRows);
    QFETCH(int, lineRows);
    StatsFixture f(returnPriceNegated);
    TFTongji& s = *f.s;
    // The mode is chosen first and the count runs only on btnCount, since choosing a mode does not
    // compute.
    AppFixture::fire(s, recharges ? s.rbAddQuery : s.rbSaleQuery);
    s.dtpFrom.text = first;
    s.dtpTo.text = last;
    s.cbStore.itemIndex = store;
    // The operator is picked by its text, so its position in the list does not matter.
    s.cbAdmin.itemIndex = int(s.cbAdmin.items.indexOf(admin));
    AppFixture::fire(s, s.btnCount);

    // On failure, prints the text of the first message box.
    QVERIFY2(f.ui.boxes.isEmpty(), qPrintable(f.ui.boxes.value(0).text));
    QCOMPARE(f.totals(), totals);
    QCOMPARE(StatsFixture::rows(s.list()), listRows);
    // The detail grid is shown only in sale mode, so its rows are counted only then.
    QCOMPARE(s.grdLines.visible, !recharges);
    if (!recharges)
        QCOMPARE(StatsFixture::rows(s.lines()), lineRows);
    // newest first
    const QString dateCaption = recharges ? QStringLiteral("充值日期") : QStringLiteral("销售日期");
    // Dates are compared as text; that orders them in time because they begin with a year-first
    // date, which chartSeriesEqualTheTotals parses as ISO.
    for (int r = 1; r < listRows; ++r)
        QVERIFY(s.list().text(r - 1, dateCaption) >= s.list().text(r, dateCaption));
}

void TestStatistics::returnedLineShowsNegative_data() {
    QTest::addColumn<bool>("returnPriceNegated");
    QTest::newRow("price negated") << true;
    QTest::newRow("price kept") << false;
}

void TestStatistics::returnedLineShowsNegative() {
    QFETCH(bool, returnPriceNegated);
    StatsFixture f(returnPriceNegated);
    TFTongji& s = *f.s;
    // Only 03-06, the day of the returned sale.
    s.dtpFrom.text = QStringLiteral("2026-03-06");
    s.dtpTo.text = QStringLiteral("2026-03-06");
    AppFixture::fire(s, s.btnCount);
    SqlGridModel& lines = s.lines();
    lines.fetchAll();
    QCOMPARE(lines.headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    QStringList captions;
    for (int c = 0; c < lines.columnCount(); ++c)
        captions << lines.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, QStringList({"序号", "卡号", "姓名", "产品名", "销售价", "数量", "金额", "积分",
                                    "时间", "分类", "门店", "销售员", "操作员"}));
    QStringList seen;
    for (int r = 0; r < lines.rowCount(); ++r) {
        // Column 0 holds the detail id, so only the returned line (returnedLine - 1) and its
        // negated copy are kept.
        if (lines.text(r, 0).toInt() != f.returnedLine && lines.text(r, 0).toInt() != f.returnedLine - 1)
            continue;
        // Each kept row is reduced to price, quantity, amount, points, store, operator and member,
        // joined with |.
        seen << QStringList{lines.text(r, QStringLiteral("销售价")), lines.text(r, QStringLiteral("数量")),
                            lines.text(r, QStringLiteral("金额")),   lines.text(r, QStringLiteral("积分")),
                            lines.text(r, QStringLiteral("门店")),   lines.text(r, QStringLiteral("操作员")),
                            lines.text(r, QStringLiteral("姓名"))}
                    .join(QLatin1Char('|'));
    }
    // Sorted so that the grid's row order does not matter.
    seen.sort();
    // In both cases the price reads 8.5 and only quantity, amount and points turn negative: 2×8.5
    // = 17, and 2 points from 1 per unit.
    QCOMPARE(seen, QStringList({"8.5|-2|-17|-2|O'Hara店|O'Neil|李四", "8.5|2|17|2|O'Hara店|O'Neil|李四"}));
}

// Makes the return through the return screen itself rather than writing the rows by hand, then
// checks today's statistics.
void TestStatistics::figuresOfAReturnMadeOnTheReturnScreen() {
    AppFixture f;
    const int member = f.addMember(QStringLiteral("C1"), QStringLiteral("王五"));
    const int guide = f.addGuide(QStringLiteral("小李"));
    // A 30.5 cash sale dated now, worth 7 points in all; its lines are 12.75×2 at 1 point each and
    // 5×1 at 5 points.
    f.db().exec(QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                               "FCashAll, FCardAll) VALUES (?, 1, 1, '30.5', 7, ?, '30.5', '0')"),
                {member, DateText::now()});
    const int sale = f.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toInt();
    for (const Line& l : {Line{"12.75", 2, 1}, Line{"5", 1, 5}})
        f.db().exec(
            QStringLiteral(
                "INSERT INTO S_SaleDetail (SaleID, UserID, DaoGouID, ProName, ProPrice, ProSalePrice, "
                "ProShuliang, ProJifen, FReturnFlag) VALUES (?, ?, ?, '茶', ?, ?, ?, ?, 0)"),
            {sale, member, guide, QLatin1String(l.price), QLatin1String(l.price), l.quantity, l.points});

    auto& r = f.screen<TFrmSaleReturn>("TFrmSaleReturn");
    f.ui.showScreen(r, ShowMode::Modeless);
    r.edt_CardNo.text = QStringLiteral("C1");
    AppFixture::fire(r, r.btnOk);
    // Picks the 12.75 line, the only one with quantity 2.
    for (int row = 0; row < r.gridModel().rowCount(); ++row)
        if (r.gridModel().text(row, QStringLiteral("数量")) == QLatin1String("2"))
            r.grd_History.currentRow = row;
    // Queues a yes for the confirmation that btnReturn shows.
    f.ui.answers.push_back(true);
    AppFixture::fire(r, r.btnReturn);
    QCOMPARE(f.ui.messages().last(), QStringLiteral("退货成功!"));

    NoReceiptOutput receipts;
    TFTongji s(f.screens.context(), receipts);
    f.ui.showScreen(s, ShowMode::Modeless);
    // Today in ISO form, the day of both the sale and the return.
    s.dtpFrom.text = s.dtpTo.text = QDate::currentDate().toString(Qt::ISODate);
    AppFixture::fire(s, s.btnCount);
    // every line counted positive in the amount; the return on its own; the pieces fall by two
    QCOMPARE(s.lbl_TotalSaleMoney.text, QStringLiteral("56.00"));
    QCOMPARE(s.lbl_TotalCash.text, QStringLiteral("5.00"));
    QCOMPARE(s.lbl_TotalReturnMoney.text, QStringLiteral("25.50"));
    QCOMPARE(s.lbl_TotalSaleJiFenAll.text, QStringLiteral("5"));
    QCOMPARE(s.lbl_TotalSaleCount.text, QStringLiteral("1"));
    SqlGridModel& lines = s.lines();
    lines.fetchAll();
    QStringList seen;
    for (int row = 0; row < lines.rowCount(); ++row)
        seen << lines.text(row, QStringLiteral("数量")) + QLatin1Char('|') +
                    lines.text(row, QStringLiteral("金额")) + QLatin1Char('|') +
                    lines.text(row, QStringLiteral("积分"));
    seen.sort();
    // Both sold lines plus the negated copy of the returned one.
    QCOMPARE(seen, QStringList({"-2|-25.5|-2", "1|5|5", "2|25.5|2"}));
}

// FFloatNum sets the decimals of the money totals; the recharge total stays 0.00, and points and
// pieces stay whole numbers.
void TestStatistics::totalsFollowThePriceDecimals_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("totals");
    // 120.75 rounds to 121 with no decimals and to 120.8 with one.
    QTest::newRow("none") << 0 << QStringList{"95", "51", "10", "0.00", "121", "17", "9", "9"};
    QTest::newRow("one") << 1 << QStringList{"95.1", "51.1", "10.0", "0.00", "120.8", "17.0", "9", "9"};
    QTest::newRow("four") << 4 << QStringList{"95.1000",  "51.1000", "10.0000", "0.00",
                                              "120.7500", "17.0000", "9",       "9"};
}

void TestStatistics::totalsFollowThePriceDecimals() {
    QFETCH(int, decimals);
    QFETCH(QStringList, totals);
    StatsFixture f;
    // Set after the screen is shown but before counting, so the setting is read at count time.
    f.setSetting(QStringLiteral("FFloatNum"), decimals);
    TFTongji& s = *f.s;
    s.dtpFrom.text = QStringLiteral("2026-03-05");
    s.dtpTo.text = QStringLiteral("2026-03-06");
    AppFixture::fire(s, s.btnCount);
    QCOMPARE(f.totals(), totals);
}

// 03-01 to 03-08 also takes in the 03-04 and 03-07 records, while the January range holds no data
// at all.
void TestStatistics::chartSeriesEqualTheTotals_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("recharges");
    QTest::addColumn<bool>("oneStore");
    QTest::newRow("sales of two days") << "2026-03-05" << "2026-03-06" << false << false;
    QTest::newRow("sales of a week") << "2026-03-01" << "2026-03-08" << false << false;
    QTest::newRow("sales of one store") << "2026-03-01" << "2026-03-08" << false << true;
    QTest::newRow("no sales") << "2026-01-01" << "2026-01-03" << false << false;
    QTest::newRow("recharges of two days") << "2026-03-05" << "2026-03-06" << true << false;
    QTest::newRow("recharges of a week") << "2026-03-01" << "2026-03-08" << true << false;
}

void TestStatistics::chartSeriesEqualTheTotals() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, recharges);
    QFETCH(bool, oneStore);
    StatsFixture f;
    TFTongji& s = *f.s;
    s.dtpFrom.text = from;
    s.dtpTo.text = to;
    // The index of 总店 is looked up by its text.
    if (oneStore)
        s.cbStore.itemIndex = int(s.cbStore.items.indexOf(QStringLiteral("总店")));
    if (recharges)
        AppFixture::fire(s, s.rbAddQuery);
    AppFixture::fire(s, s.btnCount);
    // Text that cannot be parsed counts as zero.
    const auto amount = [](const QString& text) { return Money::parse(text).value_or(Money()); };

    // every day of the period, in order
    const QDate first = QDate::fromString(from, Qt::ISODate);
    // One entry per day from first to last inclusive; 03-01 to 03-08 gives 8.
    const auto& days = s.daySeries();
    QCOMPARE(qint64(days.size()), first.daysTo(QDate::fromString(to, Qt::ISODate)) + 1);
    // each day as the list's rows of that day add up
    std::map<QDate, Money> listed;
    SqlGridModel& list = s.list();
    list.fetchAll();
    for (int row = 0; row < list.rowCount(); ++row) {
        const QDate day = QDate::fromString(list.text(row, recharges ? QStringLiteral("充值日期")
                                                                     : QStringLiteral("销售日期"))
                                                .left(10),
                                            Qt::ISODate);
        listed[day] += recharges ? amount(list.text(row, QStringLiteral("充值金额")))
                                 : amount(list.text(row, QStringLiteral("总现金"))) +
                                       amount(list.text(row, QStringLiteral("总储值")));
    }
    Money sum;
    // Entries must run day by day from the first date with no gap, and each must equal its list
    // sum.
    for (size_t i = 0; i < days.size(); ++i) {
        QCOMPARE(days[i].day, first.addDays(qint64(i)));
        QCOMPARE(days[i].amount, listed[days[i].day]);
        sum += days[i].amount;
    }
    // and the whole as the totals show it
    const auto& kinds = s.kindSeries();
    // Always two kinds: recharge and withdrawal, or cash and card.
    QCOMPARE(kinds.size(), size_t(2));
    if (recharges) {
        QCOMPARE(sum, amount(s.lbl_TotalAddCardMoney.text));
        QCOMPARE(kinds[0].kind, QStringLiteral("充值"));
        QCOMPARE(kinds[1].kind, QStringLiteral("提现"));
        QCOMPARE(kinds[0].amount + kinds[1].amount, amount(s.lbl_TotalAddCardMoney.text));
        // The withdrawal entry is never above zero; the -30 recharge lies in the recharge ranges.
        QVERIFY(kinds[1].amount <= Money());
    } else {
        QCOMPARE(sum, amount(s.lbl_TotalCash.text) + amount(s.lbl_TotalSaleCard.text));
        QCOMPARE(kinds[0].kind, QStringLiteral("现金"));
        QCOMPARE(kinds[0].amount, amount(s.lbl_TotalCash.text));
        QCOMPARE(kinds[1].kind, QStringLiteral("储值"));
        QCOMPARE(kinds[1].amount, amount(s.lbl_TotalSaleCard.text));
    }
    // Every range except the January one holds data, so its sum must not be zero.
    QVERIFY(!sum.isZero() || from == QLatin1String("2026-01-01"));
}

VTR_TEST_MAIN(TestStatistics)
#include "tst_statistics.moc"

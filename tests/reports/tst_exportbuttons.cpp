/*
 * Checks that each export button writes a spreadsheet holding exactly what the grid behind it
 * shows. ExportFixture seeds one member with a stored balance, a second member, a member sale of
 * two lines and one recharge; exportThrough queues a file name for the save dialog, clicks the
 * button, rebuilds the expected workbook from the grid with bookOf and compares it with the file
 * and the done message. The list screens run from a data table, each seeded and queried as it
 * needs, while the query and return screens have their own cases for the chooser and the tick box
 * that picks which list is exported.
 */
#include "../countcards/CountCardData.h"
#include "AppFixture.h"
#include "TestMain.h"
#include "XlsReaders.h"
#include "base/DateText.h"
#include "bills/TFrmSaleReturn.h"
#include "countcards/TFrmCardCountReturn.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmCountCardSale.h"
#include "db/Database.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCashForm.h"
#include "members/TMemberForm.h"
#include "members/TViewForm.h"
#include "reports/TFTongji.h"
#include "reports/TFrmExcelOption.h"
#include "sales/TFPro2.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/SaleLinesExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace CountCardData;

namespace {
// The workbook a grid should give: its captions, then each cell as a number in a numeric column
// and as the text the grid shows otherwise.
XlsBook bookOf(QAbstractItemModel& model) {
    // Pulls every lazily fetched batch first, so rowCount and the cells read below cover the whole
    // result and not only the first batch.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    // A model that is not a SqlGridModel gives null here, and then every non-empty cell is
    // expected as text.
    const auto* grid = qobject_cast<SqlGridModel*>(&model);
    QStringList captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions << model.headerData(c, Qt::Horizontal).toString();
    QList<QList<XlsCell>> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QList<XlsCell> row;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString text = model.data(model.index(r, c)).toString();
            // An empty cell stays empty whatever the column's type, so a numeric column never
            // expects a zero for it.
            if (text.isEmpty())
                row << XlsCell();
            else if (grid && grid->isNumericColumn(c))
                row << XlsCell::ofNumber(text.toDouble());
            else
                row << XlsCell::ofText(text);
        }
        rows << row;
    }
    return XlsReaders::book(captions, rows);
}

// Members are added as the fields initialise, before the constructor body runs, so member is known
// to the sale and recharge inserted there; member starts with a stored balance of 12.5.
struct ExportFixture : AppFixture {
    QTemporaryDir dir;
    int member = addMember(QStringLiteral("C1"), QStringLiteral("O'Brien"), {{"User_ChuZhi", "12.5"}});
    int other = addMember(QStringLiteral("C2"), QStringLiteral("李四"));

    ExportFixture() {
        // The sale total of 25.5 equals its two lines at 12.75 each, paid wholly in cash.
        db().exec(
            QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                           "FCashAll) VALUES (?, 1, 1, '25.5', 25, ?, '25.5')"),
            {member, DateText::now()});
        const int sale = scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toInt();
        for (const char* name : {"铁观音", "普洱"})
            db().exec(
                QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, ProName, ProPrice, ProSalePrice, "
                               "ProShuliang, ProJifen) VALUES (?, ?, ?, '12.8', '12.75', 1, 12)"),
                {sale, member, QString::fromUtf8(name)});
        // The one recharge takes the member from 0 to 12.5, the balance the member was created
        // with.
        db().exec(
            QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                           "FAfterMoney, FDate, FMaker, FAdminID) VALUES ('CZ1', ?, 1, '12.5', 0, '12.5', ?, "
                           "'admin', 1)"),
            {member, DateText::now()});
    }

    // Clicks the button and checks the workbook against the grid; the number of rows it holds.
    int exportThrough(ScreenModel& s, const QString& button, QAbstractItemModel& grid) {
        // The file name comes from screen and button, e.g. TViewForm_btnExcel.xls, so two exports
        // through the same button reuse one path.
        const QString path =
            dir.filePath(s.screenName() + QLatin1Char('_') + button + QStringLiteral(".xls"));
        // Clearing the records leaves only this click's messages and dialogs to be checked.
        ui.clearRecords();
        ui.fileAnswers.push_back(path);
        s.fire(button, ScreenModel::Event::Click);
        // The save dialog takes the queued answer; one still queued means no dialog opened, which
        // is only warned of here while the checks below decide the result.
        if (!ui.fileAnswers.empty())
            qWarning("no save dialog");
        // The expected workbook is read from the grid after the click, as the export saw it.
        const XlsBook expected = bookOf(grid);
        const int rows = int(grid.rowCount());
        // Anything but the single done message for this many rows, such as an error box, prints
        // what was recorded and gives -1, which no expected row count equals.
        if (ui.messages() != QStringList{SpreadsheetExport::doneMessage(rows)}) {
            qWarning("%s",
                     qPrintable(ui.messages().join(QLatin1Char('\n')) + ui.errors().join(QLatin1Char('\n'))));
            return -1;
        }
        // An empty string from the reader means the file matches the expected captions and cells.
        const QString problem = XlsReaders::check(path, expected);
        if (!problem.isEmpty()) {
            qWarning("%s", qPrintable(problem));
            return -1;
        }
        return rows;
    }
};
} // namespace

class TestExportButtons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listScreensExportTheirGrids_data();
    void listScreensExportTheirGrids();
    void queryScreenExportsEverySaleLine();
    void queryScreenOpensTheChooser();
    void returnScreenExportsReturnedLines();
};

// Counts follow the fixture: two members, two sale lines, and one row in every other list once
// each screen's own data is added.
void TestExportButtons::listScreensExportTheirGrids_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("rows");
    QTest::newRow("member list") << "TMemberForm"
                                 << "btnExcel"
                                 << "grdMembers" << 2;
    QTest::newRow("recharges") << "TAddMoney_Frm"
                               << "btnExcel"
                               << "grdBills" << 1;
    QTest::newRow("redemptions") << "TCashForm"
                                 << "btnExcel"
                                 << "grdRedemptions" << 1;
    QTest::newRow("products") << "TFPro2"
                              << "btnExcel"
                              << "grdProducts" << 1;
    QTest::newRow("count-card consumptions") << "TFrmCardCountReturn"
                                             << "btnMaster"
                                             << "grdConsumptions" << 1;
    QTest::newRow("count-card consumption lines") << "TFrmCardCountReturn"
                                                  << "btnDetail"
                                                  << "grdConsumptionLines" << 1;
    QTest::newRow("count-card statistics") << "TFrmCardCountStatics"
                                           << "btnExcel"
                                           << "grdStatistics" << 1;
    QTest::newRow("sales") << "TFTongji"
                           << "btnExcel"
                           << "grdList" << 1;
    QTest::newRow("sale lines") << "TFTongji"
                                << "btnExportDetail"
                                << "grdLines" << 2;
    // The part before the slash names the screen; the suffix switches the statistics to its
    // recharge list before exporting.
    QTest::newRow("recharges of the statistics") << "TFTongji/recharges"
                                                 << "btnExcel"
                                                 << "grdList" << 1;
}

void TestExportButtons::listScreensExportTheirGrids() {
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(QString, grid);
    QFETCH(int, rows);
    ExportFixture f;
    std::unique_ptr<ScreenModel> fresh;
    ScreenModel* s = nullptr;
    // A screen the factory can make is created fresh and owned here; otherwise the already
    // existing instance is looked up.
    const QString name = screen.section(QLatin1Char('/'), 0, 0);
    if (f.screens.canMake(name)) {
        fresh = f.screens.make(name);
        s = fresh.get();
    } else {
        s = f.screens.find(name);
    }
    QVERIFY(s);

    // Each screen gets the rows its grid lists beyond the fixture's own data.
    if (name == QLatin1String("TCashForm")) {
        f.db().exec(
            QStringLiteral("INSERT INTO User_Cash (UserID, UserCard, UserName, CashProName, CashProPrice, "
                           "CashNum, CashDate) VALUES (?, 'C1', 'O''Brien', '茶杯', '5', 50, ?)"),
            {f.member, DateText::now()});
    } else if (name == QLatin1String("TFPro2")) {
        f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("1"));
        f.db().exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show) "
                                   "VALUES ('P1', '龙井', '38.5', '1')"));
    } else if (name.startsWith(QLatin1String("TFrmCardCount"))) {
        // The count-card screens need a service, five uses loaded for the member and a top-up
        // record, then a sale of two uses through the real sale screen, so each of their grids
        // holds one row.
        const int wash = defineService(f, QStringLiteral("S1"), QStringLiteral("洗头"));
        loadUses(f, f.member, wash, 5);
        f.db().exec(
            QStringLiteral("INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount, FPayMoney, "
                           "FScore, FBeforeCount, FAfterCount, FDate, FStoreID, FAdminID, FDaoGouID) "
                           "VALUES (?, ?, 5, '30.5', 3, 0, 5, ?, 1, 1, 1)"),
            {f.member, wash, DateText::now()});
        auto& sale = f.screen<TFrmCountCardSale>("TFrmCountCardSale");
        f.ui.showScreen(sale, ShowMode::Modeless);
        sale.edtUserCard.text = QStringLiteral("C1");
        AppFixture::fire(sale, sale.btnOk);
        sale.edtServiceCard.text = QStringLiteral("S1");
        AppFixture::fire(sale, sale.btnScan);
        sale.edtSaleCount.text = QStringLiteral("2");
        sale.cbSalePerson.itemIndex = 0;
        sale.cbStore.itemIndex = 0;
        // The receipt question is answered no.
        f.ui.answers.push_back(false); // no receipt
        AppFixture::fire(sale, sale.btnSale);
    }

    f.ui.showScreen(*s, ShowMode::Modeless);
    // Some grids stay empty until a query runs: the return screen searches by card with Enter, the
    // statistics screen counts, and the recharges row picks the recharge option and counts.
    if (name == QLatin1String("TFrmCardCountReturn")) {
        auto& r = static_cast<TFrmCardCountReturn&>(*s);
        r.cbSelectUser.itemIndex = 0;
        r.edtUserInfo.text = QStringLiteral("C1");
        AppFixture::fire(r, r.edtUserInfo, ScreenModel::Event::Enter);
    } else if (name == QLatin1String("TFrmCardCountStatics")) {
        AppFixture::fire(*s, *s->field(QStringLiteral("btnStatics")));
    } else if (screen.endsWith(QLatin1String("/recharges"))) {
        auto& t = static_cast<TFTongji&>(*s);
        AppFixture::fire(t, t.rbAddQuery);
        AppFixture::fire(t, t.btnCount);
    }
    // The export button must be enabled once the grid is filled.
    QVERIFY(s->field(button)->enabled);
    // exportThrough gives -1 on any failure, so a mismatch and a wrong row count both fail here.
    QCOMPARE(f.exportThrough(*s, button, *s->grid(grid)->model), rows);
}

void TestExportButtons::queryScreenExportsEverySaleLine() {
    ExportFixture f;
    auto& q = f.screen<TViewForm>("TViewForm");
    f.ui.showScreen(q, ShowMode::Modeless);
    // With the tick box clear, the export holds every sale line in the view rather than the
    // screen's own grid, so the expected grid is loaded from SaleView with the same captions and
    // order.
    QVERIFY(!q.chk_ExcelAll.checked);
    SqlGridModel all(f.db());
    all.load(QStringLiteral(
        "SELECT User_Name AS \"姓名\", SaleDate AS \"销售日期\", ProName AS \"产品名\", BrandName AS "
        "\"品牌\", "
        "ProSortName AS \"类别\", ProPrice AS \"单价\", ProSalePrice AS \"折扣价\", ProShuliang AS \"数量\", "
        "(ProSalePrice * abs(ProShuliang)) AS \"合计金额\", (ProJifen * abs(ProShuliang)) AS \"积分\", "
        "DaoGouName AS \"销售员\", OrderOther AS \"备注\" FROM SaleView ORDER BY SaleDetailID"));
    QCOMPARE(f.exportThrough(q, QStringLiteral("btnExcel"), all), 2);
    // No chooser is shown when the box is clear.
    QVERIFY(!f.ui.isShown(QStringLiteral("TFrmExcelOption")));
}

void TestExportButtons::queryScreenOpensTheChooser() {
    ExportFixture f;
    auto& q = f.screen<TViewForm>("TViewForm");
    f.ui.showScreen(q, ShowMode::Modeless);
    q.edtCardNo.text = QStringLiteral("C1");
    AppFixture::fire(q, q.btnFindByCard);
    // Ticking the box makes the export ask through the chooser, after a search by card has filled
    // the screen's lists.
    q.chk_ExcelAll.checked = true;
    // the chooser asks which list: the sales, then the lines of the sale on screen
    const auto choose = [&f](const char* button) {
        // The handler runs while the chooser is open modally and clicks the chosen button in it.
        f.ui.whileModal[QStringLiteral("TFrmExcelOption")] = [button](ScreenModel& m) {
            m.fire(QLatin1String(button), ScreenModel::Event::Click);
        };
    };
    choose("btnSale");
    QCOMPARE(f.exportThrough(q, QStringLiteral("btnExcel"), *q.grdBills.model), 1);
    // The chooser is the only screen this export showed, and it was shown modally.
    QCOMPARE(f.ui.shown.size(), 1);
    QCOMPARE(f.ui.shown.first().screen, QStringLiteral("TFrmExcelOption"));
    QCOMPARE(f.ui.shown.first().mode, ShowMode::Modal);
    choose("btnSaleDetail");
    QFile::remove(f.dir.filePath(QStringLiteral("TViewForm_btnExcel.xls"))); // the same name again
    QCOMPARE(f.exportThrough(q, QStringLiteral("btnExcel"), *q.grdLines.model), 2);

    // closed without a choice: nothing is exported
    f.ui.whileModal[QStringLiteral("TFrmExcelOption")] = [](ScreenModel& m) { m.ui().closeScreen(m); };
    f.ui.clearRecords();
    f.ui.fileAnswers.push_back(f.dir.filePath(QStringLiteral("never.xls")));
    AppFixture::fire(q, q.btnExcel);
    QCOMPARE(f.ui.fileAnswers.size(), size_t(1)); // no save dialog
    QVERIFY(f.ui.boxes.isEmpty());
}

void TestExportButtons::returnScreenExportsReturnedLines() {
    ExportFixture f;
    auto& r = f.screen<TFrmSaleReturn>("TFrmSaleReturn");
    f.ui.showScreen(r, ShowMode::Modeless);
    QVERIFY(!r.chk_ExcelAll.checked);
    r.edt_CardNo.text = QStringLiteral("C1");
    AppFixture::fire(r, r.btnOk);
    // The member's search shows both sale lines; the first is returned once the confirmation is
    // answered yes.
    QCOMPARE(r.gridModel().rowCount(), 2);
    r.grd_History.currentRow = 0;
    f.ui.answers.push_back(true);
    AppFixture::fire(r, r.btnReturn);
    QCOMPARE(f.ui.messages().last(), QStringLiteral("退货成功!"));

    // unticked: every line flagged returned: the sold line as it was, and the return line with
    // its negated price and points
    const QString path = f.dir.filePath(QStringLiteral("returns.xls"));
    f.ui.clearRecords();
    f.ui.fileAnswers.push_back(path);
    AppFixture::fire(r, r.btnExcel);
    QCOMPARE(f.ui.messages(), QStringList{SpreadsheetExport::doneMessage(2)});
    SqlGridModel all(f.db());
    // The expected rows come from the shared all-lines select limited to returned lines, ordered
    // as inserted.
    all.load(SaleLinesExport::allLinesSelect() +
             QStringLiteral("WHERE FReturnFlag = 1 ORDER BY SaleDetailID"));
    QCOMPARE(all.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        // Row 0 is the sold line and row 1 its return, so the totals read 12.75 and -12.75 and the
        // points 12 and -12.
        const double sign = row == 0 ? 1 : -1;
        QCOMPARE(all.text(row, QStringLiteral("姓名")), QStringLiteral("O'Brien"));
        QCOMPARE(all.text(row, QStringLiteral("合计金额")).toDouble(), sign * 12.75);
        QCOMPARE(all.text(row, QStringLiteral("积分")).toDouble(), sign * 12);
    }
    // The file written with the box clear is compared with this query, not with the screen's grid.
    QCOMPARE(XlsReaders::check(path, bookOf(all)), QString());

    // ticked: the history on screen, the line not yet returned
    r.chk_ExcelAll.checked = true;
    // Ticked, the export follows the history grid, which now lists just the one line never
    // returned.
    QCOMPARE(f.exportThrough(r, QStringLiteral("btnExcel"), r.gridModel()), 1);
}

VTR_TEST_MAIN(TestExportButtons)
#include "tst_exportbuttons.moc"

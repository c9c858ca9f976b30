/*
 * Checks ExportToSpreadsheet, which writes a grid, a model or an SQL statement's rows to an .xls
 * file chosen through a save dialog that fileAnswers scripts. Tests cover cell kinds, an empty
 * list, a list long enough for a second sheet, progress and its cancelling, the file name rules,
 * write failures and the TFrmExcelOption chooser. XlsReaders::check reads a written file back and
 * returns an empty string when it matches the expected book, otherwise a description of the
 * difference, which QVERIFY2 prints.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "XlsReaders.h"
#include "db/Database.h"
#include "reports/TFrmExcelOption.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// A screen with one grid, as the list screens have.
class ListScreen : public ScreenModel {
public:
    // rows is declared before grdRows, so it is constructed first, and the body points the grid at
    // it.
    explicit ListScreen(AppContext& ctx) : ScreenModel(QStringLiteral("TListScreen"), ctx.ui), rows(ctx.db) {
        grdRows.model = &rows;
    }
    SqlGridModel rows;
    Grid grdRows{this, "grdRows"};
};

// A model that is not a query: numbers by the values' own types.
class PlainModel : public QAbstractTableModel {
public:
    // A fixed table of two rows and four columns, with no database behind it.
    int rowCount(const QModelIndex& = {}) const override { return 2; }
    int columnCount(const QModelIndex& = {}) const override { return 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only display and edit roles carry values; any other role gets an invalid QVariant.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const int r = index.row();
        switch (index.column()) {
        case 0:
            return r + 1;
        case 1:
            // A double in each row, a fraction and a negative, which must export as numbers.
            return r ? -2.5 : 0.1;
        case 2:
            // "0012" is text with leading zeros and must stay text rather than become the number
            // 12.
            return r ? QStringLiteral("0012") : QStringLiteral("茶");
        default:
            // Dates for rows 0 and 1 are 2026-03-05 and 2026-03-06; modelWithoutQuery expects them
            // written as ISO text.
            return QDate(2026, 3, 5 + r);
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // QStringList::value returns an empty string for a section past the four captions.
        return QStringList{"序号", "金额", "卡号", "日期"}.value(section);
    }
};

// Short builders for the expected cells: T for a text cell, N for a number cell.
XlsCell T(const QString& s) {
    return XlsCell::ofText(s);
}
XlsCell N(double d) {
    return XlsCell::ofNumber(d);
}

// The double nearest to a decimal text.
double nearest(const QString& decimal) {
    bool ok = false;
    const double d = decimal.toDouble(&ok);
    if (!ok)
        qFatal("not a number: %s", qPrintable(decimal));
    return d;
}

// A recursive query that yields rows 1 to the bound count, each with an integer, a text card with
// leading zeros, a decimal amount and a name, without needing any table.
const QString kNumbered = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
    "SELECT i AS \"序号\", '00' || CAST(i AS TEXT) AS \"卡号\", CAST(i AS NUMERIC) * 0.01 AS \"金额\", "
    "'名' || CAST(i AS TEXT) AS \"姓名\" FROM n ORDER BY i");
const QStringList kNumberedCaptions{"序号", "卡号", "金额", "姓名"};

QList<QList<XlsCell>> numberedRows(int count) {
    QList<QList<XlsCell>> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // Builds the amount's decimal text from i: 7 gives "0.07" and 1234 gives "12.34", matching
        // i * 0.01 in the query.
        const QString money = QStringLiteral("%1.%2").arg(i / 100).arg(i % 100, 2, 10, QLatin1Char('0'));
        rows.append(
            {N(i), T(QStringLiteral("00%1").arg(i)), N(nearest(money)), T(QStringLiteral("名%1").arg(i))});
    }
    return rows;
}

QStringList entries(const QString& dir) {
    // Hidden entries are listed too, so a leftover temporary file would make a folder comparison
    // fail.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void touch(const QString& path, const QByteArray& content) {
    QFile f(path);
    // A short write is treated like a failed open and stops the run.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray contents(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, which fails any prefix or content
    // check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listCellsKeepTheirKinds();
    void emptyListWritesTheCaptions();
    void longListContinuesOnASecondSheet();
    void statementRowsAreExported();
    void failingStatementStopsBeforeTheDialog();
    void modelWithoutQuery();
    void fileNames_data();
    void fileNames();
    void dialogSuggestsTheListAndDate_data();
    void dialogSuggestsTheListAndDate();
    void cancelledDialogWritesNothing();
    void cancelledProgressLeavesNoFile();
    void writeFailureShowsTheReason_data();
    void writeFailureShowsTheReason();
    void chooserHandsBackTheChoice_data();
    void chooserHandsBackTheChoice();
};

void TestExport::listCellsKeepTheirKinds() {
    AppFixture f;
    // Balances are changed in SQL to land on -7.75 (12.5 - 20.25) and 0.3 (0.1 + 0.2, rounded to
    // four places), so the export must write what the query returns.
    const int wang =
        f.addMember(QStringLiteral("007"), QStringLiteral("王五"),
                    {{"User_ChuZhi", "12.5"}, {"User_Num", 3}, {"User_Date", "2999-01-01 00:00:00"}});
    const int li =
        f.addMember(QStringLiteral("0000123456"), QStringLiteral("李四·茶"),
                    {{"User_ChuZhi", "0.1"}, {"User_Num", -40}, {"User_Date", "2030-12-31 08:30:00"}});
    f.db().exec(
        QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4) WHERE User_ID = ?"),
        {QStringLiteral("0.2"), li});
    f.db().exec(
        QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi - ?, 4) WHERE User_ID = ?"),
        {QStringLiteral("20.25"), wang});
    auto list = std::make_unique<ListScreen>(f.screens.context());
    ListScreen& screen = *list;
    // The screen object moves into screens as one unit, so the screen reference stays valid.
    f.screens.add(std::move(list));
    screen.rows.load(
        QStringLiteral("SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
                       "User_ChuZhi AS \"储值金额\", User_Num AS \"积分\", User_Date AS \"有效期\" "
                       "FROM User_Info ORDER BY User_ID"));
    QTemporaryDir dir;
    // Chosen without a suffix; the export adds .xls, as the listing below shows.
    f.ui.fileAnswers.push_back(dir.filePath(QStringLiteral("会员")));
    ExportToSpreadsheet(f.screens.context(), screen.grdRows);

    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("成功导出2条数据!")});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("会员.xls")});
    const XlsBook expected =
        XlsReaders::book({"序号", "卡号", "姓名", "储值金额", "积分", "有效期"},
                         {{N(wang), T("007"), T("王五"), N(-7.75), N(3), T("2999-01-01 00:00:00")},
                          {N(li), T("0000123456"), T("李四·茶"), N(0.3), N(-40), T("2030-12-31 08:30:00")}});
    const QString problem = XlsReaders::check(dir.filePath(QStringLiteral("会员.xls")), expected);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestExport::emptyListWritesTheCaptions() {
    AppFixture f;
    SqlGridModel rows(f.db());
    rows.load(QStringLiteral(
                  "SELECT User_ID AS \"序号\", User_Card AS \"卡号\" FROM User_Info WHERE User_Card = ?"),
              {QStringLiteral("无此卡")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.xls"));
    f.ui.fileAnswers.push_back(path);
    ExportToSpreadsheet(f.ui, rows);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("成功导出0条数据!")});
    const QString problem = XlsReaders::check(path, XlsReaders::book({"序号", "卡号"}, {}));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestExport::longListContinuesOnASecondSheet() {
    AppFixture f;
    auto list = std::make_unique<ListScreen>(f.screens.context());
    ListScreen& screen = *list;
    f.screens.add(std::move(list));
    // With 70000 rows the grid has fetched only part of them, so the export must fetch the rest
    // itself.
    screen.rows.load(kNumbered, {70000});
    if (!f.t.isServer())
        QVERIFY(screen.rows.canFetchMore()); // the grid holds only what it showed so far
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    f.ui.fileAnswers.push_back(path);
    ExportToSpreadsheet(f.screens.context(), screen.grdRows);

    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("成功导出70000条数据!")});
    QCOMPARE(f.ui.progress.size(), 1);
    const ScriptedUi::Progress& p = f.ui.progress.first();
    QCOMPARE(p.maximum, 70000);
    QVERIFY(p.ended);
    QCOMPARE(p.values.last(), 70000);
    // Progress values must never go down, and the last one must equal the row count.
    QVERIFY(std::is_sorted(p.values.begin(), p.values.end()));
    const XlsBook expected = XlsReaders::book(kNumberedCaptions, numberedRows(70000));
    // A .xls sheet holds at most 65536 rows, so the expected book splits the 70000 rows over two
    // sheets.
    QCOMPARE(expected.size(), 2);
    const QString problem = XlsReaders::check(path, expected);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestExport::statementRowsAreExported() {
    AppFixture f;
    const int member = f.addMember(QStringLiteral("0088"), QStringLiteral("张三"));
    const int guide = f.addGuide(QStringLiteral("小王"));
    f.db().exec(QStringLiteral("INSERT INTO S_Sale (UserID, SaleDate, PriceAll) VALUES (?, ?, ?)"),
                {member, QStringLiteral("2026-03-05 14:07:09"), QStringLiteral("25.5")});
    const int sale = f.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toInt();
    const QString line = QStringLiteral(
        "INSERT INTO S_SaleDetail (SaleID, UserID, DaoGouID, ProName, OrderOther, ProPrice, ProSalePrice, "
        "ProShuliang, ProJifen, FReturnFlag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The first line is a sale; the second, with FReturnFlag 1 and quantity -1, is a returned
    // line.
    f.db().exec(line, {sale, member, guide, QStringLiteral("铁观音"), QStringLiteral("少糖"),
                       QStringLiteral("12.8"), QStringLiteral("12.75"), 2, 1, 0});
    f.db().exec(line, {sale, member, guide, QStringLiteral("普洱"), QString(), QStringLiteral("10"),
                       QStringLiteral("9.9"), -1, 1, 1});
    // every line, then the returned lines only, of the member query's and the return screen's export
    const QString sql = QStringLiteral(
        "SELECT User_Name AS \"姓名\", SaleDate AS \"销售日期\", ProName AS \"产品名\", ProPrice AS "
        "\"单价\", "
        "ProSalePrice AS \"折扣价\", ProShuliang AS \"数量\", (ProSalePrice * Abs(ProShuliang)) AS "
        "\"合计金额\", "
        "(ProJiFen * Abs(ProShuliang)) AS \"积分\", DaogouName AS \"销售员\", OrderOther AS \"备注\" "
        "FROM SaleView WHERE FReturnFlag = ? ORDER BY SaleDetailID");
    const QStringList captions{"姓名", "销售日期", "产品名", "单价",   "折扣价",
                               "数量", "合计金额", "积分",   "销售员", "备注"};
    QTemporaryDir dir;
    f.ui.fileAnswers.push_back(dir.filePath(QStringLiteral("returned")));
    // Binding 1 to FReturnFlag selects only the returned line: total 9.9 × |−1| = 9.9, points 1 ×
    // |−1| = 1, and its null remark becomes an empty cell.
    ExportToSpreadsheet(f.screens.context(), QStringLiteral("退货记录"), sql, {1});
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("成功导出1条数据!")});
    const QString problem =
        XlsReaders::check(dir.filePath(QStringLiteral("returned.xls")),
                          XlsReaders::book(captions, {{T("张三"), T("2026-03-05 14:07:09"), T("普洱"), N(10),
                                                       N(9.9), N(-1), N(9.9), N(1), T("小王"), XlsCell()}}));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestExport::failingStatementStopsBeforeTheDialog() {
    AppFixture f;
    f.ui.fileAnswers.push_back(QStringLiteral("/nonexistent/never.xls"));
    // The statement fails before the dialog, so the scripted answer is never used and no message
    // box is shown.
    QVERIFY_THROWS_EXCEPTION(DbError, ExportToSpreadsheet(f.screens.context(), QString(),
                                                          QStringLiteral("SELECT nothing FROM nowhere")));
    QCOMPARE(f.ui.fileAnswers.size(), size_t(1)); // the dialog was not shown
    QVERIFY(f.ui.boxes.isEmpty());
}

void TestExport::modelWithoutQuery() {
    AppFixture f;
    PlainModel model;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.xls"));
    f.ui.fileAnswers.push_back(path);
    ExportToSpreadsheet(f.ui, model);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("成功导出2条数据!"));
    const QString problem =
        XlsReaders::check(path, XlsReaders::book({"序号", "金额", "卡号", "日期"},
                                                 {{N(1), N(0.1), T("茶"), T("2026-03-05")},
                                                  {N(2), N(-2.5), T("0012"), T("2026-03-06")}}));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestExport::dialogSuggestsTheListAndDate_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("suggested");
    // The suggestion is the caption, an underscore, today's date as yyyyMMdd and .xls.
    QTest::newRow("a screen's caption") << "会员管理"
                                        << "会员管理_%1.xls";
    // The caption is trimmed and each '/', ':' and '?' becomes '_', so the inner space stays and
    // the trailing '?' plus the separator give two underscores before the date.
    QTest::newRow("characters no file name holds") << " 充值/提现: 记录? "
                                                   << "充值_提现_ 记录__%1.xls";
    // An empty caption falls back to a fixed default name.
    QTest::newRow("no caption") << ""
                                << "导出_%1.xls";
}

void TestExport::dialogSuggestsTheListAndDate() {
    QFETCH(QString, caption);
    QFETCH(QString, suggested);
    AppFixture f;
    auto list = std::make_unique<ListScreen>(f.screens.context());
    ListScreen& screen = *list;
    f.screens.add(std::move(list));
    screen.caption = caption;
    screen.rows.load(QStringLiteral("SELECT SexName AS \"性别\" FROM User_Sex"));
    // Nothing is queued in fileAnswers, so the dialog is cancelled and nothing is written.
    ExportToSpreadsheet(f.screens.context(), screen.grdRows); // cancelled: nothing scripted
    QCOMPARE(f.ui.saveDialogs.size(), 1);
    QCOMPARE(f.ui.saveDialogs[0].suggestedPath,
             suggested.arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    QCOMPARE(f.ui.saveDialogs[0].filter, QStringLiteral("Excel 文件 (*.xls)"));
    QVERIFY(f.ui.boxes.isEmpty());
}

void TestExport::fileNames_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("refused"); // the file named in the refusal, or empty
    QTest::addColumn<QString>("written");

    // A file already present under the chosen name, or under the chosen name plus .xls, is
    // refused. Otherwise .xls is added unless the name already ends in it in any letter case:
    // "g.csv" becomes "g.csv.xls".
    QTest::newRow("existing workbook picked") << QStringList{"a.xls"} << "a.xls"
                                              << "a.xls"
                                              << "";
    QTest::newRow("existing file without suffix") << QStringList{"b"} << "b"
                                                  << "b"
                                                  << "";
    QTest::newRow("new name, its workbook exists") << QStringList{"c.xls"} << "c"
                                                   << "c.xls"
                                                   << "";
    QTest::newRow("new name") << QStringList{"other.xls"} << "d"
                              << ""
                              << "d.xls";
    QTest::newRow("new name with the suffix") << QStringList{} << "e.xls"
                                              << ""
                                              << "e.xls";
    QTest::newRow("suffix in capitals") << QStringList{} << "F.XLS"
                                        << ""
                                        << "F.XLS";
    QTest::newRow("another suffix") << QStringList{} << "g.csv"
                                    << ""
                                    << "g.csv.xls";
}

void TestExport::fileNames() {
    QFETCH(QStringList, existing);
    QFETCH(QString, chosen);
    QFETCH(QString, refused);
    QFETCH(QString, written);
    AppFixture f;
    SqlGridModel rows(f.db());
    rows.load(QStringLiteral("SELECT SexName AS \"性别\" FROM User_Sex ORDER BY SexID"));
    QTemporaryDir dir;
    for (const QString& name : existing)
        touch(dir.filePath(name), "before");
    f.ui.fileAnswers.push_back(dir.filePath(chosen));
    ExportToSpreadsheet(f.ui, rows);

    QStringList after = existing;
    if (refused.isEmpty()) {
        QCOMPARE(f.ui.messages(), QStringList{SpreadsheetExport::doneMessage(rows.rowCount())});
        after << written;
        // Checks the first four bytes of the written file, the compound-file header that .xls
        // workbooks start with.
        QVERIFY(contents(dir.filePath(written)).startsWith("\xD0\xCF\x11\xE0"));
    } else {
        QCOMPARE(f.ui.messages(),
                 QStringList{QStringLiteral("文件[") + dir.filePath(refused) + QStringLiteral("]已存在!")});
    }
    // Files that were already there keep their old content, whether the export was refused or
    // wrote a new file.
    for (const QString& name : existing)
        QCOMPARE(contents(dir.filePath(name)), QByteArray("before"));
    after.sort();
    QCOMPARE(entries(dir.path()), after);
}

void TestExport::cancelledDialogWritesNothing() {
    AppFixture f;
    SqlGridModel rows(f.db());
    rows.load(QStringLiteral("SELECT SexName AS \"性别\" FROM User_Sex"));
    // An empty answer stands for a cancelled dialog: no message box appears and no progress is
    // started.
    f.ui.fileAnswers.push_back(QString());
    ExportToSpreadsheet(f.ui, rows);
    QVERIFY(f.ui.boxes.isEmpty());
    QVERIFY(f.ui.progress.isEmpty());
}

void TestExport::cancelledProgressLeavesNoFile() {
    AppFixture f;
    SqlGridModel rows(f.db());
    rows.load(kNumbered, {3000});
    QTemporaryDir dir;
    f.ui.fileAnswers.push_back(dir.filePath(QStringLiteral("cancelled.xls")));
    // Progress is cancelled at 1000 of 3000 rows; it must still be ended, and no file, not even a
    // partial one, may remain.
    f.ui.cancelProgressAt = 1000;
    ExportToSpreadsheet(f.ui, rows);
    QVERIFY(f.ui.boxes.isEmpty());
    QCOMPARE(f.ui.progress.size(), 1);
    QVERIFY(f.ui.progress.first().ended);
    QVERIFY(f.ui.progress.first().values.last() >= 1000);
    QVERIFY(f.ui.progress.first().values.last() < 3000);
    QCOMPARE(entries(dir.path()), QStringList());
}

void TestExport::writeFailureShowsTheReason_data() {
    QTest::addColumn<QString>("folder"); // relative to a temporary folder, or absolute
    QTest::newRow("missing folder") << "missing/deeper";
    // The effective user's owner permission bits do not stop root, so a locked folder would not
    // fail for root and /proc is used instead.
    QTest::newRow("read-only folder") << (geteuid() == 0 ? "/proc" : "locked");
}

void TestExport::writeFailureShowsTheReason() {
    QFETCH(QString, folder);
    AppFixture f;
    SqlGridModel rows(f.db());
    rows.load(QStringLiteral("SELECT SexName AS \"性别\" FROM User_Sex"));
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).absoluteFilePath(folder + QStringLiteral("/sales.xls"));
    if (folder == QLatin1String("locked")) {
        QVERIFY(QDir(dir.path()).mkdir(folder));
        // Read and search but no write, so creating the file inside must fail.
        QVERIFY(QFile::setPermissions(dir.filePath(folder), QFile::ReadOwner | QFile::ExeOwner));
    }
    f.ui.fileAnswers.push_back(target);
    ExportToSpreadsheet(f.ui, rows);
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(f.ui.errors().size(), 1);
    const QString prefix = QStringLiteral("无法写入文件[") + target + QStringLiteral("]：");
    QVERIFY2(f.ui.errors().first().startsWith(prefix), qPrintable(f.ui.errors().first()));
    // Something must follow the prefix: the reason the write failed.
    QVERIFY(f.ui.errors().first().size() > prefix.size()); // the reason
    QVERIFY(!QFile::exists(target));
    if (folder == QLatin1String("locked"))
        QFile::setPermissions(dir.filePath(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestExport::chooserHandsBackTheChoice_data() {
    QTest::addColumn<QString>("button"); // empty: closed without a choice
    QTest::addColumn<int>("choice");     // -1: none
    QTest::newRow("sales") << "btnSale" << int(ExportChooser::Choice::Sales);
    QTest::newRow("sale lines") << "btnSaleDetail" << int(ExportChooser::Choice::SaleLines);
    // Closing the chooser without pressing a button gives no choice, recorded here as -1.
    QTest::newRow("closed") << "" << -1;
}

void TestExport::chooserHandsBackTheChoice() {
    QFETCH(QString, button);
    QFETCH(int, choice);
    AppFixture f;
    auto& chooser = f.screen<TFrmExcelOption>("TFrmExcelOption");
    QCOMPARE(chooser.caption, QStringLiteral("导出Excel"));
    // button is captured by value because the lambda runs later, while chooseExport shows the
    // chooser as a modal screen.
    f.ui.whileModal[QStringLiteral("TFrmExcelOption")] = [button](ScreenModel& m) {
        if (button.isEmpty())
            m.ui().closeScreen(m);
        else
            m.fire(button, ScreenModel::Event::Click);
    };
    const std::optional<ExportChooser::Choice> chosen = chooser.chooseExport();
    QCOMPARE(chosen ? int(*chosen) : -1, choice);
    // The chooser is closed exactly once, whether a button was pressed or it was closed directly.
    QCOMPARE(f.ui.closed, QStringList{QStringLiteral("TFrmExcelOption")});
    QVERIFY(f.ui.boxes.isEmpty()); // the chooser itself exports nothing
}

VTR_TEST_MAIN(TestExport)
#include "tst_export.moc"

// Exporting a full worksheet of a list: 65,535 rows of 13 columns (sale lines: ids, card numbers,
// names, dates, money, counts and notes) from a grid on a database to a .xls file (SQLite, or
// PostgreSQL when VTR_TEST_PGSQL names a server).
// Target: under 1.5 s. BM_WriteWorkbook is the writer alone, from cells already in memory.
#include "BenchDatabase.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"
#include "shop/ExportToSpreadsheet.h"
#include "xls/XlsWorkbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {
// Row count shared by the generated table, the done message the export must report, and the
// writer-only benchmark.
constexpr int kRows = 65535;

// The total is computed as SalePrice * Quantity rather than stored, and ORDER BY LineID fixes the
// row order.
const QString kStatement = QStringLiteral(
    "SELECT LineID AS \"序号\", CardNo AS \"卡号\", UserName AS \"姓名\", SaleDate AS \"销售日期\", "
    "ProName AS \"产品名\", BrandName AS \"品牌\", SortName AS \"类别\", Price AS \"单价\", "
    "SalePrice AS \"折扣价\", Quantity AS \"数量\", SalePrice * Quantity AS \"合计金额\", Points AS "
    "\"积分\", "
    "Note AS \"备注\" FROM BenchLines ORDER BY LineID");

// Shared by both benchmarks, and removed with its files at exit.
QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

Database& database() {
    // Built once on the first call, so the table is created and filled before the first timed
    // export and then reused by every later iteration.
    static Database* db = [] {
        auto* d = new Database(BenchDatabase::config(QStringLiteral("export")));
        d->open();
        d->execFixed(QStringLiteral(
            "CREATE TABLE BenchLines (LineID INTEGER PRIMARY KEY, CardNo TEXT, UserName TEXT, SaleDate TEXT, "
            "ProName TEXT, BrandName TEXT, SortName TEXT, Price NUMERIC, SalePrice NUMERIC, Quantity "
            "INTEGER, "
            "Points INTEGER, Note TEXT)"));
        // The recursive CTE counts i from 1 to the bound kRows and inserts one row per i. For i =
        // 10 the card is 000100010, the day is 20, the quantity 4 and the price 13.7, and the note
        // is set, as on every tenth row.
        d->exec(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO BenchLines SELECT i, '000' || (100000 + i), '会员' || (i % 5000), "
                    "'2026-03-' || (10 + i % 18) || ' 14:07:09', '铁观音' || (i % 300), '品牌' || (i % 20), "
                    "'类别' || (i % 12), round(10 + (i % 997) * 0.37, 2), round(9 + (i % 991) * 0.33, 2), "
                    "1 + i % 7, i % 50, CASE WHEN i % 10 = 0 THEN '少糖，多冰' ELSE '' END FROM n"),
                {kRows});
        return d;
    }();
    return *db;
}

// Answers the save dialog with a file name; records what the export reports.
class BenchUi : public UiPort {
public:
    // Path handed back by chooseSaveFile, so the export writes there without a dialog.
    QString file;
    QString lastMessage;
    void showMessage(const QString& text, const QString&) override { lastMessage = text; }
    // Throws, so a failed export stops the run instead of being timed as a success.
    void showError(const QString& text) override { throw std::runtime_error(text.toStdString()); }
    bool askYesNo(const QString&, const QString&) override { return true; }
    bool askOkCancel(const QString&, const QString&) override { return true; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return file; }
    QString chooseFolder(const QString&) override { return {}; }
    void openUrl(const QString&) override {}
    void showScreen(ScreenModel&, ShowMode) override {}
    void closeScreen(ScreenModel&) override {}
    bool isScreenVisible(const ScreenModel&) const override { return false; }
    void quit(int) override {}
};

// Each iteration deletes the previous file untimed, then times loading a new grid and exporting
// it.
void BM_ExportList_65535x13(benchmark::State& state) {
    BenchDatabase::label(state);
    Database& db = database();
    BenchUi ui;
    ui.file = workDir().filePath(QStringLiteral("list.xls"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(ui.file);
        state.ResumeTiming();
        SqlGridModel grid(db);
        grid.load(kStatement);
        ExportToSpreadsheet(ui, grid);
        // Any message other than the done message for kRows rows means the export did not report
        // all rows.
        if (ui.lastMessage != SpreadsheetExport::doneMessage(kRows))
            throw std::runtime_error("the export did not finish");
    }
    state.counters["bytes"] = static_cast<double>(QFile(ui.file).size());
}

// Tests the writer alone. The cells are built inside the loop, so building their strings is timed
// along with the writing.
void BM_WriteWorkbook_65535x13(benchmark::State& state) {
    QStringList captions;
    for (int c = 0; c < 13; ++c)
        captions << QStringLiteral("列%1").arg(c + 1);
    QList<QString> texts;
    for (int i = 0; i < 5000; ++i)
        texts << QStringLiteral("会员%1").arg(i);
    const QString path = workDir().filePath(QStringLiteral("cells.xls"));
    for (auto _ : state) {
        XlsWorkbook book(captions);
        for (int r = 0; r < kRows; ++r) {
            book.newRow();
            for (int c = 0; c < 13; ++c) {
                // Odd columns get text and even ones numbers. Column 1 holds a card such as
                // 000100005 for r = 5, and the other odd columns cycle through the names. Column 0
                // holds the row index, and the others hold r * 0.37 + c, for example 4.74 for r =
                // 2, c = 4.
                if (c % 2)
                    book.addText(c == 1 ? QStringLiteral("000%1").arg(100000 + r)
                                        : texts[(r + c) % texts.size()]);
                else
                    book.addNumber(c == 0 ? r : r * 0.37 + c);
            }
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !book.write(f))
            throw std::runtime_error("cannot write");
    }
}
} // namespace

BENCHMARK(BM_ExportList_65535x13)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WriteWorkbook_65535x13)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv) {
    // Created before any benchmark runs, and BenchDatabase::finish is called only after all of
    // them have ended.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

// Importing 100,000 members from a CSV file into an empty database (SQLite, or a new schema on the
// PostgreSQL server that VTR_TEST_PGSQL names): the file read, every
// row checked as card creation checks it, and all rows written in one transaction with the
// statement prepared once. Target: under 30 s. BM_CheckMembers is the reading and checking alone.
// BM_ReadMembersWorkbook reads the same members from a .xls workbook (two worksheets) in the child
// process, as an import does, against FreeXL in this process (what the child itself does): the
// difference is the child's cost, the process start and the rows through a pipe.
#include "BenchDatabase.h"
#include "db/Database.h"
#include "shop/ImportFields.h"
#include "shop/MemberImport.h"
#include "xls/SheetFile.h"
#include "xls/XlsSheetReader.h"
#include "xls/XlsWorkbook.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {
constexpr int kMembers = 100000;

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

// The members a shop brings: card, name, sex, birthday, expiry, balances, contact, free fields.
const QString& membersFile() {
    static const QString path = [] {
        const QString file = workDir().filePath(QStringLiteral("members.csv"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the members file");
        const QString expiry = QString::number(QDate::currentDate().year() + 2) + QStringLiteral("-12-31");
        QString text = QStringLiteral("卡号,姓名,性别,出生日期,有效期,锁定,积分,消费金额,储值金额,电话,手机,地址,口味,备注\n");
        for (int i = 0; i < kMembers; ++i) {
            text += QStringLiteral("%1,会员%2,%3,%4-%5-%6,%7,%8,%9,%10.5,%11.25,0571-%12,137%13,杭州市拱墅区湖墅南路%14号,"
                                   "清淡,\"老顾客，喜欢靠窗\"\n")
                        .arg(800000 + i)
                        .arg(i)
                        .arg(i % 2 ? QStringLiteral("男") : QStringLiteral("女"))
                        .arg(1950 + i % 50)
                        .arg(1 + i % 12)
                        .arg(1 + i % 28)
                        .arg(expiry)
                        .arg(i % 50 == 0 ? 1 : 0)
                        .arg(i % 3000)
                        .arg(i % 9000)
                        .arg(i % 700)
                        .arg(10000000 + i)
                        .arg(10000000 + i)
                        .arg(i % 400);
        }
        out.write(text.toUtf8());
        return file;
    }();
    return path;
}

std::unique_ptr<Database> freshDatabase(int run) {
    auto db = std::make_unique<Database>(BenchDatabase::config(QStringLiteral("import%1").arg(run)));
    db->open();
    return db;
}

void BM_ImportMembers(benchmark::State& state) {
    BenchDatabase::label(state);
    const QString& file = membersFile();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Database> db = freshDatabase(run++);
        state.ResumeTiming();
        const SheetFile sheet = SheetFile::read(file);
        const QList<int> columns = ImportFields::match(ImportFields::Kind::Members, sheet.rows.first());
        const ImportOutcome outcome = MemberImport(*db, sheet.rows, columns).run({});
        if (outcome.added != kMembers)
            state.SkipWithError("not every member was imported");
        state.PauseTiming();
        if (db->scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt() != kMembers)
            state.SkipWithError("the members are not in the database");
        db.reset();
        state.ResumeTiming();
    }
    state.counters["members"] = kMembers;
}
BENCHMARK(BM_ImportMembers)->Unit(benchmark::kSecond)->Iterations(2);

void BM_CheckMembers(benchmark::State& state) {
    const QString& file = membersFile();
    std::unique_ptr<Database> db = freshDatabase(1000);
    for (auto _ : state) {
        const SheetFile sheet = SheetFile::read(file);
        const QList<int> columns = ImportFields::match(ImportFields::Kind::Members, sheet.rows.first());
        const ImportCheck check = MemberImport(*db, sheet.rows, columns).check();
        if (check.badRows != 0)
            state.SkipWithError("a row was refused");
    }
}
BENCHMARK(BM_CheckMembers)->Unit(benchmark::kMillisecond)->Iterations(2);

// The members file as a workbook, every cell a text.
const QString& membersWorkbook() {
    static const QString path = [] {
        const SheetFile sheet = SheetFile::read(membersFile());
        XlsWorkbook book(sheet.rows.first());
        for (qsizetype r = 1; r < sheet.rows.size(); ++r) {
            book.newRow();
            for (const QString& cell : sheet.rows.at(r))
                book.addText(cell);
        }
        const QString file = workDir().filePath(QStringLiteral("members.xls"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || !book.write(out))
            throw std::runtime_error("cannot write the members workbook");
        return file;
    }();
    return path;
}

void BM_ReadMembersWorkbook(benchmark::State& state) {
    const QString& file = membersWorkbook();
    const bool child = state.range(0) == 1;
    for (auto _ : state) {
        const QList<QStringList> rows = child ? SheetFile::read(file).rows : XlsSheetReader::read(file).rows;
        if (rows.size() != kMembers + 1)
            state.SkipWithError("not every member was read");
    }
    state.SetLabel(child ? "child process" : "in this process");
}
BENCHMARK(BM_ReadMembersWorkbook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

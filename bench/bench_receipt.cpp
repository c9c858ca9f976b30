// One receipt of a stored sale of ten lines: laid out from the database (BM_BuildReceipt), and laid
// out and written as a PDF file (BM_ReceiptToPdf), on 58 and 80 mm paper. Target: under 50 ms for
// a receipt to PDF. On PostgreSQL when VTR_TEST_PGSQL names a server.
#include "BenchDatabase.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "receipt/PdfReceiptOutput.h"
#include "receipt/ReceiptBuilder.h"
#include "screen/LoginState.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// One stored sale of ten lines for one member, built once on first use and shared by every receipt
// benchmark.
struct Sample {
    Database db;
    LoginState state;
    qint64 saleId = 0;

    Sample() : db(BenchDatabase::config(QStringLiteral("receipt"))) {
        db.open();
        db.exec(QStringLiteral(
            "INSERT INTO User_Info (User_Card, User_Name, User_Num) VALUES ('A001', '张三', 1234)"));
        // The highest User_ID is taken as the member just inserted.
        const qint64 member = db.scalar(QStringLiteral("SELECT max(User_ID) FROM User_Info")).toLongLong();
        // Sale header for that member, stamped with the current time.
        db.exec(QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, PriceAll, JiFenAll, NumAll, SaleDate) "
                               "VALUES (?, 1, 0, 88, 10, ?)"),
                {member, DateText::now()});
        saleId = db.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toLongLong();
        // Ten lines: sort ids cycle from 1 to 3, odd lines carry a note, every price is 12.5, and
        // quantities cycle from 1 to 4.
        for (int i = 0; i < 10; ++i) {
            db.exec(
                QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, ProSortID, ProName, OrderOther, "
                               "ProSalePrice, ProShuliang) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {saleId, member, 1 + i % 3, QStringLiteral("铁观音 %1").arg(i),
                 i % 2 ? QStringLiteral("少冰") : QString(), QStringLiteral("12.5"), 1 + i % 4});
        }
        // Login state passed to every build: operator 1 and two texts.
        state.MyAdminID = QStringLiteral("1");
        state.Biaoti = QStringLiteral("Vantrel茶楼");
        state.piaowei1 = QStringLiteral("谢谢惠顾，欢迎再次光临！");
    }

    // Fixed inputs and the current time; paper is the width in millimetres, 58 or 80 here.
    Receipt build(int paper) {
        const ReceiptInputs inputs{QStringLiteral("A001"), QStringLiteral("312.50"), QStringLiteral("300"),
                                   QStringLiteral("12.5"), QStringLiteral("0")};
        return ReceiptBuilder::build(db, state, ReceiptKind::Consumption, paper, saleId, inputs,
                                     QDateTime::currentDateTime());
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

void BM_BuildReceipt(benchmark::State& state) {
    BenchDatabase::label(state);
    const int paper = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(sample().build(paper));
}

// Each iteration builds the receipt again and prints it, so both layout and PDF writing are timed.
// The files go to a temporary directory that is removed when the benchmark returns.
void BM_ReceiptToPdf(benchmark::State& state) {
    BenchDatabase::label(state);
    const int paper = int(state.range(0));
    QTemporaryDir out;
    PdfReceiptOutput pdf(out.path());
    for (auto _ : state)
        pdf.print(sample().build(paper));
}
} // namespace

// Each benchmark runs once per paper width.
BENCHMARK(BM_BuildReceipt)->Arg(58)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptToPdf)->Arg(58)->Arg(80)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    // Uses the offscreen platform unless one is already set, so the run needs no display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

// Sales statistics on a shop's file after years of use: 100,000 members, 1,000,000 sale lines and
// 200,000 recharges over five years. Target: the statistics of a year ("统计": every total and the
// first rows of both lists) under 200 ms, and at most twice the bare aggregate statements of the
// same totals run by hand.
// On PostgreSQL when VTR_TEST_PGSQL names a server.
#include "BenchDatabase.h"
#include "LargeDatabase.h"
#include "QuietUi.h"
#include "app/AppScreens.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "receipt/NoReceiptOutput.h"
#include "reports/TFTongji.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// One instance, built on first use, holds the generated database, a login state filled in by hand,
// the quiet UI, the screens and the statistics screen shown as modal. All three statistics
// benchmarks drive that same screen and connection.
struct Till {
    DbConfig config;
    std::unique_ptr<Database> db;
    LoginState state;
    QuietUi ui;
    std::unique_ptr<AppScreens> screens;
    NoReceiptOutput receipts; // the statistics print nothing here
    std::unique_ptr<TFTongji> stats;
    QString from; // a year ending a year ago
    QString to;

    static Till& instance() {
        static Till till;
        return till;
    }

private:
    // The first benchmark to run pays for generating the data here, before its timed loop starts.
    // The login fields are set before the screens are made from the state.
    Till() {
        config = BenchDatabase::config(QStringLiteral("statistics"));
        db = std::make_unique<Database>(config);
        db->open();
        LargeDatabase::addMembers(*db, 100000);
        LargeDatabase::addSales(*db, BenchDatabase::lines(), BenchDatabase::scaled(200000));
        state.MyAdminID = QStringLiteral("1");
        state.MyAdminName = QStringLiteral("admin");
        state.MyAdminGroup = QStringLiteral("99");
        state.MyDianMianID = QStringLiteral("0");
        // DbKind is 2 on a server and 1 on a file.
        state.DbKind = db->isServer() ? 2 : 1;
        state.FFloatNum = -2;
        screens = std::make_unique<AppScreens>(*db, state, ui);
        stats = std::make_unique<TFTongji>(screens->context(), receipts);
        ui.showScreen(*stats, ShowMode::Modal);
        // The period runs from the day two years back to the day before one year back, both days
        // included, which makes one year.
        const QDate today = QDate::currentDate();
        from = DateText::formatDate(today.addYears(-2));
        to = DateText::formatDate(today.addYears(-1).addDays(-1));
        stats->dtpFrom.text = from;
        stats->dtpTo.text = to;
    }
};

// The sales or recharges choice is clicked once, before timing. Each round clicks the count button
// and then reads the first cell of the list grid, and for sales also of the lines grid, so each
// round includes fetching what the grids show first.
void statisticsOfAYear(benchmark::State& st, bool recharges) {
    BenchDatabase::label(st);
    Till& till = Till::instance();
    TFTongji& s = *till.stats;
    s.fire(recharges ? QStringLiteral("rbAddQuery") : QStringLiteral("rbSaleQuery"),
           ScreenModel::Event::Click);
    for (auto _ : st) {
        s.fire(QStringLiteral("btnCount"), ScreenModel::Event::Click);
        // what the grids show first
        benchmark::DoNotOptimize(s.list().data(s.list().index(0, 0)));
        if (!recharges)
            benchmark::DoNotOptimize(s.lines().data(s.lines().index(0, 0)));
    }
    // lastMessage is never cleared here, so a message shown in any round, or before the run, marks
    // the whole run as failed.
    if (!till.ui.lastMessage.isEmpty())
        st.SkipWithError(qPrintable(till.ui.lastMessage));
    // The counters come from the labels as they stand after the last round. Text that is not a
    // number gives 0.
    st.counters["items"] = s.lbl_TotalSaleCount.text.toDouble();
    st.counters["amount"] = s.lbl_TotalSaleMoney.text.toDouble();
    st.counters["recharged"] = s.lbl_TotalAddCardMoney.text.toDouble();
}

void BM_StatisticsYear_Sales(benchmark::State& st) {
    statisticsOfAYear(st, false);
}

void BM_StatisticsYear_Recharges(benchmark::State& st) {
    statisticsOfAYear(st, true);
}

// The same totals as plain sums, one statement each, straight on the tables.
void BM_StatisticsYear_BareAggregates(benchmark::State& st) {
    BenchDatabase::label(st);
    Till& till = Till::instance();
    Database& db = *till.db;
    // The bounds are half open: from midnight of the first day up to midnight of the day after the
    // last. With "<", every sale on the last day still counts, matching the screen's inclusive
    // dates.
    const QVariantList period{till.from + QStringLiteral(" 00:00:00"),
                              DateText::formatDate(QDate::fromString(till.to, Qt::ISODate).addDays(1)) +
                                  QStringLiteral(" 00:00:00")};
    const QString lines = QStringLiteral(" FROM S_SaleDetail d INNER JOIN S_Sale s ON d.SaleID = s.SaleID "
                                         "WHERE s.SaleDate >= ? AND s.SaleDate < ?");
    const QString sales = QStringLiteral(" FROM S_Sale s WHERE s.SaleDate >= ? AND s.SaleDate < ?");
    // There are seven statements, each run on its own. The stored-value sum has no placeholder and
    // covers all members.
    const QStringList statements{QStringLiteral("SELECT sum(d.ProSalePrice * abs(d.ProShuliang))") + lines,
                                 QStringLiteral("SELECT sum(d.ProShuliang)") + lines,
                                 QStringLiteral("SELECT sum(s.FCashAll)") + sales,
                                 QStringLiteral("SELECT sum(s.FCardAll)") + sales,
                                 QStringLiteral("SELECT sum(User_ChuZhi) FROM User_Info"),
                                 QStringLiteral("SELECT sum(d.ProSalePrice * abs(d.ProShuliang))") + lines +
                                     QStringLiteral(" AND d.ProShuliang < 0"),
                                 QStringLiteral("SELECT sum(s.JiFenAll)") + sales};
    double items = 0;
    for (auto _ : st) {
        for (const QString& sql : statements) {
            // Statements without '?' are run with no values bound. The others get both bounds of
            // the period.
            const bool all = !sql.contains(QLatin1Char('?'));
            const QVariant v = db.scalar(sql, all ? QVariantList() : period);
            benchmark::DoNotOptimize(v);
            // Only the second statement contains this exact text, since the others use
            // abs(d.ProShuliang). So items ends as that statement's quantity sum from the last
            // round.
            if (sql.contains(QStringLiteral("sum(d.ProShuliang)")))
                items = v.toDouble();
        }
    }
    st.counters["items"] = items;
}
} // namespace

BENCHMARK(BM_StatisticsYear_Sales)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StatisticsYear_BareAggregates)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StatisticsYear_Recharges)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

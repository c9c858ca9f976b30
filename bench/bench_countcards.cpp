// Count cards on a shop's file after years of use: 100,000 members, each with a count-card record,
// and 1,000,000 rows in each history (top-ups, consumptions). Targets: one consumption ("确认消费",
// its look-ups, checks and the committed transaction) under 20 ms; the statistics of a year
// ("统计", totals and the first rows of the list) under 200 ms.
#include "LargeDatabase.h"
#include "QuietUi.h"
#include "app/AppScreens.h"
#include "base/DateText.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmCountCardSale.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
struct Till {
    DbConfig config;
    std::unique_ptr<Database> db;
    LoginState state;
    QuietUi ui;
    std::unique_ptr<AppScreens> screens;

    static Till& instance() {
        static Till till;
        return till;
    }

private:
    Till() {
        static QTemporaryDir dir;
        config.filePath = dir.filePath(QStringLiteral("countcards.dll"));
        db = std::make_unique<Database>(config);
        db->open();
        if (db->scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt() == 0) {
            LargeDatabase::addMembers(*db, 100000);
            LargeDatabase::addCountCards(*db, 1000000);
        }
        state.MyAdminID = QStringLiteral("1");
        state.MyAdminName = QStringLiteral("admin");
        state.MyAdminGroup = QStringLiteral("99");
        state.MyDianMianID = QStringLiteral("0");
        state.DbKind = db->isServer() ? 2 : 1;
        screens = std::make_unique<AppScreens>(*db, state, ui);
    }
};

void BM_CountCardConsumption(benchmark::State& st) {
    Till& till = Till::instance();
    auto& sale = static_cast<TFrmCountCardSale&>(*till.screens->find(QStringLiteral("TFrmCountCardSale")));
    till.ui.showScreen(sale, ShowMode::Modeless);
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        const int member = 1000 + (i++ * 7919) % 90000;
        sale.edtUserCard.text = QStringLiteral("%1").arg(100000 + member, 8, 10, QLatin1Char('0'));
        sale.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
        sale.edtServiceCard.text = QStringLiteral("S%1").arg(member % 20 + 1, 2, 10, QLatin1Char('0'));
        sale.fire(QStringLiteral("btnScan"), ScreenModel::Event::Click);
        sale.edtSaleCount.text = QStringLiteral("1");
        sale.cbSalePerson.itemIndex = 0;
        sale.cbStore.itemIndex = 0;
        const QString before = sale.edtEnabledCount.text;
        st.ResumeTiming();
        sale.fire(QStringLiteral("btnSale"), ScreenModel::Event::Click);
        st.PauseTiming();
        if (before.toInt() < 1 || !till.ui.lastMessage.isEmpty())
            st.SkipWithError(qPrintable(QStringLiteral("no consumption: ") + till.ui.lastMessage));
        st.ResumeTiming();
    }
}

void statisticsOfAYear(benchmark::State& st, bool topUps) {
    Till& till = Till::instance();
    auto& stats =
        static_cast<TFrmCardCountStatics&>(*till.screens->find(QStringLiteral("TFrmCardCountStatics")));
    till.ui.showScreen(stats, ShowMode::Modeless);
    const QDate today = QDate::currentDate();
    stats.BeginDate.text = DateText::formatDate(today.addYears(-2));
    stats.EndDate.text = DateText::formatDate(today.addYears(-1).addDays(-1));
    stats.rbAddCardCount.checked = topUps;
    stats.rbCardSaleCount.checked = !topUps;
    for (auto _ : st) {
        stats.fire(QStringLiteral("btnStatics"), ScreenModel::Event::Click);
        benchmark::DoNotOptimize(stats.list().rowCount());
    }
    st.counters["uses"] =
        (topUps ? stats.lblTotalAddCardCount.text : stats.lblTotalSaleCount.text).toDouble();
}

void BM_CountCardStatisticsYear_TopUps(benchmark::State& st) {
    statisticsOfAYear(st, true);
}

void BM_CountCardStatisticsYear_Consumptions(benchmark::State& st) {
    statisticsOfAYear(st, false);
}
} // namespace

BENCHMARK(BM_CountCardConsumption)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CountCardStatisticsYear_TopUps)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CountCardStatisticsYear_Consumptions)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

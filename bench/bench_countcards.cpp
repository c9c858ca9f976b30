// Count cards on a shop's file after years of use: 100,000 members, each with a count-card record,
// and 1,000,000 rows in each history (top-ups, consumptions; VTR_BENCH_LINES for another size).
// Targets: one consumption ("确认消费", its look-ups, checks and the committed transaction) under
// 20 ms and at most 1.5 times a bare transaction writing the same rows (both in the same run,
// alternately, their ratio as "ratio"); the statistics of a year ("统计", totals and the first
// rows of the list) under 200 ms. On PostgreSQL when VTR_TEST_PGSQL names a server.
#include "BenchDatabase.h"
#include "LargeDatabase.h"
#include "QuietUi.h"
#include "app/AppScreens.h"
#include "base/DateText.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmCountCardSale.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/ShiftJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {
struct Till {
    DbConfig config;
    std::unique_ptr<Database> db;
    LoginState state;
    QuietUi ui;
    std::unique_ptr<AppScreens> screens;
    qint64 shift = 0;

    static Till& instance() {
        static Till till;
        return till;
    }

private:
    Till() {
        config = BenchDatabase::config(QStringLiteral("countcards"));
        db = std::make_unique<Database>(config);
        db->open();
        if (db->scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt() == 0) {
            LargeDatabase::addMembers(*db, 100000);
            LargeDatabase::addCountCards(*db, BenchDatabase::lines());
        }
        state.MyAdminID = QStringLiteral("1");
        state.MyAdminName = QStringLiteral("admin");
        state.MyAdminGroup = QStringLiteral("99");
        state.MyDianMianID = QStringLiteral("0");
        state.DbKind = db->isServer() ? 2 : 1;
        screens = std::make_unique<AppScreens>(*db, state, ui);
        Transaction tx(*db);
        shift = ShiftJournal::openShift(*db, 1); // the shift both sides write their entries into
        tx.commit();
    }
};

// The rows of a consumption written by hand in one transaction, with nothing read or checked:
// the record's uses, the bill number, the history, the shift's entry and the consumption.
void bareConsumption(Database& db, qint64 shift, int member, int service) {
    Transaction tx(db);
    db.scalar(
        QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount - 1 "
                       "WHERE FUserID = ? AND FServiceID = ? AND FEnabledCount >= 1 RETURNING FEnabledCount"),
        {member, service});
    const QString bill = BillCounter::plain(
        QDate::currentDate(),
        db.scalar(QStringLiteral("UPDATE BillCounter SET LastValue = LastValue + 1 WHERE Series = ? "
                                 "RETURNING LastValue"),
                  {QStringLiteral("TblCardCountSale")})
            .toLongLong());
    const QVariantList values{bill, member, service, 1, 1, 1, 1, DateText::now(), QString()};
    const QVariant history =
        db.scalar(QStringLiteral("INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, "
                                 "FDaogouID, FStoreID, FAdminID, FDate, FMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                 "RETURNING FID"),
                  values);
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, 5, ?, 0, 0, 1)"),
            {shift, history});
    db.exec(QStringLiteral("INSERT INTO TblCardCountSale (FBillNo, FUserID, FServiceID, FCount, FDaogouID, "
                           "FStoreID, FAdminID, FDate, FMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    tx.commit();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CountCardConsumption(benchmark::State& st) {
    using Clock = std::chrono::steady_clock;
    Till& till = Till::instance();
    BenchDatabase::label(st);
    auto& sale = static_cast<TFrmCountCardSale&>(*till.screens->find(QStringLiteral("TFrmCountCardSale")));
    till.ui.showScreen(sale, ShowMode::Modeless);
    std::vector<double> screenMs;
    std::vector<double> bareMs;
    int i = 0;
    for (auto _ : st) {
        const int member = 1000 + (i * 7919) % 90000;
        const int bareMember = 1000 + (i * 7919 + 1) % 90000;
        const auto screenArm = [&] {
            sale.edtUserCard.text = QStringLiteral("%1").arg(100000 + member, 8, 10, QLatin1Char('0'));
            sale.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
            sale.edtServiceCard.text = QStringLiteral("S%1").arg(member % 20 + 1, 2, 10, QLatin1Char('0'));
            sale.fire(QStringLiteral("btnScan"), ScreenModel::Event::Click);
            sale.edtSaleCount.text = QStringLiteral("1");
            sale.cbSalePerson.itemIndex = 0;
            sale.cbStore.itemIndex = 0;
            const QString before = sale.edtEnabledCount.text;
            const auto t0 = Clock::now();
            sale.fire(QStringLiteral("btnSale"), ScreenModel::Event::Click);
            const auto t1 = Clock::now();
            if (before.toInt() < 1 || !till.ui.lastMessage.isEmpty())
                st.SkipWithError(qPrintable(QStringLiteral("no consumption: ") + till.ui.lastMessage));
            return std::chrono::duration<double, std::milli>(t1 - t0).count();
        };
        const auto bareArm = [&] {
            // the service item of member m is the generator's: the first item + m % 20
            const int service =
                till.db->scalar(QStringLiteral("SELECT min(FID) FROM TblServiceInfo")).toInt() +
                bareMember % 20;
            const auto t0 = Clock::now();
            bareConsumption(*till.db, till.shift, bareMember, service);
            const auto t1 = Clock::now();
            return std::chrono::duration<double, std::milli>(t1 - t0).count();
        };
        double s = 0;
        double b = 0;
        if (i % 2) {
            b = bareArm();
            s = screenArm();
        } else {
            s = screenArm();
            b = bareArm();
        }
        screenMs.push_back(s);
        bareMs.push_back(b);
        st.SetIterationTime(s / 1000.0);
        ++i;
    }
    double screenSum = 0;
    double bareSum = 0;
    for (size_t k = 0; k < screenMs.size(); ++k) {
        screenSum += screenMs[k];
        bareSum += bareMs[k];
    }
    const double n = double(std::max<size_t>(screenMs.size(), 1));
    st.counters["screen_ms"] = screenSum / n;
    st.counters["bare_ms"] = bareSum / n;
    st.counters["ratio"] = bareSum > 0 ? screenSum / bareSum : 0;
    st.counters["ratio_median"] = median(bareMs) > 0 ? median(screenMs) / median(bareMs) : 0;
}

void statisticsOfAYear(benchmark::State& st, bool topUps) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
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

BENCHMARK(BM_CountCardConsumption)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_CountCardStatisticsYear_TopUps)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CountCardStatisticsYear_Consumptions)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

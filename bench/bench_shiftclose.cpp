// Closing a shift on a shop's file after years of use: 1,000,000 sale lines (VTR_BENCH_LINES for
// another size), and a shift of 2,000 sales. Target: the close (its figures from the shift's
// entries, stored in one committed transaction) at most 1.5 times the bare aggregate statement over
// the same sales (the shift's operator and time window in S_Sale), both measured in the same run,
// the ratio reported as "ratio". Beside it "tx_ratio": the close against the bare aggregate and the
// bare write of its figures, committed, which is what any close must at least do.
// On PostgreSQL when VTR_TEST_PGSQL names a server.
#include "BenchDatabase.h"
#include "LargeDatabase.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"
#include "shop/ShiftService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr qint64 kAdmin = 1;
constexpr int kShiftSales = 2000;

struct Shop {
    DbConfig config;
    std::unique_ptr<Database> db;
    qint64 shiftId = 0;
    QString opened;

    static Shop& instance() {
        static Shop shop;
        return shop;
    }

private:
    Shop() {
        config = BenchDatabase::config(QStringLiteral("shiftclose"));
        db = std::make_unique<Database>(config);
        db->open();
        LargeDatabase::addMembers(*db, 10000);
        LargeDatabase::addSales(*db, BenchDatabase::lines(), 0);
        // today's shift: 2,000 sales of the operator, cash, card and split, each with its entry as
        // the sale service writes it
        opened = DateText::now();
        Transaction tx(*db);
        shiftId = ShiftJournal::openShift(*db, kAdmin);
        for (int i = 0; i < kShiftSales; ++i) {
            const Money cash = Money::fromRaw(qint64(i % 7) * 12500);
            const Money card = Money::fromRaw(qint64(i % 3) * 10000);
            const qint64 saleId =
                db->scalar(QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, SaleDate, "
                                          "FCashAll, FCardAll) VALUES (?, ?, 1, ?, ?, ?, ?) RETURNING SaleID"),
                           {1 + i % 10000, kAdmin, (cash + card).toVariant(), DateText::now(), cash.toVariant(),
                            card.toVariant()})
                    .toLongLong();
            ShiftJournal::record(*db, kAdmin, {ShiftJournal::Kind::Sale, saleId, cash, card});
        }
        tx.commit();
    }
};

// The least a close can do: the aggregate over the shift's sales and one row of figures written,
// committed. The counted cash differs each round: SQLite writes and syncs nothing for an update
// that changes no value, which would make the bare side a read.
void bareClose(Database& db, const Shop& shop, int round) {
    Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT count(*), sum(CAST(round(FCashAll * 10000) AS BIGINT)), "
                                         "sum(CAST(round(FCardAll * 10000) AS BIGINT)) FROM S_Sale "
                                         "WHERE SaleDate >= ? AND AdminID = ?"),
                          {shop.opened, kAdmin});
    q.next();
    const QVariantList figures{q.value(0), Money::fromRaw(q.value(1).toLongLong()).toVariant(),
                               Money::fromRaw(q.value(2).toLongLong()).toVariant(), shop.shiftId};
    q.finish();
    db.exec(QStringLiteral("UPDATE TillShift SET FSaleCount = ?, FSaleCash = ?, FSaleCard = ?, FCountedCash = ? "
                           "WHERE ShiftID = ?"),
            {figures[0], figures[1], figures[2], round, figures[3]});
    tx.commit();
}

void BM_ShiftCloseVsBareAggregate(benchmark::State& st) {
    Shop& shop = Shop::instance();
    Database& db = *shop.db;
    double close = 0;
    double bare = 0;
    double bareTx = 0;
    int rounds = 0;
    for (auto _ : st) {
        QElapsedTimer timer;
        timer.start();
        const ShiftService::CloseResult r = ShiftService::close(db, kAdmin, Money::fromYuan(100));
        const double c = timer.nsecsElapsed() / 1e9;
        if (r.refusal != ShiftService::Refusal::None || r.figures.saleCount != kShiftSales) {
            st.SkipWithError("the shift did not close with its sales");
            break;
        }
        timer.restart();
        QSqlQuery q = db.exec(QStringLiteral("SELECT count(*), sum(CAST(round(FCashAll * 10000) AS BIGINT)), "
                                             "sum(CAST(round(FCardAll * 10000) AS BIGINT)) FROM S_Sale "
                                             "WHERE SaleDate >= ? AND AdminID = ?"),
                              {shop.opened, kAdmin});
        q.next();
        benchmark::DoNotOptimize(q.value(1));
        const double b = timer.nsecsElapsed() / 1e9;
        q.finish();
        timer.restart();
        bareClose(db, shop, ++rounds);
        bareTx += timer.nsecsElapsed() / 1e9;
        close += c;
        bare += b;
        st.SetIterationTime(c);
        // the same shift again for the next round (a closed shift never reopens in the program)
        db.exec(QStringLiteral("UPDATE TillShift SET FCloseDate = NULL WHERE ShiftID = ?"), {r.figures.shiftId});
    }
    st.counters["bare_ms"] = benchmark::Counter(bare * 1e3 / double(st.iterations()));
    st.counters["ratio"] = benchmark::Counter(bare > 0 ? close / bare : 0);
    st.counters["bare_tx_ms"] = benchmark::Counter(bareTx * 1e3 / double(st.iterations()));
    st.counters["tx_ratio"] = benchmark::Counter(bareTx > 0 ? close / bareTx : 0);
    BenchDatabase::label(st);
}
} // namespace

BENCHMARK(BM_ShiftCloseVsBareAggregate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

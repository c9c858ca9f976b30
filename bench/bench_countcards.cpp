// Count cards on a shop's file after years of use: 100,000 members, each with a count-card record,
// and 1,000,000 rows in each history (top-ups, consumptions; VTR_BENCH_LINES for another size).
// Targets: a consumption ("确认消费", its look-ups, checks and the committed transaction) under
// 20 ms; a consumption, a top-up ("确定") and the return of a consumption ("退次") each at most 1.5
// times a bare transaction writing the same rows, followed by the bare reads of what the screen
// shows again (both in the same run, alternately, their ratio as "ratio"); the statistics of a year ("统计", totals and the first rows of the list) under
// 200 ms. On PostgreSQL when VTR_TEST_PGSQL names a server.
#include "BenchDatabase.h"
#include "LargeDatabase.h"
#include "PairedArms.h"
#include "QuietUi.h"
#include "app/AppScreens.h"
#include "base/DateText.h"
#include "countcards/ConsumptionStore.h"
#include "countcards/CountCardStore.h"
#include "countcards/TFrmAddCardCount.h"
#include "countcards/TFrmCardCountReturn.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmCountCardSale.h"
#include "countcards/TopUpHistoryStore.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/ShiftJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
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
    qint64 shift = 0;
    int firstService = 0;

    static Till& instance() {
        static Till till;
        return till;
    }
    // a screen of the build, shown
    template <class T> T& screen(const char* name) {
        auto& s = static_cast<T&>(*screens->find(QLatin1String(name)));
        ui.showScreen(s, ShowMode::Modeless);
        return s;
    }
    // the service item of member m, as the generator gave it
    int serviceOf(int member) const { return firstService + member % 20; }
    int usesLoaded(int member) const {
        return db->scalar(QStringLiteral("SELECT FCount FROM TblAddCardCount WHERE FUserID = ?"), {member}).toInt();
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
        firstService = db->scalar(QStringLiteral("SELECT min(FID) FROM TblServiceInfo")).toInt();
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

QString cardOf(int member) {
    return QStringLiteral("%1").arg(100000 + member, 8, 10, QLatin1Char('0'));
}

// Two grids for what the bare arms show again, as the screens do.
struct BareGrids {
    SqlGridModel first;
    SqlGridModel second;
    explicit BareGrids(Database& db) : first(db), second(db) {}
};

// A top-up of one use paid in cash, by hand: the member's money, the record's uses, the history
// and the shift's entry; then, as the screen shows the result, the member's records and top-ups
// loaded into grids.
void bareTopUp(Database& db, qint64 shift, int member, int service, BareGrids& shown) {
    const QVariant amount = QStringLiteral("30.5");
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE User_Info SET User_MoneyAll = round(User_MoneyAll + ?, 4), "
                           "User_CardCountMoney = round(User_CardCountMoney + ?, 4) WHERE User_ID = ?"),
            {amount, amount, member});
    const int after = db.scalar(QStringLiteral("UPDATE TblAddCardCount SET FCount = FCount + 1, "
                                               "FEnabledCount = FEnabledCount + 1, FDate = ? "
                                               "WHERE FUserID = ? AND FServiceID = ? RETURNING FEnabledCount"),
                                {DateText::now(), member, service})
                          .toInt();
    const QVariant history = db.scalar(
        QStringLiteral("INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount, FAdminID, "
                       "FDaoGouID, FStoreID, FPayMoney, FScore, FBeforeCount, FAfterCount, FDate, FMemo) "
                       "VALUES (?, ?, 1, 1, 1, 1, ?, 0, ?, ?, ?, '') RETURNING FID"),
        {member, service, amount, after - 1, after, DateText::now()});
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, 4, ?, ?, 0, 0)"),
            {shift, history, amount});
    tx.commit();
    CountCardStore(db).listFor(shown.first, member);
    TopUpHistoryStore(db).listFor(shown.second, member);
    benchmark::DoNotOptimize(shown.first.rowCount() + shown.second.rowCount());
}

// The return of a consumption's uses, by hand: the consumption lowered, the history, the shift's
// entry, the record's uses and the return row; then, as the screen shows the result, the member
// read again and the member's consumptions and their lines loaded into grids.
void bareReturn(Database& db, qint64 shift, const QString& bill, BareGrids& shown) {
    Transaction tx(db);
    QSqlQuery sale = db.exec(QStringLiteral("UPDATE TblCardCountSale SET FCount = 0 WHERE FBillNo = ? "
                                            "AND FCount > 0 RETURNING FUserID, FServiceID"),
                             {bill});
    sale.next();
    const QVariant member = sale.value(0);
    const QVariant service = sale.value(1);
    const int count = 1; // every generated consumption took one use
    sale.finish();
    const QString stamp = DateText::now();
    const QVariant history =
        db.scalar(QStringLiteral("INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, "
                                 "FDaogouID, FStoreID, FDate, FAdminID, FScore, FMemo) "
                                 "VALUES (?, ?, ?, ?, 1, 1, ?, 1, 0, '退货') RETURNING FID"),
                  {bill, member, service, -count, stamp});
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, 6, ?, 0, 0, ?)"),
            {shift, history, -count});
    db.exec(QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount + ? "
                           "WHERE FUserID = ? AND FServiceID = ?"),
            {count, member, service});
    db.exec(QStringLiteral("INSERT INTO TblCardCountReturn (FBillNo, FUserID, FAdminID, FStoreID, "
                           "FServiceID, FDate, FCount, FMemo) VALUES (?, ?, 1, 1, ?, ?, ?, '退货')"),
            {bill, member, service, stamp, -count});
    tx.commit();
    QSqlQuery read = db.exec(QStringLiteral("SELECT * FROM User_Info WHERE User_ID = ?"), {member});
    read.next();
    read.finish();
    ConsumptionStore(db).listSalesFor(shown.first, member.toLongLong());
    ConsumptionStore(db).listLinesFor(shown.second, member.toLongLong());
    benchmark::DoNotOptimize(shown.first.rowCount() + shown.second.rowCount());
}

void BM_CountCardConsumption(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    auto& sale = till.screen<TFrmCountCardSale>("TFrmCountCardSale");
    PairedArms::run(
        st,
        [&](int i) {
            const int member = 1000 + (i * 7919) % 90000;
            sale.edtUserCard.text = cardOf(member);
            sale.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
            sale.edtServiceCard.text = QStringLiteral("S%1").arg(member % 20 + 1, 2, 10, QLatin1Char('0'));
            sale.fire(QStringLiteral("btnScan"), ScreenModel::Event::Click);
            sale.edtSaleCount.text = QStringLiteral("1");
            sale.cbSalePerson.itemIndex = 0;
            sale.cbStore.itemIndex = 0;
            const QString before = sale.edtEnabledCount.text;
            till.ui.lastMessage.clear();
            const PairedArms::Stopwatch timed;
            sale.fire(QStringLiteral("btnSale"), ScreenModel::Event::Click);
            const double ms = timed.ms();
            if (before.toInt() < 1 || !till.ui.lastMessage.isEmpty())
                st.SkipWithError(qPrintable(QStringLiteral("no consumption: ") + till.ui.lastMessage));
            return ms;
        },
        [&](int i) {
            const int member = 1000 + (i * 7919 + 1) % 90000;
            const int service = till.serviceOf(member);
            const PairedArms::Stopwatch timed;
            bareConsumption(*till.db, till.shift, member, service);
            return timed.ms();
        });
}

// A top-up of one use paid in cash ("确定" with the card shown and the item chosen), with the
// member's records and history shown again.
void BM_CountCardTopUp(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    auto& topUp = till.screen<TFrmAddCardCount>("TFrmAddCardCount");
    BareGrids shown(*till.db);
    PairedArms::run(
        st,
        [&](int i) {
            const int member = 1000 + (i * 6007) % 90000;
            topUp.edtUserCard.text = cardOf(member);
            topUp.fire(QStringLiteral("btnScan"), ScreenModel::Event::Click);
            topUp.cbServiceName.itemIndex =
                int(topUp.cbServiceName.items.indexOf(QStringLiteral("服务项目%1").arg(member % 20 + 1)));
            topUp.edtAddCount.text = QStringLiteral("1");
            topUp.edtPayMoney.text = QStringLiteral("30.5");
            topUp.edtScore.text = QStringLiteral("0");
            till.ui.lastMessage.clear();
            const int before = till.usesLoaded(member);
            const PairedArms::Stopwatch timed;
            topUp.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
            const double ms = timed.ms();
            if (!till.ui.lastMessage.isEmpty() || till.usesLoaded(member) != before + 1)
                st.SkipWithError(qPrintable(QStringLiteral("no top-up: ") + till.ui.lastMessage));
            return ms;
        },
        [&](int i) {
            const int member = 1000 + (i * 6007 + 1) % 90000;
            const int service = till.serviceOf(member);
            const PairedArms::Stopwatch timed;
            bareTopUp(*till.db, till.shift, member, service, shown);
            return timed.ms();
        });
}

// The return of a consumption ("退次", confirmed), with the member's consumptions shown again.
void BM_CountCardReturn(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    till.ui.confirm = true;
    auto& giveBack = till.screen<TFrmCardCountReturn>("TFrmCardCountReturn");
    BareGrids shown(*till.db);
    PairedArms::run(
        st,
        [&](int i) {
            const int member = 1000 + (i * 4001) % 90000;
            giveBack.cbSelectUser.itemIndex = 0;
            giveBack.edtUserInfo.text = cardOf(member);
            giveBack.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
            giveBack.grdConsumptionLines.currentRow = 0;
            giveBack.cbDaoGou.itemIndex = 0;
            giveBack.cbStore.itemIndex = 0;
            till.ui.lastMessage.clear();
            const PairedArms::Stopwatch timed;
            giveBack.fire(QStringLiteral("btnReturn"), ScreenModel::Event::Click);
            const double ms = timed.ms();
            if (till.ui.lastMessage != QStringLiteral("退次操作成功!"))
                st.SkipWithError(qPrintable(QStringLiteral("no return: ") + till.ui.lastMessage));
            return ms;
        },
        [&](int i) {
            const int member = 1000 + (i * 4001 + 1) % 90000;
            const QString bill = till.db
                                     ->scalar(QStringLiteral("SELECT min(FBillNo) FROM TblCardCountSale "
                                                             "WHERE FUserID = ? AND FCount > 0"),
                                              {member})
                                     .toString();
            const PairedArms::Stopwatch timed;
            bareReturn(*till.db, till.shift, bill, shown);
            return timed.ms();
        });
    till.ui.confirm = false;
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
BENCHMARK(BM_CountCardTopUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_CountCardReturn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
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

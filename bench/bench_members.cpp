// The member screens on a file of 100,000 members (a recharge and a sale for every tenth, a
// redemption for every tenth). Targets: the card lookup of the recharge (" 刷 卡") and of the
// points redemption (" 会  员 ", card passwords off), each with its grid of the member's bills,
// under 5 ms; a recharge ("确定" with its bills shown again) at most 1.5 times a bare transaction
// writing the same rows followed by the bare reads of the bills shown (both in the same run,
// alternately, their ratio as "ratio"); the member list ("会员") shows its first screen of rows on
// the real widgets in under 200 ms in either order, having fetched only a first batch of rows from
// the database.
// On PostgreSQL when VTR_TEST_PGSQL names a server.
#include "BenchDatabase.h"
#include "BenchLogin.h"
#include "LargeDatabase.h"
#include "PairedArms.h"
#include "QuietUi.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "members/RechargeBillStore.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCashForm.h"
#include "members/TMemberForm.h"
#include "screen/SqlGridModel.h"
#include "shop/ShiftJournal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSqlQuery>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int kMembers = 100000;

const DbConfig& fileConfig() {
    static DbConfig config = [] {
        const DbConfig c = BenchDatabase::config(QStringLiteral("members"));
        QElapsedTimer t;
        t.start();
        Database db(c);
        db.open();
        LargeDatabase::addMembers(db, kMembers);
        LargeDatabase::addRedemptions(db);
        std::fprintf(stderr, "generated %d members in %lld ms\n", kMembers, t.elapsed());
        return c;
    }();
    return config;
}

// the screen models on a UI that shows nothing
struct ModelTill {
    Database db{fileConfig()};
    LoginState state;
    QuietUi ui;
    AppScreens screens{db, state, ui};

    static ModelTill& instance() {
        static ModelTill till;
        return till;
    }

private:
    ModelTill() { logInAsDefaultOperator(screens, ui, db.config()); }
};

// the whole program on real widgets, offscreen; ended before the QApplication is
struct WidgetTill {
    Application app{fileConfig()};

    static std::unique_ptr<WidgetTill>& slot() {
        static std::unique_ptr<WidgetTill> till;
        return till;
    }
    static WidgetTill& instance() {
        if (!slot())
            slot().reset(new WidgetTill);
        return *slot();
    }

private:
    WidgetTill() { logInAsDefaultOperator(app.screens(), app.ui(), fileConfig()); }
};

// a spread of members, the same for every run
int memberNo(int i) {
    return 1 + int((qint64(i) * 7919) % kMembers);
}

void BM_RechargeCardLookup(benchmark::State& st) {
    BenchDatabase::label(st);
    ModelTill& till = ModelTill::instance();
    auto& recharge = screenOf<TAddMoney_Frm>(till.screens, "TAddMoney_Frm");
    till.ui.showScreen(recharge, ShowMode::Modeless);
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        const QString card = LargeDatabase::memberCard(memberNo(i++));
        recharge.edt_CardNo.enabled = true;
        recharge.edt_CardNo.text = card;
        till.ui.lastMessage.clear();
        st.ResumeTiming();
        recharge.fire(QStringLiteral("BtnCard"), ScreenModel::Event::Click);
        st.PauseTiming();
        if (recharge.member.lbl_CardNo.text != card || !till.ui.lastMessage.isEmpty())
        {
            st.SkipWithError(qPrintable(QStringLiteral("card not found: ") + till.ui.lastMessage));
            break;
        }
        st.ResumeTiming();
    }
}

void BM_RedemptionCardLookup(benchmark::State& st) {
    BenchDatabase::label(st);
    ModelTill& till = ModelTill::instance();
    till.state.FEnabledCard = 0;
    till.state.CashSeting = 10;
    auto& redeem = screenOf<TCashForm>(till.screens, "TCashForm");
    till.ui.showScreen(redeem, ShowMode::Modeless);
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // every tenth member has a sale and, after its redemption, 16 points: above the threshold
        const int n = std::max(10, memberNo(i) / 10 * 10);
        ++i;
        const QString card = LargeDatabase::memberCard(n);
        redeem.edtCardNo.text = card;
        till.ui.lastMessage.clear();
        st.ResumeTiming();
        redeem.fire(QStringLiteral("BtnMember"), ScreenModel::Event::Click);
        st.PauseTiming();
        if (redeem.member.lbl_CardNo.text != card || !till.ui.lastMessage.isEmpty())
        {
            st.SkipWithError(qPrintable(QStringLiteral("no redemption for ") + card + QLatin1Char(' ') +
                                        till.ui.lastMessage));
            break;
        }
        st.ResumeTiming();
    }
}

// A recharge of 10 yuan in cash, by hand: the member read (and locked on the server), the bill
// number, the bill, the shift's entry and the balance; then, as the screen shows the result, the
// member's bills and all bills loaded into the grid.
void bareRecharge(Database& db, qint64 shift, const QString& card, SqlGridModel& shown) {
    const Money amount = Money::fromYuan(10);
    Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT User_ID, User_ChuZhi FROM User_Info WHERE User_Card = ?") +
                              (db.isServer() ? QStringLiteral(" FOR UPDATE") : QString()),
                          {card});
    q.next();
    const QVariant member = q.value(0);
    const Money before = Money::fromVariant(q.value(1));
    q.finish();
    const QString bill = BillCounter::padded(
        QDate::currentDate(),
        db.scalar(QStringLiteral("UPDATE BillCounter SET LastValue = LastValue + 1 WHERE Series = ? "
                                 "RETURNING LastValue"),
                  {RechargeBillStore::Series})
            .toLongLong());
    const QVariant row = db.scalar(
        QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                       "FAfterMoney, FDate, FMaker, FAdminID) VALUES (?, ?, 1, ?, ?, ?, ?, 'admin', 1) "
                       "RETURNING FID"),
        {bill, member, amount.toVariant(), before.toVariant(), (before + amount).toVariant(), DateText::now()});
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, 3, ?, ?, 0, 0)"),
            {shift, row, amount.toVariant()});
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4) WHERE User_ID = ?"),
            {amount.toVariant(), member});
    tx.commit();
    const RechargeBillStore bills(db);
    bills.listForCard(shown, card);
    benchmark::DoNotOptimize(shown.rowCount());
    bills.listAll(shown);
    benchmark::DoNotOptimize(shown.rowCount());
}

void BM_RechargeVsBare(benchmark::State& st) {
    BenchDatabase::label(st);
    ModelTill& till = ModelTill::instance();
    auto& recharge = screenOf<TAddMoney_Frm>(till.screens, "TAddMoney_Frm");
    till.ui.showScreen(recharge, ShowMode::Modeless);
    const qint64 shift = [&till] {
        Transaction tx(till.db);
        const qint64 id = ShiftJournal::openShift(till.db, till.state.MyAdminID.toLongLong());
        tx.commit();
        return id;
    }();
    SqlGridModel shown(till.db);
    PairedArms::run(
        st,
        [&](int i) {
            const QString card = LargeDatabase::memberCard(memberNo(2 * i));
            recharge.edt_CardNo.enabled = true;
            recharge.edt_CardNo.text = card;
            recharge.fire(QStringLiteral("BtnCard"), ScreenModel::Event::Click);
            recharge.edt_AddMoney.text = QStringLiteral("10");
            till.ui.lastMessage.clear();
            const PairedArms::Stopwatch timed;
            recharge.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
            const double ms = timed.ms();
            if (till.ui.lastMessage != QStringLiteral("充值成功!"))
                st.SkipWithError(qPrintable(QStringLiteral("no recharge: ") + till.ui.lastMessage));
            return ms;
        },
        [&](int i) {
            const QString card = LargeDatabase::memberCard(memberNo(2 * i + 1));
            const PairedArms::Stopwatch timed;
            bareRecharge(till.db, shift, card, shown);
            return timed.ms();
        });
}

// Opening the member list: the model runs its statement, the window is shown and painted. The grid
// must not have read the whole table to do so.
void memberListFirstScreen(benchmark::State& st, bool bySpending) {
    BenchDatabase::label(st);
    Application& app = WidgetTill::instance().app;
    auto& list = screenOf<TMemberForm>(app.screens(), "TMemberForm");
    QWidget* view = app.ui().viewFor(list);
    list.chkBySpending.checked = bySpending;
    for (auto _ : st) {
        list.shown();
        view->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view->grab());
        st.PauseTiming();
        view->hide();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    const SqlGridModel& rows = list.gridModel();
    st.counters["rows_fetched"] = rows.rowCount();
    if (!rows.canFetchMore() || rows.rowCount() >= kMembers)
        st.SkipWithError("the member list read every member to show its first screen");
}

void BM_MemberListFirstScreen_Newest(benchmark::State& st) {
    memberListFirstScreen(st, false);
}

void BM_MemberListFirstScreen_BySpending(benchmark::State& st) {
    memberListFirstScreen(st, true);
}
} // namespace

BENCHMARK(BM_RechargeCardLookup)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_RedemptionCardLookup)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_RechargeVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_MemberListFirstScreen_Newest)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MemberListFirstScreen_BySpending)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WidgetTill::slot().reset();
    BenchDatabase::finish();
    return 0;
}

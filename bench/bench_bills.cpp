// Bills and returns on a shop's file after years of use: 10,000 members, 1,000,000 bill lines in
// S_Order and 1,000,000 sale lines in S_SaleDetail (VTR_BENCH_LINES for another size; on
// PostgreSQL when VTR_TEST_PGSQL names a server). Targets: a new bill number under 5 ms; a scan
// to the filled entry boxes under 10 ms; a three-line payment at most twice a bare transaction
// writing the same rows (both measured in the same run, the ratio reported as "ratio"); a return
// ("退货" with its look-ups, the committed transaction and the refreshed history) under 20 ms and
// at most 1.5 times the bare statements of its transaction and of the refreshed member and history
// ("ratio"); its member's history grows
// with the file, the first screen of it does not.
#include "BenchDatabase.h"
#include "LargeDatabase.h"
#include "QuietUi.h"
#include "app/AppScreens.h"
#include "base/DateText.h"
#include "bills/BillEntryScreen.h"
#include "bills/SaleReturn.h"
#include "bills/TFrmSaleReturn.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/BillPayment.h"
#include "shop/ShiftJournal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {
// Answers OK: the return's question is confirmed.
class ConfirmingUi : public QuietUi {
public:
    bool askOkCancel(const QString&, const QString&) override { return true; }
};

// the returns are timed on kMember (the screen) and kMember + 1 (bare), whose histories are alike;
// the payments go to another member, so that they do not lengthen the screen's history
constexpr qint64 kMember = 4321;
constexpr qint64 kPayMember = 1234;

struct Till {
    DbConfig config;
    std::unique_ptr<Database> db;
    LoginState state;
    ConfirmingUi ui;
    std::unique_ptr<AppScreens> screens;
    qint64 shift = 0; // the shift both sides write their entries into

    static Till& instance() {
        static Till till;
        return till;
    }

private:
    Till() {
        config = BenchDatabase::config(QStringLiteral("bills"));
        db = std::make_unique<Database>(config);
        db->open();
        LargeDatabase::addMembers(*db, 10000);
        LargeDatabase::addBills(*db, BenchDatabase::lines());
        db->exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '2', JifenSeting = 10"));
        db->exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = 100000000 WHERE User_ID = ?"), {kPayMember});
        state.MyAdminID = QStringLiteral("1");
        state.MyAdminName = QStringLiteral("admin");
        state.MyAdminGroup = QStringLiteral("99");
        state.MyDianMianID = QStringLiteral("0");
        state.SaoMaYes = QStringLiteral("2");
        state.JifenSeting = 10;
        screens = std::make_unique<AppScreens>(*db, state, ui);
        BillCounter::take(*db, QStringLiteral("S_Order")); // the series continues after the rows once
        Transaction tx(*db);
        shift = ShiftJournal::openShift(*db, 1);
        tx.commit();
    }
};

BillEntryScreen& billScreen(Till& till) {
    auto& bill = static_cast<BillEntryScreen&>(*till.screens->find(QStringLiteral("TFrmRetailInputBill")));
    if (bill.lbl_BillNo.text.isEmpty()) {
        till.ui.showScreen(bill, ShowMode::Modeless);
        bill.RB_ClientRetail.checked = true;
        bill.fire(QStringLiteral("RB_ClientRetail"), ScreenModel::Event::Click);
    }
    return bill;
}

void BM_NewBillNumber(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    BillEntryScreen& bill = billScreen(till);
    for (auto _ : st)
        bill.NewBillNumber();
    if (bill.lbl_BillNo.text.isEmpty())
        st.SkipWithError("no bill number");
}

void BM_ScanToEntryBoxes(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    BillEntryScreen& bill = billScreen(till);
    int i = 0;
    for (auto _ : st) {
        bill.edt_ProdTiao.text = QStringLiteral("B%1").arg(i++ % 10);
        bill.fire(QStringLiteral("BtnScanCode"), ScreenModel::Event::Click);
    }
    if (bill.edt_ProdName.text.isEmpty() || !till.ui.lastMessage.isEmpty())
        st.SkipWithError(qPrintable(QStringLiteral("nothing scanned: ") + till.ui.lastMessage));
}

// A bill of three lines of the inventory's articles, as the entry screen writes it.
QString threeLineBill(Database& db) {
    const QString billNo =
        BillCounter::plain(QDate::currentDate(), BillCounter::take(db, QStringLiteral("S_Order")));
    Transaction tx(db);
    for (int line = 0; line < 3; ++line)
        db.exec(QStringLiteral(
                    "INSERT INTO S_Order (UserID, StoreID, BrandID, ProSortID, DaoGouID, AdminID, ProName, "
                    "ProPrice, ProSalePrice, ProShuLiang, ProJiFen, FTiaoID, FBillNo, FBillDate) "
                    "VALUES (0, 1, 1, 1, 1, 1, ?, 24.5, 18.05, 2, 1, ?, ?, ?)"),
                {QStringLiteral("货品%1").arg(line), line + 1, billNo,
                 DateText::formatDate(QDate::currentDate())});
    tx.commit();
    return billNo;
}

// The same rows written by hand, with nothing read or checked: the sale, the card taken, its lines
// with the article counters each moved and what they moved, the member's figures, the receipt's
// facts and the shift's entry.
void bareTransaction(Database& db, qint64 shift, const QString& billNo) {
    Transaction tx(db);
    const qint64 saleId =
        db.scalar(QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                                 "NumAll, FBillNo, FCashAll, FCardAll) VALUES (?, 1, 1, 108.3, 6, ?, 6, ?, 8.3, "
                                 "100) RETURNING SaleID"),
                  {kPayMember, DateText::now(), QStringLiteral("零售") + billNo})
            .toLongLong();
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, 1, ?, 8.3, 100, 0)"),
            {shift, saleId});
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = User_ChuZhi - 100 WHERE User_ID = ?"),
            {kPayMember});
    for (int line = 0; line < 3; ++line) {
        const QVariant detail = db.scalar(
            QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, "
                           "OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen, FTiaoID, FReturnFlag) "
                           "VALUES (?, ?, 1, 1, 1, ?, '', 24.5, 18.05, 2, 1, ?, 0) RETURNING SaleDetailID"),
            {saleId, kPayMember, QStringLiteral("货品%1").arg(line), line + 1});
        db.exec(
            QStringLiteral(
                "UPDATE Pro_Huo SET Pro_AllSaleNum = Pro_AllSaleNum + 2, Pro_AllCunNum = Pro_AllCunNum - 2, "
                "Pro_AllSaleJinE = Pro_AllSaleJinE + 36.1, Pro_AllCunJinE = Pro_AllCunJinE - 36.1 "
                "WHERE Pro_HuoID = ?"),
            {line + 1});
        db.exec(QStringLiteral("INSERT INTO S_SaleStock (SaleDetailID, Pro_HuoID, StockNum, StockJinE) "
                               "VALUES (?, ?, 2, 36.1)"),
                {detail, line + 1});
    }
    db.exec(
        QStringLiteral("UPDATE User_Info SET User_Num = User_Num + 6, User_MoneyAll = User_MoneyAll + 108.3 "
                       "WHERE User_ID = ?"),
        {kPayMember});
    db.exec(QStringLiteral("INSERT INTO S_SaleReceipt (SaleID, FCardNo, FCash, FUserNum) VALUES (?, ?, 8.3, 0)"),
            {saleId, LargeDatabase::memberCard(int(kPayMember))});
    tx.commit();
}

void BM_ThreeLinePaymentVsBareTransaction(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    Database& db = *till.db;
    double payment = 0;
    double bare = 0;
    QElapsedTimer timer;
    for (auto _ : st) {
        const QString billNo = threeLineBill(db);
        BillPayment::Request r;
        r.billNo = billNo;
        r.saleBillNo = QStringLiteral("零售") + billNo;
        r.customerId = kPayMember;
        r.member = true;
        r.storeId = 1;
        r.adminId = 1;
        r.cash = *Money::parse(QStringLiteral("8.3"));
        r.card = Money::fromYuan(100);
        timer.start();
        const BillPayment::Result result = BillPayment::pay(db, r);
        const double p = timer.nsecsElapsed() / 1e9;
        if (result.refusal != BillPayment::Refusal::None)
            st.SkipWithError("the payment was refused");
        const QString other = threeLineBill(db);
        timer.start();
        bareTransaction(db, till.shift, other);
        const double b = timer.nsecsElapsed() / 1e9;
        payment += p;
        bare += b;
        st.SetIterationTime(p);
    }
    st.counters["bare_ms"] = benchmark::Counter(bare * 1e3 / st.iterations());
    st.counters["ratio"] = benchmark::Counter(bare > 0 ? payment / bare : 0);
}

// The statements of a return by hand, in one transaction: the line marked, its negated copy, the
// sale lowered, the article's counters and what they moved, the member's figures and the shift's
// entry; then, as the screen shows the result, the member read again and the history's statement
// loaded into a grid.
void bareReturn(Database& db, qint64 shift, qint64 line, SqlGridModel& history) {
    Transaction tx(db);
    db.exec(
        QStringLiteral("UPDATE S_SaleDetail SET FReturnFlag = 1 WHERE SaleDetailID = ? AND FReturnFlag = 0"),
        {line});
    const QVariant copy = db.scalar(QStringLiteral(
        "INSERT INTO S_SaleDetail (SaleID, BrandID, ProSortID, UserID, DaoGouID, ProName, "
        "ProPrice, ProSalePrice, ProJifen, ProShuliang, FReturnFlag, OrderOther, FTiaoID) "
        "SELECT SaleID, BrandID, ProSortID, UserID, DaoGouID, ProName, ProPrice, -ProSalePrice, "
        "-ProJifen, -ProShuliang, 1, OrderOther, FTiaoID FROM S_SaleDetail WHERE SaleDetailID = ? "
        "RETURNING SaleDetailID"),
                                    {line});
    db.exec(
        QStringLiteral("UPDATE S_Sale SET PriceAll = round(PriceAll - 10.5, 4), NumAll = NumAll - 1, "
                       "FCashAll = round(FCashAll - 10.5, 4) WHERE SaleID = (SELECT SaleID FROM S_SaleDetail "
                       "WHERE SaleDetailID = ?)"),
        {line});
    db.exec(QStringLiteral("UPDATE Pro_Huo SET Pro_AllSaleNum = Pro_AllSaleNum - 1, Pro_AllCunNum = Pro_AllCunNum + 1, "
                           "Pro_AllTuiNum = Pro_AllTuiNum + 1, Pro_AllSaleJinE = round(Pro_AllSaleJinE - 10.5, 4), "
                           "Pro_AllCunJinE = round(Pro_AllCunJinE + 10.5, 4), "
                           "Pro_AllTuiJinE = round(Pro_AllTuiJinE + 10.5, 4) WHERE Pro_HuoID = 1"));
    db.exec(QStringLiteral("INSERT INTO S_SaleStock (SaleDetailID, Pro_HuoID, StockNum, StockJinE) "
                           "VALUES (?, 1, -1, -10.5)"),
            {copy});
    db.exec(QStringLiteral(
                "UPDATE User_Info SET User_MoneyAll = round(User_MoneyAll - 10.5, 4) WHERE User_ID = ?"),
            {kMember + 1});
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, 2, ?, -10.5, 0, 0)"),
            {shift, copy});
    tx.commit();
    QSqlQuery member = db.exec(QStringLiteral("SELECT * FROM User_Info WHERE User_ID = ?"), {kMember + 1});
    member.next();
    member.finish();
    SaleReturn::listReturnable(db, history, kMember + 1);
    benchmark::DoNotOptimize(history.rowCount());
}

void BM_Return(benchmark::State& st) {
    using Clock = std::chrono::steady_clock;
    Till& till = Till::instance();
    BenchDatabase::label(st);
    Database& db = *till.db;
    auto& ret = static_cast<TFrmSaleReturn&>(*till.screens->find(QStringLiteral("TFrmSaleReturn")));
    till.ui.showScreen(ret, ShowMode::Modeless);
    const QString card =
        db.scalar(QStringLiteral("SELECT User_Card FROM User_Info WHERE User_ID = ?"), {kMember}).toString();
    ret.edt_CardNo.text = card;
    ret.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
    // the bare arm returns the lines of the next member
    SqlGridModel bareHistory(db);
    QList<qint64> bareLines;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT SaleDetailID FROM S_SaleDetail WHERE UserID = ? AND "
                                             "FReturnFlag = 0 ORDER BY SaleDetailID"),
                              {kMember + 1});
        while (q.next())
            bareLines << q.value(0).toLongLong();
    }
    const qint64 screenLines =
        db.scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail WHERE UserID = ? AND FReturnFlag = 0"), {kMember})
            .toLongLong();
    double screenSum = 0;
    double bareSum = 0;
    int i = 0;
    for (auto _ : st) {
        if (ret.gridModel().rowCount() == 0 || i >= bareLines.size()) {
            st.SkipWithError("nothing left to return");
            break;
        }
        ret.grd_History.currentRow = 0;
        till.ui.lastMessage.clear();
        const qint64 line = ret.gridModel().text(0, QStringLiteral("序号")).toLongLong();
        const auto t0 = Clock::now();
        ret.fire(QStringLiteral("btnReturn"), ScreenModel::Event::Click);
        const auto t1 = Clock::now();
        bareReturn(db, till.shift, bareLines.at(i++), bareHistory);
        const auto t2 = Clock::now();
        // the grid fetches its rows as they are shown: the stored flag tells whether the line went back
        if (till.ui.lastMessage != QStringLiteral("退货成功!") ||
            db.scalar(QStringLiteral("SELECT FReturnFlag FROM S_SaleDetail WHERE SaleDetailID = ?"), {line})
                    .toInt() != 1) {
            st.SkipWithError(qPrintable(QStringLiteral("not returned: ") + till.ui.lastMessage));
            break;
        }
        const double screen = std::chrono::duration<double, std::milli>(t1 - t0).count();
        screenSum += screen;
        bareSum += std::chrono::duration<double, std::milli>(t2 - t1).count();
        st.SetIterationTime(screen / 1000.0);
    }
    const double n = std::max<double>(i, 1);
    st.counters["screen_ms"] = screenSum / n;
    st.counters["bare_ms"] = bareSum / n;
    st.counters["ratio"] = bareSum > 0 ? screenSum / bareSum : 0;
    st.counters["member_lines"] = double(bareLines.size());
    st.counters["screen_member_lines"] = double(screenLines);
}
} // namespace

BENCHMARK(BM_NewBillNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanToEntryBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeLinePaymentVsBareTransaction)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);
BENCHMARK(BM_Return)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

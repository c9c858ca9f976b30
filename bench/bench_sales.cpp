// The scanning till on a shop's file after years of use: 100,000 members, 20,000 products and
// 1,000,000 sale lines (200,000 sales). Targets:
// - BM_ScanToLine: a scanned code through 扫码 and 加入购买 to its S_Order row and the refreshed
//   lines grid and amount due, under 10 ms;
// - BM_FiveLinePayment: "确  定" of the payment screen for a sale of five lines, paid with cash and
//   stored value, at most twice the time of a bare transaction that writes the same rows with the
//   same statements by hand. Both arms run on one connection, alternately, in the same run; the
//   counters give each arm's time and their ratio. Receipts are off (measured below);
// - BM_ReceiptToPdf: one receipt of a stored sale laid out from the database and written as a PDF
//   file through the payment screen's printer, under 50 ms.
// Commits are synchronous in both arms: the file runs in WAL mode with the library's synchronous
// setting, reported as the counter "synchronous" (1 NORMAL, 2 FULL).
#include "BenchDatabase.h"
#include "BenchLogin.h"
#include "LargeDatabase.h"
#include "PairedArms.h"
#include "QuietUi.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "receipt/PdfReceiptOutput.h"
#include "receipt/ReceiptPrinter.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSale3Form.h"
#include "screen/SqlGridModel.h"
#include "shop/ShiftJournal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {
constexpr int kMembers = 100000;
constexpr int kProducts = 20000;
const int kSaleLines = BenchDatabase::lines();
const QString kPaid = QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！");

const DbConfig& fileConfig() {
    static DbConfig config = [] {
        DbConfig c = BenchDatabase::config(QStringLiteral("sales"));
        QElapsedTimer t;
        t.start();
        Database db(c);
        db.open();
        LargeDatabase::addMembers(db, kMembers);
        LargeDatabase::addCatalogueSales(db, kProducts, kSaleLines);
        std::fprintf(stderr, "generated %d members, %d products and %d sale lines in %lld ms\n", kMembers,
                     kProducts, kSaleLines, t.elapsed());
        return c;
    }();
    return config;
}

struct Till {
    Database db{fileConfig()};
    LoginState state;
    QuietUi ui;
    AppScreens screens{db, state, ui};
    TSale3Form& sale = screenOf<TSale3Form>(screens, "TSale3Form");
    TPayType_Frm& pay = screenOf<TPayType_Frm>(screens, "TPayType_Frm");
    qint64 shift = 0; // the operator's shift, which both sides write their entries into

    static Till& instance() {
        static Till till;
        return till;
    }

    // 确定 on the scanning screen with this member's card; throws when the member is refused
    void identify(int member) {
        ui.lastMessage.clear();
        sale.UserCard.text = LargeDatabase::memberCard(member);
        sale.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
        if (sale.member.lbl_CardNo.text != LargeDatabase::memberCard(member))
            throw std::runtime_error(("member refused: " + ui.lastMessage).toStdString());
    }

private:
    Till() {
        logInAsDefaultOperator(screens, ui, db.config());
        state.PrintYesOrNo = 0; // the receipt has its own benchmark
        ui.showScreen(sale, ShowMode::Modal);
        Transaction tx(db);
        shift = ShiftJournal::openShift(db, state.MyAdminID.toLongLong());
        tx.commit();
    }
};

int productNo(int i) {
    return 1 + int((qint64(i) * 7919) % kProducts);
}

void BM_ScanToLine(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    TSale3Form& sale = till.sale;
    int i = 0;
    int member = 0;
    for (auto _ : st) {
        st.PauseTiming();
        if (sale.lines().rowCount() >= 10 || member == 0) {
            // ten lines to a sale: the next customer
            sale.fire(QStringLiteral("BtnCancelBuy"), ScreenModel::Event::Click);
            member = 1 + (member + 7919) % kMembers;
            till.identify(member);
        }
        const int linesBefore = sale.lines().rowCount();
        sale.edtCode.text = LargeDatabase::productCode(productNo(i++));
        till.ui.lastMessage.clear();
        st.ResumeTiming();
        sale.fire(QStringLiteral("BtnScanCode"), ScreenModel::Event::Click);
        sale.fire(QStringLiteral("BtnJoinBuy"), ScreenModel::Event::Click);
        st.PauseTiming();
        if (sale.lines().rowCount() != linesBefore + 1 || !till.ui.lastMessage.isEmpty())
            st.SkipWithError(qPrintable(QStringLiteral("no line: ") + till.ui.lastMessage));
        st.ResumeTiming();
    }
    sale.fire(QStringLiteral("BtnCancelBuy"), ScreenModel::Event::Click);
}

struct Line {
    qint64 brand, sort, guide;
    QString name;
    QString price; // list price = sale price, one unit
    qint64 points;
};

// five pending lines of this member, written as the consumption screen writes them
std::vector<Line> addPendingLines(Database& db, qint64 member, int first) {
    std::vector<Line> lines;
    Transaction tx(db);
    for (int l = 0; l < 5; ++l) {
        const int n = productNo(first + l);
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT Pro2BrandID, Pro2SortID, Pro2Name, Pro2ShouJia FROM Pro2 "
                                   "WHERE Pro2Card = ?"),
                    {LargeDatabase::productCode(n)});
        q.next();
        const Money price = Money::fromVariant(q.value(3));
        Line line{q.value(0).toLongLong(), q.value(1).toLongLong(), 1,
                  q.value(2).toString(),   price.toShortest(),      price.raw() / Money::kScale};
        db.exec(QStringLiteral("INSERT INTO S_Order (UserID, StoreID, BrandID, ProSortID, DaoGouID, AdminID, "
                               "ProName, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, ProSalePrice2, "
                               "ProJifen2, OrderOther) VALUES (?, 1, ?, ?, ?, 1, ?, ?, ?, 1, ?, ?, ?, '')"),
                {member, line.brand, line.sort, line.guide, line.name, line.price, line.price, line.points,
                 line.price, line.points});
        lines.push_back(line);
    }
    tx.commit();
    return lines;
}

// The statements of the payment, by hand, in one transaction: the sale, the stored value, the
// lines, the points and total spent, the receipt's facts, the shift's entry, the pending lines
// deleted.
void bareTransaction(Database& db, qint64 shift, qint64 member, const std::vector<Line>& lines, const Money& card) {
    Money due;
    qint64 points = 0;
    for (const Line& l : lines) {
        due += *Money::parse(l.price);
        points += l.points;
    }
    Transaction tx(db);
    const QVariant saleId = db.scalar(
        QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                       "FCashAll, FCardAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING SaleID"),
        {member, 1, 1, due.toVariant(), points, DateText::now(), (due - card).toVariant(), card.toVariant()});
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi - ?, 4) "
                           "WHERE User_ID = ? AND User_ChuZhi >= ?"),
            {card.toVariant(), member, card.toVariant()});
    for (const Line& l : lines)
        db.exec(QStringLiteral("INSERT INTO S_SaleDetail (UserID, SaleID, BrandID, ProSortID, DaoGouID, "
                               "ProName, OrderOther, ProJifen, ProPrice, ProSalePrice, ProShuliang) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {member, saleId, l.brand, l.sort, l.guide, l.name, QString(), l.points, l.price, l.price, 1});
    db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + ?, "
                           "User_MoneyAll = round(User_MoneyAll + ?, 4) WHERE User_ID = ?"),
            {points, due.toVariant(), member});
    db.exec(QStringLiteral("INSERT INTO S_SaleReceipt (SaleID, FCardNo, FCash, FUserNum) VALUES (?, ?, ?, 0)"),
            {saleId, LargeDatabase::memberCard(int(member)), (due - card).toVariant()});
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, 1, ?, ?, ?, 0)"),
            {shift, saleId, (due - card).toVariant(), card.toVariant()});
    db.exec(QStringLiteral("DELETE FROM S_Order WHERE UserID = ?"), {member});
    tx.commit();
}

void BM_FiveLinePayment(benchmark::State& st) {
    Till& till = Till::instance();
    Database& db = till.db;
    BenchDatabase::label(st);
    // the server commits as it is configured (synchronous_commit), in both arms alike
    const QString journal =
        db.isServer() ? QStringLiteral("wal") : db.scalar(QStringLiteral("PRAGMA journal_mode")).toString();
    const int synchronous = db.isServer() ? 2 : db.scalar(QStringLiteral("PRAGMA synchronous")).toInt();
    if (journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0 || synchronous < 1) {
        st.SkipWithError("commits are not synchronous in WAL mode");
        return;
    }
    // enough stored value for every payment of the run
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = 1000000 WHERE User_ID % 1000 IN (11, 12)"));
    const Money card = Money::fromYuan(1);
    PairedArms::run(
        st,
        [&](int i) {
            const qint64 member = 11 + 1000 * (i % 100);
            till.identify(int(member));
            addPendingLines(db, member, 5 * i);
            till.sale.ShowOrderGrid();
            till.sale.fire(QStringLiteral("BtnPayMoney"), ScreenModel::Event::Click); // shows the payment
            const Money due = *Money::parse(till.pay.edt_PayMoney.text);
            till.pay.edt_Cash.text = (due - card).toShortest();
            till.pay.fire(QStringLiteral("edt_Cash"), ScreenModel::Event::Change);
            till.pay.edt_Card.text = card.toShortest();
            till.pay.fire(QStringLiteral("edt_Card"), ScreenModel::Event::Change);
            till.ui.lastMessage.clear();
            const PairedArms::Stopwatch timed;
            till.pay.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
            const double ms = timed.ms();
            if (till.ui.lastMessage != kPaid)
                st.SkipWithError(qPrintable(QStringLiteral("not paid: ") + till.ui.lastMessage));
            return ms;
        },
        [&](int i) {
            const qint64 member = 12 + 1000 * (i % 100);
            const std::vector<Line> lines = addPendingLines(db, member, 5 * i);
            const PairedArms::Stopwatch timed;
            bareTransaction(db, till.shift, member, lines, card);
            return timed.ms();
        });
    st.counters["synchronous"] = synchronous;
}

void BM_ReceiptToPdf(benchmark::State& st) {
    Till& till = Till::instance();
    BenchDatabase::label(st);
    const int paper = int(st.range(0));
    const qint64 saleId = till.db.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toLongLong();
    QTemporaryDir out;
    till.screens.setReceiptOutput(std::make_unique<PdfReceiptOutput>(out.path()));
    ReceiptPrinter printer(till.screens.context(), till.screens.receipts(), ReceiptKind::Consumption);
    printer.inputs = ReceiptInputs{LargeDatabase::memberCard(11), QStringLiteral("312.50"),
                                   QStringLiteral("300"), QStringLiteral("12.5"), QStringLiteral("0")};
    for (auto _ : st) {
        if (paper == 80)
            printer.print80(saleId);
        else
            printer.print58(saleId);
    }
    st.counters["files"] = double(QDir(out.path()).entryList(QDir::Files).size());
    till.screens.setReceiptOutput(nullptr);
}
} // namespace

BENCHMARK(BM_ScanToLine)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_FiveLinePayment)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_ReceiptToPdf)->Arg(58)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

/*
 * Drives the till through its screens to fill a fresh database with every kind of action, logging
 * each one to a done log, and requires the ledger check to find nothing wrong with the result.
 * Each data row then gives a query that picks rows to damage, a statement that damages them, a
 * pattern the check's report must contain, and patterns that every reported line must match. The
 * test runs the pick and binds its values to the statement inside a transaction that is never
 * committed. It then reruns the check against the same done log and matches the reports.
 * initTestCase must run first, since every row reads the database and log it leaves in t_ and
 * log_.
 */
#include "DoneLog.h"
#include "LedgerCheck.h"
#include "TestMain.h"
#include "TillDriver.h"
#include "TillFixture.h"
#include "TillUi.h"

#include "app/AppScreens.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// The ledger check, checked: a database filled by every kind of action through the screens holds
// together; then each row plants one fault with one statement (rolled back afterwards) and the
// check must report it, and report nothing that does not concern the rows it touched.
class TestLedgerCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before any row of plantedFaultIsReported; if a QVERIFY in it fails,
    // the rows are not run, so no row ever plants into a database the check already rejects.
    void initTestCase();
    void plantedFaultIsReported_data();
    void plantedFaultIsReported();

private:
    // Owns the test database for the whole run; every row plants into it and relies on the
    // transaction to leave it as initTestCase filled it.
    std::unique_ptr<TestDatabase> t_;
    // Entries read back from the done log once in initTestCase and handed unchanged to every
    // LedgerCheck run, so each row compares its damaged database with the same record of what the
    // till did.
    QList<DoneEntry> log_;
};

void TestLedgerCheck::initTestCase() {
    t_ = std::make_unique<TestDatabase>();
    // useVendorDatabase edits this copy of the config, and the copy is set on the unopened handle
    // before either install runs, so both installs see the adjusted config.
    DbConfig c = t_->config();
    TillFixture::useVendorDatabase(c);
    t_->unopened().setConfig(c);
    TillFixture::install(t_->db(), 3);
    TillFixture::installVendor(t_->db());

    // The log file lives in a temporary directory that is removed when dir leaves scope at the end
    // of this function, which is why its entries are copied into log_ before then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("done.log"));
    {
        LoginState state;
        TillUi ui;
        AppScreens screens(t_->db(), state, ui);
        DoneLog log(path);
        TillDriver driver(screens, ui, &log, QStringLiteral("p"), 7, 3);
        // Logs in with the config's default operator; every kind run below goes through this
        // session.
        QVERIFY(driver.login(c.defaultOperatorName, c.defaultOperatorPassword));
        // every kind in turn until each is done a few times: top-ups before consumptions, sales
        // before returns
        const QStringList kinds = driver.kinds();
        // True once every kind the driver offers has reached at least three in driver.done.
        const auto enough = [&] {
            for (const QString& k : kinds)
                if (driver.done[k] < 3)
                    return false;
            return true;
        };
        // Each round runs every kind once, in the driver's order, for at most 60 rounds; a kind
        // still short of three after that fails the QVERIFY below.
        for (int round = 0; round < 60 && !enough(); ++round) {
            for (const QString& k : kinds) {
                const TillDriver::Result r = driver.run(k);
                // Only a Failed outcome stops the setup, with a message naming the kind and the
                // driver's note; other outcomes let the loop go on.
                QVERIFY2(r.outcome != TillDriver::Outcome::Failed, qPrintable(k + QLatin1String(": ") + r.note));
            }
        }
        QVERIFY(enough());
    }
    log_ = DoneLog::read(path);
    LedgerCheck check(t_->db());
    // On the untouched database the check must report nothing; every row's concerns rule depends
    // on this, since any report not about the planted rows would count against the plant.
    const QStringList v = check.run(log_);
    QVERIFY2(v.isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
    // The rows about returns need returned lines to pick from, so the run must have produced some,
    // as counted by the check itself.
    QVERIFY(check.saleReturns > 0 && check.returns > 0);
}

// Each row's pick must return at least one row whose first column is not null. Only that first row
// is used, so the ORDER BY clauses make the choice repeatable on the same data.
void TestLedgerCheck::plantedFaultIsReported_data() {
    // pick: the values the fault is planted on (bound, in order, to the plant's placeholders) and
    // named by; reported: a violation that must be there; concerns: what every violation names
    // (%1, %2... are the picked values)
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QStringList>("concerns");

    // Picks the card of the first member, by User_ID, whose named column is above zero, so the
    // planted change lands on a member who holds that figure.
    const QString member = QStringLiteral("SELECT User_Card FROM User_Info WHERE %1 > 0 ORDER BY User_ID");
    // These four rows each change one stored figure of the picked member; the report must begin
    // with that member, and nothing may be reported about anyone else.
    QTest::newRow("stored value off by 0.01")
        << member.arg(QStringLiteral("User_ChuZhi"))
        << "UPDATE User_Info SET User_ChuZhi = User_ChuZhi + 0.01 WHERE User_Card = ?"
        << "^member %1: stored value" << QStringList{"member %1\\b"};
    QTest::newRow("points off") << member.arg(QStringLiteral("User_Num"))
                                << "UPDATE User_Info SET User_Num = User_Num + 1 WHERE User_Card = ?"
                                << "^member %1: points" << QStringList{"member %1\\b"};
    QTest::newRow("total spent off")
        << member.arg(QStringLiteral("User_MoneyAll"))
        << "UPDATE User_Info SET User_MoneyAll = User_MoneyAll - 0.01 WHERE User_Card = ?"
        << "^member %1: total spent" << QStringList{"member %1\\b"};
    QTest::newRow("count-card money off")
        << member.arg(QStringLiteral("User_CardCountMoney"))
        << "UPDATE User_Info SET User_CardCountMoney = User_CardCountMoney + 1 WHERE User_Card = ?"
        << "^member %1: count-card money" << QStringList{"member %1\\b"};

    // Lines with FReturnFlag 0 of sales without an FBillNo; the pick yields SaleDetailID as %1 and
    // SaleID as %2, bound in that order to the update.
    const QString memberLine = QStringLiteral(
        "SELECT d.SaleDetailID, d.SaleID FROM S_SaleDetail d INNER JOIN S_Sale s ON s.SaleID = d.SaleID "
        "WHERE s.FBillNo IS NULL AND d.FReturnFlag = 0 ORDER BY d.SaleDetailID");
    QTest::newRow("a sale whose lines do not add up")
        << memberLine
        << "UPDATE S_SaleDetail SET ProSalePrice = ProSalePrice + 0.01 WHERE SaleDetailID = ? AND SaleID = ?"
        << "^sale %2: total" << QStringList{"sale %2\\b"};
    // max(SaleID) + 1 is an id no sale holds yet, so the insert adds a header with zero totals and
    // no lines; on an empty S_Sale the max is null and the pick check stops the row.
    QTest::newRow("a header without lines")
        << "SELECT max(SaleID) + 1 FROM S_Sale"
        << "INSERT INTO S_Sale (SaleID, UserID, PriceAll, JiFenAll, FCashAll, FCardAll) VALUES (?, 0, 0, 0, 0, 0)"
        << "^sale %1 has no lines" << QStringList{"sale %1\\b"};

    // a member's sale as the till logged it: "logged sale <marker> <card> <lines> <due> <card part> <sale>"
    const QString loggedSale = QStringLiteral("^logged sale .* %2: ");
    // Positive-quantity lines of sales without an FBillNo; %1 adds a further condition, and
    // OrderOther comes back as the third value for rows that name the line by it.
    const QString paidLine = QStringLiteral(
        "SELECT d.SaleDetailID, d.SaleID, d.OrderOther FROM S_SaleDetail d INNER JOIN S_Sale s ON s.SaleID = "
        "d.SaleID WHERE s.FBillNo IS NULL AND d.FReturnFlag = 0 AND d.ProShuliang > 0 %1 ORDER BY "
        "d.SaleDetailID");
    // Copies one line into its own sale with all the listed columns except its id, so the sale
    // then holds that line twice; only the two ids are bound.
    const QString copyLine = QStringLiteral(
        "INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, OrderOther, "
        "ProPrice, ProSalePrice, ProShuliang, ProJifen, FTiaoID, FReturnFlag) SELECT SaleID, UserID, "
        "BrandID, ProSortID, DaoGouID, ProName, OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen, "
        "FTiaoID, FReturnFlag FROM S_SaleDetail WHERE SaleDetailID = ? AND SaleID = ?");
    // Only lines of sales with more than one positive-quantity line are picked, so after the
    // delete the sale still has lines and the report is a short count rather than a missing sale.
    QTest::newRow("a logged sale short of a line")
        << paidLine.arg(QStringLiteral("AND (SELECT count(*) FROM S_SaleDetail o WHERE o.SaleID = d.SaleID "
                                       "AND o.ProShuliang > 0) > 1"))
        << "DELETE FROM S_SaleDetail WHERE SaleDetailID = ? AND SaleID = ?"
        << loggedSale + QStringLiteral("\\d+ of its lines found$") << QStringList{"sale %2\\b", loggedSale};
    // Only SaleDetailID and SaleID are bound to the copy; OrderOther, as %3, names the duplicated
    // line in the report.
    QTest::newRow("a line paid twice") << paidLine.arg(QString()) << copyLine << "^line %3 was paid 2 times$"
                                       << QStringList{"^line %3 ", "sale %2\\b", loggedSale};
    // Moves 0.01 from FCashAll to FCardAll, leaving their sum unchanged; the pick also returns the
    // member's card as %2 because the report may name the member.
    QTest::newRow("a logged sale stored with another card part")
        << "SELECT s.SaleID, u.User_Card FROM S_Sale s INNER JOIN User_Info u ON u.User_ID = s.UserID "
           "WHERE s.FBillNo IS NULL ORDER BY s.SaleID"
        << "UPDATE S_Sale SET FCardAll = FCardAll + 0.01, FCashAll = FCashAll - 0.01 WHERE SaleID = ?"
        << "^logged sale .*: stored as sale %1 of member" << QStringList{"sale %1\\b", "member %2\\b"};
    // Prefixes 'x' to the OrderOther of every line of the first member sale without an FBillNo, so
    // none of its lines keeps the value it was logged with.
    QTest::newRow("a logged sale whose lines are all gone")
        << "SELECT SaleID FROM S_Sale WHERE FBillNo IS NULL AND UserID <> 0 ORDER BY SaleID"
        << "UPDATE S_SaleDetail SET OrderOther = 'x' || OrderOther WHERE SaleID = ?"
        << "^logged sale .* %1: the sale is missing$" << QStringList{"^logged sale .* %1: "};
    // %1 is max(SaleID) + 1000, above every sale, and %2 is a member sale with no
    // negative-quantity line. All its lines move to %1, so the concerns also admit the
    // lines-without-a-sale report that names sale id %1.
    QTest::newRow("a logged sale whose lines are in another")
        << "SELECT (SELECT max(SaleID) + 1000 FROM S_Sale), s.SaleID FROM S_Sale s WHERE s.FBillNo IS NULL "
           "AND "
           "s.UserID <> 0 AND NOT EXISTS (SELECT 1 FROM S_SaleDetail d WHERE d.SaleID = s.SaleID AND "
           "d.ProShuliang < 0) ORDER BY s.SaleID"
        << "UPDATE S_SaleDetail SET SaleID = ? WHERE SaleID = ?"
        << "^logged sale .* %2: its lines are in sale %1$"
        << QStringList{"sale %1\\b", "sale %2\\b", "sale id %1\\b"};
    // Flags an unreturned paid line as returned; the report must give flag 1 against 0 return
    // lines for exactly that line.
    QTest::newRow("a line marked returned without its return line")
        << paidLine.arg(QString())
        << "UPDATE S_SaleDetail SET FReturnFlag = 1 WHERE SaleDetailID = ? AND SaleID = ?"
        << "^line %3 of sale %2: return flag 1 with 0 return lines$" << QStringList{"^line %3 of sale %2\\b"};

    // a bill as the till logged it: "logged <kind> <marker> <card> <lines> <due> <card part> <sale bill
    // number>"
    const QString loggedBill = QStringLiteral("^logged \\w+bill .* %2: ");
    // Prefixes 'x' to the first billed sale's FBillNo, so the logged bill, with %2 as its old
    // number, no longer finds its sale.
    QTest::newRow("a logged bill whose sale is missing")
        << "SELECT SaleID, FBillNo FROM S_Sale WHERE FBillNo IS NOT NULL ORDER BY SaleID"
        << "UPDATE S_Sale SET FBillNo = 'x' || FBillNo WHERE SaleID = ?"
        << loggedBill + QStringLiteral("the sale is missing$") << QStringList{loggedBill};
    // Lines of billed sales with more than one positive-quantity line, yielding SaleDetailID,
    // FBillNo and SaleID as %1, %2 and %3; the statements using it bind only the first.
    const QString billLine = QStringLiteral(
        "SELECT d.SaleDetailID, s.FBillNo, d.SaleID FROM S_SaleDetail d INNER JOIN S_Sale s ON s.SaleID = "
        "d.SaleID "
        "WHERE s.FBillNo IS NOT NULL AND d.FReturnFlag = 0 AND d.ProShuliang > 0 AND (SELECT count(*) FROM "
        "S_SaleDetail o WHERE o.SaleID = d.SaleID AND o.ProShuliang > 0) > 1 ORDER BY d.SaleDetailID");
    QTest::newRow("a logged bill short of a line")
        << billLine << "UPDATE S_SaleDetail SET OrderOther = 'x' || OrderOther WHERE SaleDetailID = ?"
        << loggedBill + QStringLiteral("\\d+ of its lines found in sale %3$") << QStringList{loggedBill};
    // Deletes the line but leaves the S_SaleStock row it moved, so the report starts from the
    // stock row.
    QTest::newRow("stock moved by a line that is gone")
        << billLine << "DELETE FROM S_SaleDetail WHERE SaleDetailID = ?"
        << "^stock moved by line %1: the line is missing$"
        << QStringList{"line %1\\b", "sale %3\\b", loggedBill};

    // Negative-quantity lines with the card of their sale's member; %1 narrows the pick, which
    // yields SaleDetailID, SaleID and User_Card.
    const QString copy = QStringLiteral(
        "SELECT d.SaleDetailID, d.SaleID, u.User_Card FROM S_SaleDetail d "
        "INNER JOIN S_Sale s ON s.SaleID = d.SaleID INNER JOIN User_Info u ON u.User_ID = s.UserID "
        "WHERE d.ProShuliang < 0 %1 ORDER BY d.SaleDetailID");
    // copyLine binds SaleDetailID and SaleID from this pick, copying a negative-quantity line
    // within its sale; the expected pattern is not anchored at the start.
    QTest::newRow("a line returned twice") << copy.arg(QStringLiteral("")) << copyLine
                                           << "of sale %2 was returned 2 times" << QStringList{"sale %2\\b"};
    QTest::newRow("a return that did not lower its sale")
        << copy.arg(QStringLiteral(""))
        << "UPDATE S_Sale SET PriceAll = PriceAll + (SELECT ProSalePrice * ProShuliang FROM S_SaleDetail "
           "WHERE SaleDetailID = ?) WHERE SaleID = ?"
        << "^sale %2: total" << QStringList{"sale %2\\b", "member %3\\b"};
    // Picks a line of quantity -2. At price p its value is -2 times p; after the update it is -1
    // times 2p, the same, so the sale totals still agree and only the comparison with the line it
    // copies can report it.
    QTest::newRow("a return line changed, its value kept")
        << copy.arg(QStringLiteral("AND d.ProShuliang = -2"))
        << "UPDATE S_SaleDetail SET ProShuliang = -1, ProSalePrice = ProSalePrice * 2, ProJifen = ProJifen * 2 "
           "WHERE SaleDetailID = ? AND SaleID = ?"
        << "^return line %1 of line \\d+ of sale %2 is no copy of it: quantity -1 for 2, price"
        << QStringList{"sale %2\\b", "line %1\\b"};
    // The changed OrderOther starts with 'x', which the pattern matches as the line's name.
    QTest::newRow("a return line without its line")
        << copy.arg(QStringLiteral(""))
        << "UPDATE S_SaleDetail SET OrderOther = 'x' || OrderOther WHERE SaleDetailID = ? AND SaleID = ?"
        << "^line x\\S* of sale %2: a return without its line$" << QStringList{"of sale %2\\b"};

    // Count-card records with uses left, yielding FUserID as %1 and FServiceID as %2, both bound
    // in that order.
    const QString card = QStringLiteral("SELECT FUserID, FServiceID FROM TblAddCardCount WHERE FEnabledCount > 0 "
                                        "ORDER BY FID");
    QTest::newRow("count-card uses off by one")
        << card << "UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount + 1 WHERE FUserID = ? AND FServiceID = ?"
        << "^count card of member %1, item %2: \\d+ uses left" << QStringList{"count card of member %1, item %2\\b"};
    QTest::newRow("count-card uses below zero")
        << card << "UPDATE TblAddCardCount SET FEnabledCount = -1 WHERE FUserID = ? AND FServiceID = ?"
        << "^count card of member %1, item %2: uses left below zero"
        << QStringList{"count card of member %1, item %2\\b"};
    // %1 is the lowest TblServiceInfo FID other than the consumption's own FServiceID, so the
    // update always changes it. Only consumptions that have a TblCardCountReturn row are picked,
    // and %2 is their FBillNo.
    const QString consumption = QStringLiteral(
        "SELECT (SELECT min(i.FID) FROM TblServiceInfo i WHERE i.FID <> s.FServiceID), s.FBillNo "
        "FROM TblCardCountSale s WHERE EXISTS (SELECT 1 FROM TblCardCountReturn r WHERE r.FBillNo = s.FBillNo) "
        "ORDER BY s.FID");
    QTest::newRow("a consumption's service is not its history's")
        << consumption << "UPDATE TblCardCountSale SET FServiceID = ? WHERE FBillNo = ?"
        << "^consumption %2: its history row holds FServiceID" << QStringList{"consumption %2\\b"};
    // FUserID + 1 gives the consumption another member id while its history keeps the old one.
    QTest::newRow("a consumption's member is not its history's")
        << "SELECT FBillNo FROM TblCardCountSale ORDER BY FID"
        << "UPDATE TblCardCountSale SET FUserID = FUserID + 1 WHERE FBillNo = ?"
        << "^consumption %1: its history row holds FUserID" << QStringList{"consumption %1\\b"};
    QTest::newRow("a count-card return's service is not its consumption's")
        << consumption << "UPDATE TblCardCountReturn SET FServiceID = ? WHERE FBillNo = ?"
        << "^consumption %2: its return row holds FServiceID" << QStringList{"consumption %2\\b"};

    // Only articles with a non-zero sold count are picked, so the +1 lands on a counter the sales
    // moved.
    QTest::newRow("an article's counter off")
        << "SELECT Pro_HuoID FROM Pro_Huo WHERE Pro_AllSaleNum > 0 ORDER BY Pro_HuoID"
        << "UPDATE Pro_Huo SET Pro_AllSaleNum = Pro_AllSaleNum + 1 WHERE Pro_HuoID = ?"
        << "^Pro_Huo %1: received/sold" << QStringList{"Pro_Huo %1\\b"};
    QTest::newRow("a bar code's sold count below zero")
        << "SELECT Pro_TiaoID FROM Pro_Tiao ORDER BY Pro_TiaoID"
        << "UPDATE Pro_Tiao SET Pro_TiaoAllSaleNum = -1 WHERE Pro_TiaoID = ?"
        << "^Pro_Tiao %1: a received, sold or returned figure below zero" << QStringList{"Pro_Tiao %1\\b"};
    // Deletes a negative StockNum row; %3 is the SaleID of its line and %2 the article it moved.
    QTest::newRow("a return that did not move its stock back")
        << "SELECT s.SaleDetailID, s.Pro_HuoID, d.SaleID FROM S_SaleStock s INNER JOIN S_SaleDetail d ON "
           "d.SaleDetailID = s.SaleDetailID WHERE s.StockNum < 0 ORDER BY s.SaleDetailID"
        << "DELETE FROM S_SaleStock WHERE SaleDetailID = ?"
        << "of sale %3 was returned, the stock its sale moved .* was not moved back"
        << QStringList{"sale %3\\b", "Pro_Huo %2\\b"};
    // Raises StockNum of an unreturned line's stock row by one, so the row no longer matches the
    // line.
    QTest::newRow("stock moved by a line is not the line's")
        << "SELECT s.SaleDetailID, s.Pro_HuoID FROM S_SaleStock s INNER JOIN S_SaleDetail d ON "
           "d.SaleDetailID = s.SaleDetailID WHERE d.FReturnFlag = 0 ORDER BY s.SaleDetailID"
        << "UPDATE S_SaleStock SET StockNum = StockNum + 1 WHERE SaleDetailID = ?"
        << "^stock moved by line %1 \\(article %2\\)" << QStringList{"line %1\\b", "Pro_Huo %2\\b"};
    // The pick yields Pro_HuoID as %1 and SaleDetailID as %2, bound in that order. The line's
    // FTiaoID becomes the lowest bar code whose Pro_Kuan belongs to another article.
    QTest::newRow("a line's bar code of another article")
        << "SELECT s.Pro_HuoID, s.SaleDetailID FROM S_SaleStock s INNER JOIN S_SaleDetail d ON "
           "d.SaleDetailID = "
           "s.SaleDetailID WHERE d.FReturnFlag = 0 ORDER BY s.SaleDetailID"
        << "UPDATE S_SaleDetail SET FTiaoID = (SELECT min(t.Pro_TiaoID) FROM Pro_Tiao t INNER JOIN Pro_Kuan "
           "k ON "
           "k.Pro_KuanID = t.Pro_KuanID WHERE k.Pro_HuoID <> ?) WHERE SaleDetailID = ?"
        << "^stock moved by line %2: article %1, its bar code \\d+ is of article"
        << QStringList{"line %2\\b"};
    // Positive StockNum rows of lines with FReturnFlag 1. Deleting one leaves the return's
    // movement back without the sale's; %4 is OrderOther, naming the line.
    QTest::newRow("stock moved back by a return, none moved by its sale")
        << "SELECT s.SaleDetailID, s.Pro_HuoID, d.SaleID, d.OrderOther FROM S_SaleStock s INNER JOIN "
           "S_SaleDetail d "
           "ON d.SaleDetailID = s.SaleDetailID WHERE d.FReturnFlag = 1 AND s.StockNum > 0 ORDER BY "
           "s.SaleDetailID"
        << "DELETE FROM S_SaleStock WHERE SaleDetailID = ?"
        << "^line %4 of sale %3: stock moved back by its return line \\d+, none moved by its sale$"
        << QStringList{"of sale %3\\b", "Pro_Huo %2\\b"};
    // %1 is the lowest article id other than the stock row's own. The negative StockNum row of
    // line %2 is reassigned to it, so the sale and the return name different articles, %3 and %1.
    QTest::newRow("stock moved back to another article")
        << "SELECT (SELECT min(h.Pro_HuoID) FROM Pro_Huo h WHERE h.Pro_HuoID <> s.Pro_HuoID), "
           "s.SaleDetailID, "
           "s.Pro_HuoID, d.SaleID FROM S_SaleStock s INNER JOIN S_SaleDetail d ON d.SaleDetailID = "
           "s.SaleDetailID "
           "WHERE s.StockNum < 0 ORDER BY s.SaleDetailID"
        << "UPDATE S_SaleStock SET Pro_HuoID = ? WHERE SaleDetailID = ?"
        << "^line \\S+ of sale %4: its sale moved .* of article %3, its return .* of article %1$"
        << QStringList{"line %2\\b", "of sale %4\\b", "Pro_Huo %1\\b", "Pro_Huo %3\\b"};

    // Adds an S_Order row carrying the OrderOther of a paid line of a sale without an FBillNo.
    QTest::newRow("a pending line both paid and left")
        << "SELECT d.OrderOther FROM S_SaleDetail d INNER JOIN S_Sale s ON s.SaleID = d.SaleID "
           "WHERE s.FBillNo IS NULL AND d.ProShuliang > 0 ORDER BY d.SaleDetailID"
        << "INSERT INTO S_Order (UserID, ProName, ProSalePrice, ProShuLiang, OrderOther) VALUES (0, 'x', 1, 1, ?)"
        << "^line %1 is both paid and still pending" << QStringList{"line %1 is"};
    // Gives the first sale without an FBillNo (%2) the bill number of another sale (%1), so that
    // number appears twice.
    QTest::newRow("a duplicate bill number")
        << "SELECT b.FBillNo, a.SaleID FROM S_Sale a INNER JOIN S_Sale b ON b.SaleID <> a.SaleID "
           "WHERE a.FBillNo IS NULL AND b.FBillNo IS NOT NULL ORDER BY a.SaleID, b.SaleID"
        << "UPDATE S_Sale SET FBillNo = ? WHERE SaleID = ?"
        << "^S_Sale: bill number %1 is used 2 times" << QStringList{"%1\\b", "sale %2\\b"};
    // Deletes a recharge bill the done log recorded; the card as %2 lets reports about the member
    // through.
    QTest::newRow("an action logged as done but absent")
        << "SELECT a.FBillNo, u.User_Card FROM TblAddMoney a INNER JOIN User_Info u ON u.User_ID = a.UserID "
           "ORDER BY a.FBillNo"
        << "DELETE FROM TblAddMoney WHERE FBillNo = ?"
        << "^logged recharge %1 .*: the recharge bill is missing" << QStringList{"%1\\b", "member %2\\b"};
    QTest::newRow("a logged recharge whose bill holds another amount")
        << "SELECT a.FBillNo, u.User_Card FROM TblAddMoney a INNER JOIN User_Info u ON u.User_ID = a.UserID "
           "ORDER BY a.FBillNo"
        << "UPDATE TblAddMoney SET FAddMoney = FAddMoney + 1, FAfterMoney = FAfterMoney + 1 WHERE FBillNo = ?"
        << "^logged recharge %1 .*: the bill holds member" << QStringList{"%1\\b", "member %2\\b"};
    QTest::newRow("a logged redemption of other points")
        << "SELECT c.CashOther, u.User_Card FROM User_Cash c INNER JOIN User_Info u ON u.User_ID = c.UserID "
           "ORDER BY c.CashOther"
        << "UPDATE User_Cash SET CashNum = CashNum + 1, CashNumOld = CashNumOld + 1 WHERE CashOther = ?"
        << "^logged redeem %1 .*: the redemption holds member" << QStringList{"%1\\b", "member %2\\b"};
    QTest::newRow("a logged top-up paid otherwise")
        << "SELECT h.FMemo, u.User_Card FROM TblAddCardCountHistory h INNER JOIN User_Info u ON u.User_ID = "
           "h.FUserID "
           "ORDER BY h.FID"
        << "UPDATE TblAddCardCountHistory SET FPayMoney = FPayMoney + 1 WHERE FMemo = ?"
        << "^logged topup %1 .*: stored for member" << QStringList{"%1\\b", "member %2\\b"};
    QTest::newRow("a logged consumption of other uses")
        << "SELECT h.FMemo, h.FBillNo, h.FUserID, h.FServiceID FROM TblCardCountSaleHistory h WHERE h.FCount "
           "> 0 "
           "ORDER BY h.FID"
        << "UPDATE TblCardCountSaleHistory SET FCount = FCount + 1 WHERE FMemo = ?"
        << "^logged consume %1 .*: stored for member"
        << QStringList{"%1\\b", "consumption %2\\b", "count card of member %3, item %4\\b"};

    QTest::newRow("stored value below zero")
        << member.arg(QStringLiteral("User_ChuZhi")) << "UPDATE User_Info SET User_ChuZhi = -1 WHERE User_Card = ?"
        << "^member %1: stored value below zero" << QStringList{"member %1\\b"};
    // 'planted' is read from no table; it is the card the insert gives a new member with User_Num
    // -1.
    QTest::newRow("points below zero") << "SELECT 'planted'"
                                       << "INSERT INTO User_Info (User_Card, User_Num) VALUES (?, -1)"
                                       << "^member %1: points below zero" << QStringList{"member %1\\b"};
    // max(User_ID) + 1000 is above every member id, so the inserted recharge row points at no
    // member.
    QTest::newRow("rows of a member who does not exist")
        << "SELECT max(User_ID) + 1000 FROM User_Info"
        << "INSERT INTO TblAddMoney (FBillNo, UserID, FAddMoney, FBeforeMoney, FAfterMoney) VALUES ('planted', ?, 0, 0, 0)"
        << "^rows of member id %1, who does not exist" << QStringList{"member id %1\\b"};
    // Deletes the first member by User_ID; %2 keeps the removed member's id for reports about rows
    // still pointing at it.
    QTest::newRow("actions logged for a member who is gone")
        << "SELECT User_Card, User_ID FROM User_Info ORDER BY User_ID"
        << "DELETE FROM User_Info WHERE User_Card = ?"
        << "^logged \\w+ .*: no member %1$" << QStringList{"no member %1$", "member id %2\\b"};
    QTest::newRow("a recharge's before and after")
        << "SELECT FBillNo FROM TblAddMoney ORDER BY FBillNo"
        << "UPDATE TblAddMoney SET FAfterMoney = FAfterMoney + 1 WHERE FBillNo = ?"
        << "^recharge %1: before" << QStringList{"recharge %1\\b"};
    QTest::newRow("a redemption's points before and after")
        << "SELECT UserID, CashOther FROM User_Cash ORDER BY UserID, CashOther"
        << "UPDATE User_Cash SET CashNumNew = CashNumNew + 1 WHERE UserID = ? AND CashOther = ?"
        << "^redemption of member %1:" << QStringList{"redemption of member %1\\b"};
    QTest::newRow("a sale's cash and card not its total")
        << "SELECT SaleID FROM S_Sale WHERE UserID <> 0 ORDER BY SaleID"
        << "UPDATE S_Sale SET FCashAll = FCashAll + 1 WHERE SaleID = ?"
        << "^sale %1: cash .* is not its total" << QStringList{"sale %1\\b"};
    // Inserts a zero-value line under an id above every sale; the pattern is not anchored at the
    // start.
    QTest::newRow("a line that belongs to no sale")
        << "SELECT max(SaleID) + 1000 FROM S_Sale"
        << "INSERT INTO S_SaleDetail (SaleID, ProName, OrderOther, ProSalePrice, ProShuliang, ProJifen, FTiaoID, "
           "FReturnFlag) VALUES (?, 'x', '', 0, 0, 0, 0, 0)"
        << "sale lines belong to no sale \\(sale id %1\\)" << QStringList{"sale id %1\\b"};
    // Positive-quantity lines with FReturnFlag 1. Clearing the flag leaves the logged sale return,
    // which the report names by SaleDetailID %1, pointing at an unflagged line.
    QTest::newRow("a returned line no longer marked")
        << "SELECT d.SaleDetailID, d.SaleID FROM S_SaleDetail d WHERE d.FReturnFlag = 1 AND d.ProShuliang > 0 "
           "ORDER BY d.SaleDetailID"
        << "UPDATE S_SaleDetail SET FReturnFlag = 0 WHERE SaleDetailID = ? AND SaleID = ?"
        << "^logged salereturn %1 .*: the line is in sale %2, return flag 0"
        << QStringList{"salereturn %1\\b", "sale %2\\b"};
    QTest::newRow("a logged redemption absent")
        << "SELECT c.CashOther, u.User_Card FROM User_Cash c INNER JOIN User_Info u ON u.User_ID = c.UserID "
           "ORDER BY c.CashOther"
        << "DELETE FROM User_Cash WHERE CashOther = ?"
        << "^logged redeem %1 .*: the redemption is missing" << QStringList{"%1\\b", "member %2\\b"};
    QTest::newRow("a logged top-up absent")
        << "SELECT h.FMemo, u.User_Card, h.FUserID, h.FServiceID FROM TblAddCardCountHistory h "
           "INNER JOIN User_Info u ON u.User_ID = h.FUserID ORDER BY h.FID"
        << "DELETE FROM TblAddCardCountHistory WHERE FMemo = ?"
        << "^logged topup %1 .*: the top-up is missing"
        << QStringList{"%1\\b", "member %2\\b", "count card of member %3, item %4\\b"};
    QTest::newRow("a logged consumption absent")
        << "SELECT h.FMemo, h.FBillNo, h.FUserID, h.FServiceID FROM TblCardCountSaleHistory h WHERE h.FCount > 0 "
           "ORDER BY h.FID"
        << "DELETE FROM TblCardCountSaleHistory WHERE FMemo = ?"
        << "^logged consume %1 .*: the consumption is missing"
        << QStringList{"%1\\b", "consumption %2\\b", "count card of member %3, item %4\\b"};
    QTest::newRow("a consumption's count off its history")
        << "SELECT FBillNo FROM TblCardCountSale ORDER BY FID"
        << "UPDATE TblCardCountSale SET FCount = FCount + 1 WHERE FBillNo = ?"
        << "^consumption %1: count" << QStringList{"consumption %1\\b"};
    // Copies a consumption under its FBillNo prefixed with 'x', a bill that no history row
    // carries.
    QTest::newRow("a consumption without its history")
        << "SELECT FBillNo FROM TblCardCountSale ORDER BY FID"
        << "INSERT INTO TblCardCountSale (FBillNo, FUserID, FServiceID, FCount, FDaogouID, FStoreID, "
           "FAdminID, "
           "FDate, FMemo) SELECT 'x' || FBillNo, FUserID, FServiceID, FCount, FDaogouID, FStoreID, FAdminID, "
           "FDate, FMemo FROM TblCardCountSale WHERE FBillNo = ?"
        << "^consumption x%1 has no history$" << QStringList{"consumption x%1 "};
    QTest::newRow("a returned consumption still holding uses")
        << "SELECT s.FBillNo FROM TblCardCountSale s WHERE EXISTS (SELECT 1 FROM TblCardCountReturn r "
           "WHERE r.FBillNo = s.FBillNo) ORDER BY s.FID"
        << "UPDATE TblCardCountSale SET FCount = 1 WHERE FBillNo = ?"
        << "^consumption %1 was returned" << QStringList{"consumption %1\\b"};
    // Prefixes 'x' to the return's FBillNo so it no longer matches its consumption's; the bare %1
    // concern still matches, since only its end is bounded.
    QTest::newRow("a count-card return without its consumption")
        << "SELECT FBillNo FROM TblCardCountReturn ORDER BY FID"
        << "UPDATE TblCardCountReturn SET FBillNo = 'x' || FBillNo WHERE FBillNo = ?"
        << "^return of bill x%1 " << QStringList{"%1\\b"};
    QTest::newRow("a logged count-card return stored with other uses")
        << "SELECT FBillNo FROM TblCardCountReturn ORDER BY FID"
        << "UPDATE TblCardCountReturn SET FCount = FCount - 1 WHERE FBillNo = ?"
        << "^logged cardreturn %1 .*: stored for member" << QStringList{"^logged cardreturn %1 "};
    QTest::newRow("a logged count-card return absent")
        << "SELECT FBillNo FROM TblCardCountReturn ORDER BY FID"
        << "DELETE FROM TblCardCountReturn WHERE FBillNo = ?"
        << "^logged cardreturn %1 .*: the return is missing$" << QStringList{"^logged cardreturn %1 "};
    QTest::newRow("a top-up's uses before and after")
        << "SELECT FMemo, FUserID FROM TblAddCardCountHistory ORDER BY FID"
        << "UPDATE TblAddCardCountHistory SET FAfterCount = FAfterCount + 1 WHERE FMemo = ?"
        << "^top-up of member %2: before" << QStringList{"^top-up of member %2: "};
    // Adds a zero-use history row under an 'x' bill; the insert's FCount > 0 guard copies from the
    // same kind of row the pick chose.
    QTest::newRow("count-card history without its consumption")
        << "SELECT FBillNo FROM TblCardCountSaleHistory WHERE FCount > 0 ORDER BY FID"
        << "INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount) SELECT 'x' || "
           "FBillNo, "
           "FUserID, FServiceID, 0 FROM TblCardCountSaleHistory WHERE FBillNo = ? AND FCount > 0"
        << "^count-card history of bill x%1 \\(0 uses\\) without its consumption$"
        << QStringList{"bill x%1 "};
    QTest::newRow("count-card loaded uses off")
        << card << "UPDATE TblAddCardCount SET FCount = FCount + 1 WHERE FUserID = ? AND FServiceID = ?"
        << "^count card of member %1, item %2: \\d+ uses loaded" << QStringList{"count card of member %1, item %2\\b"};
    // Adds a second TblAddCardCount record for the same member and service, with zero counts.
    QTest::newRow("two records of one count card")
        << card
        << "INSERT INTO TblAddCardCount (FUserID, FServiceID, FCount, FEnabledCount) SELECT FUserID, FServiceID, 0, 0 "
           "FROM TblAddCardCount WHERE FUserID = ? AND FServiceID = ?"
        << "^count card of member %1, item %2: 2 records" << QStringList{"count card of member %1, item %2\\b"};

    // Shifts with FCloseDate set; each of the rows below changes one figure of the first such
    // shift.
    const QString closedShift =
        QStringLiteral("SELECT ShiftID FROM TillShift WHERE FCloseDate IS NOT NULL ORDER BY ShiftID");
    QTest::newRow("a closed shift's stored figure off")
        << closedShift << "UPDATE TillShift SET FSaleCount = FSaleCount + 1 WHERE ShiftID = ?"
        << "^closed shift %1: its stored figures differ" << QStringList{"closed shift %1\\b"};
    QTest::newRow("a closed shift's difference off")
        << closedShift << "UPDATE TillShift SET FDifference = FDifference + 1 WHERE ShiftID = ?"
        << "^closed shift %1: expected" << QStringList{"closed shift %1\\b"};
    // FCountedCash and FDifference rise together. The concerns admit only reports that name the
    // logged close, so the shift's own figures must still agree with each other.
    QTest::newRow("a logged shift close counted otherwise")
        << closedShift
        << "UPDATE TillShift SET FCountedCash = FCountedCash + 1, FDifference = FDifference + 1 WHERE "
           "ShiftID = ?"
        << "^logged shift close %1 \\(counted" << QStringList{"shift close %1 "};
    // Picks FRowID as %1 and ShiftID as %2; only FRowID is bound.
    QTest::newRow("a sale's shift entry off its cash")
        << "SELECT FRowID, ShiftID FROM TillShiftEntry WHERE FKind = 1 ORDER BY EntryID"
        << "UPDATE TillShiftEntry SET FCash = FCash + 1 WHERE FKind = 1 AND FRowID = ?"
        << "^sale %1: cash .* its shift entries say" << QStringList{"sale %1\\b", "closed shift %2\\b"};
    // The pick yields FID, FBillNo, UserID and ShiftID; only FID is bound, deleting the FKind = 3
    // entry whose FRowID is that recharge's FID.
    QTest::newRow("a recharge without its shift entry")
        << "SELECT a.FID, a.FBillNo, a.UserID, e.ShiftID FROM TblAddMoney a INNER JOIN TillShiftEntry e ON "
           "e.FKind = 3 AND e.FRowID = a.FID ORDER BY a.FID"
        << "DELETE FROM TillShiftEntry WHERE FKind = 3 AND FRowID = ?"
        << "^recharge bill %2 of member id %3 has 0 shift entries, not one$"
        << QStringList{"^recharge bill %2 ", "closed shift %4\\b"};

    // Writes the text 'NaN' into an amount column; the case-insensitive group accepts whichever
    // case the value reads back in.
    QTest::newRow("a balance that is no number")
        << member.arg(QStringLiteral("User_ChuZhi")) << "UPDATE User_Info SET User_ChuZhi = 'NaN' WHERE User_Card = ?"
        << "^User_Info %1: User_ChuZhi holds \"(?i:nan)\", which is no amount"
        << QStringList{"member %1\\b", "User_Info %1\\b"};
    // The pattern accepts both the fixed and the exponent form of the stored value.
    QTest::newRow("a sale's cash beyond any amount")
        << "SELECT SaleID FROM S_Sale WHERE FCashAll > 0 ORDER BY SaleID"
        << "UPDATE S_Sale SET FCashAll = 500000000000000 WHERE SaleID = ?"
        << "^S_Sale %1: FCashAll holds \"(500000000000000[.0]*|5e\\+14)\", which is no amount"
        << QStringList{"sale %1\\b", "S_Sale %1\\b"};
    // Reuses memberLine, so %1 is the SaleDetailID and %2 its SaleID.
    QTest::newRow("a line's price that is no number")
        << memberLine << "UPDATE S_SaleDetail SET ProSalePrice = 'NaN' WHERE SaleDetailID = ? AND SaleID = ?"
        << "^S_SaleDetail %1: ProSalePrice holds" << QStringList{"S_SaleDetail %1\\b", "sale %2\\b"};
}

void TestLedgerCheck::plantedFaultIsReported() {
    QFETCH(QString, pick);
    QFETCH(QString, plant);
    QFETCH(QString, reported);
    QFETCH(QStringList, concerns);
    Database& db = t_->db();

    // Every column of the pick's first row, in order. They fill %1, %2... in the patterns and, as
    // far as the plant has placeholders, supply its bound values.
    QVariantList picked;
    {
        QSqlQuery q = db.exec(pick);
        // Only the first column is tested for null, which catches aggregate picks such as max(...)
        // + 1 on an empty table.
        QVERIFY2(q.next() && !q.value(0).isNull(), "the script left nothing to plant this fault on");
        for (int c = 0; c < q.record().count(); ++c)
            picked << q.value(c);
    }
    // Replaces %1, %2... with the regex-escaped picked values: with picked = (7, 42), "sale %2\b"
    // becomes "sale 42\b". QStringLiteral("%%1").arg(n) yields the text %n; picks here have at
    // most four values, so %1 never eats into %10.
    const auto named = [&](QString pattern) {
        for (int i = 0; i < picked.size(); ++i)
            pattern.replace(QStringLiteral("%%1").arg(i + 1), QRegularExpression::escape(picked.at(i).toString()));
        return QRegularExpression(pattern);
    };

    // The query from the pick block has already gone out of scope when this transaction opens.
    Transaction tx(db); // never committed: every row starts from the consistent database
    // Binds as many picked values as the plant has '?' marks, starting from the first. For
    // example, "a line paid twice" picks three values but its copy binds two, leaving OrderOther
    // for naming only.
    db.exec(plant, picked.mid(0, plant.count(QLatin1Char('?'))));
    // A fresh check on the same connection sees the uncommitted plant, and log_ is the same for
    // every row.
    const QStringList v = LedgerCheck(db).run(log_);
    const QString all = v.join(QLatin1Char('\n'));

    const QRegularExpression expected = named(reported);
    // At least one report must match the row's expected pattern; on failure the message lists
    // every report.
    QVERIFY2(std::any_of(v.begin(), v.end(), [&](const QString& s) { return expected.match(s).hasMatch(); }),
             qPrintable(QStringLiteral("not reported: %1\nreported:\n%2").arg(expected.pattern(), all)));
    // Each report must match one of the concerns patterns, so a report about anything the plant
    // did not touch fails the row even when the expected one is present.
    for (const QString& s : v) {
        const bool concernsIt = std::any_of(concerns.begin(), concerns.end(),
                                            [&](const QString& c) { return named(c).match(s).hasMatch(); });
        QVERIFY2(concernsIt, qPrintable(QStringLiteral("reported beside the fault: %1").arg(s)));
    }
}

VTR_TEST_MAIN(TestLedgerCheck)
#include "tst_ledgercheck.moc"

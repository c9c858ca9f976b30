/*
 * Each row plants a value Money cannot read into one stored amount, runs one driver action that
 * reads it, and expects the action to fail with the error message, leave the database digest
 * unchanged, and have the ledger check report the planted row. The data function crosses two bad
 * values, a non-numeric text and an amount above the largest allowed, with eight plants that each
 * pair an action with a column it reads. Before planting, the run makes a recharge and a member's
 * retail bill in mode 2, so the member's balances and a member sale exist.
 */
#include "LedgerCheck.h"
#include "TestMain.h"
#include "TillRun.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// An amount stored in the database that Money cannot read stops every action that reads it, with
// the error box's message and nothing written; the ledger check names the row that holds it.
class TestUnreadableAmounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionStopsAndWritesNothing_data();
    void actionStopsAndWritesNothing();
};

void TestUnreadableAmounts::actionStopsAndWritesNothing_data() {
    QTest::addColumn<QString>("value");  // as the database is given it
    QTest::addColumn<QString>("action"); // the driver's
    QTest::addColumn<QString>("plant");  // %1: the value
    QTest::addColumn<QString>("named");  // what the ledger check reports
    // Both markers are filled by one arg call, so member.arg("User_ChuZhi", "%1") yields "UPDATE
    // User_Info SET User_ChuZhi = %1 WHERE ..." with a fresh %1 left for the value.
    const QString member = QStringLiteral("UPDATE User_Info SET %1 = %2 WHERE User_Card = 'KT0001'");
    const QString sale = QStringLiteral("(SELECT max(SaleID) FROM S_Sale WHERE UserID <> 0)");
    const struct {
        const char* action;
        QString plant;
        const char* named;
    } where[] = {
        {"recharge", member.arg("User_ChuZhi", "%1"), "^User_Info KT0001: User_ChuZhi holds"},
        {"recharge", member.arg("User_MoneyAll", "%1"), "^User_Info KT0001: User_MoneyAll holds"},
        {"scansale", member.arg("User_ChuZhi", "%1"), "^User_Info KT0001: User_ChuZhi holds"},
        {"scansale", member.arg("User_MoneyAll", "%1"), "^User_Info KT0001: User_MoneyAll holds"},
        {"sale", member.arg("User_ChuZhi", "%1"), "^User_Info KT0001: User_ChuZhi holds"},
        {"salereturn", member.arg("User_ChuZhi", "%1"), "^User_Info KT0001: User_ChuZhi holds"},
        {"salereturn", QStringLiteral("UPDATE S_Sale SET FCashAll = %1, FCardAll = %1 WHERE SaleID = ") + sale,
         "^S_Sale \\d+: FCashAll holds"},
        {"salereturn", QStringLiteral("UPDATE S_SaleDetail SET ProSalePrice = %1 WHERE SaleID = ") + sale,
         "^S_SaleDetail \\d+: ProSalePrice holds"},
    };
    // 'NaN' is text to SQLite and the one numeric value of the server that is no number
    for (const auto& [name, value] : {std::pair{"text that is no number", "'NaN'"},
                                      std::pair{"beyond the largest amount", "500000000000000"}}) {
        for (const auto& w : where) {
            // Replacing every %1 puts the value into both FCashAll and FCardAll of the sale-totals
            // plant.
            const QString plant = QString(w.plant).replace(QStringLiteral("%1"), QLatin1String(value));
            // Words one to three of the plant name the row, e.g. "User_Info SET User_ChuZhi" or
            // "S_Sale SET FCashAll", which keeps the two recharge rows and the three return rows
            // apart.
            QTest::addRow("%s, %s: %s", name, w.action, qPrintable(plant.section(QLatin1Char(' '), 1, 3)))
                << QString::fromLatin1(value) << QString::fromLatin1(w.action) << plant << QString::fromLatin1(w.named);
        }
    }
}

void TestUnreadableAmounts::actionStopsAndWritesNothing() {
    QFETCH(QString, action);
    QFETCH(QString, plant);
    QFETCH(QString, named);
    TillRun run(31);
    Database& db = run.db();
    run.setMode(QStringLiteral("2"));
    // The return plants aim at the latest sale that has a member, which the retail bill below
    // provides.
    QVERIFY(run.runUntil(QStringLiteral("recharge"), [] { return true; }));
    QVERIFY(run.runUntil(QStringLiteral("retailbill"), [&] {
        return db.scalar(QStringLiteral("SELECT count(*) FROM S_Sale WHERE UserID <> 0")).toInt() > 0;
    }));
    db.exec(plant);
    const QByteArray before = run.digest();

    const TillDriver::Result r = run.driver->run(action);
    QCOMPARE(r.outcome, TillDriver::Outcome::Failed);
    static const QRegularExpression message(
        QStringLiteral("^数据库中保存的金额\\[(?i:nan|500000000000000(\\.0*)?|5e\\+14)\\]无法读取，本次操作没有执行，请检查数据!$"));
    QVERIFY2(message.match(r.note).hasMatch(), qPrintable(r.note));
    QCOMPARE(run.digest(), before);

    const QStringList v = LedgerCheck(db).run(run.logged());
    const QRegularExpression row(named);
    QVERIFY2(std::any_of(v.begin(), v.end(), [&](const QString& s) { return row.match(s).hasMatch(); }),
             qPrintable(v.join(QLatin1Char('\n'))));
}

VTR_TEST_MAIN(TestUnreadableAmounts)
#include "tst_unreadableamounts.moc"

// The large-database generator writes valid data: the ledger check of the crash harness finds
// nothing on a small generated file, and every sold line's quantity and price keep the sign of
// what it is (a sale or a return).
#include "LargeDatabase.h"
#include "LedgerCheck.h"
#include "TestMain.h"

class TestGeneratedData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ledgerHolds_data();
    void ledgerHolds();
};

void TestGeneratedData::ledgerHolds_data() {
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("saleLines");
    QTest::addColumn<int>("countCardRows");
    QTest::newRow("few members, more recharges than members") << 40 << 300 << 50;
    QTest::newRow("members without history") << 300 << 120 << 20;
}

void TestGeneratedData::ledgerHolds() {
    QFETCH(int, members);
    QFETCH(int, saleLines);
    QFETCH(int, countCardRows);
    TestDatabase t;
    Database& db = t.db();
    LargeDatabase::addMembers(db, members);
    LargeDatabase::addSales(db, saleLines, members * 2);
    LargeDatabase::addCatalogueSales(db, 30, saleLines);
    LargeDatabase::addCountCards(db, countCardRows);
    LargeDatabase::addRedemptions(db);

    LedgerCheck ledger(db);
    ledger.shiftsRecorded = false; // the generator writes history as it was before shifts
    const QStringList violations = ledger.run({});
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    QVERIFY(ledger.sales > members / 10);
    QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM User_Cash")).toInt() > 0);
    QCOMPARE(ledger.consumptions, countCardRows);
    QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM S_Sale WHERE FCardAll > 0")).toInt() > 0);

    // the sales were written with their ids: the next sale the till writes takes a new one
    const qint64 last = db.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toLongLong();
    QCOMPARE(db.scalar(QStringLiteral("INSERT INTO S_Sale (UserID) VALUES (1) RETURNING SaleID")).toLongLong(),
             last + 1);
    db.exec(QStringLiteral("DELETE FROM S_Sale WHERE SaleID = ?"), {last + 1});

    // a line sold has a positive price and quantity, a returned one both negative
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail WHERE (ProShuliang > 0) <> "
                                      "(ProSalePrice > 0) OR ProShuliang = 0"))
                 .toInt(),
             0);
}

VTR_TEST_MAIN(TestGeneratedData)
#include "tst_generateddata.moc"

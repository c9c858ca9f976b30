/*
 * Checks BillCounter's two number formats and its per-series counters. Counters are stored in the
 * database, and two connections on separate threads must never draw the same number.
 */
#include "TestMain.h"
#include "db/BillCounter.h"
#include "db/Database.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <atomic>

class TestBillCounter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formats_data();
    void formats();
    void continuesAfterExistingRowsAndNeverRepeats();
    void twoTillsNeverShareANumber();
};

void TestBillCounter::formats_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<QString>("padded");
    QTest::addColumn<QString>("plain");
    // padded writes the date as yyyyMMdd before the counter, so 2009-03-05 with 42 gives
    // "2009030542". plain drops the zero padding of month and day, giving "20093542".
    QTest::newRow("march") << QDate(2009, 3, 5) << qint64(42) << "2009030542"
                           << "20093542";
    QTest::newRow("december") << QDate(2024, 12, 8) << qint64(41) << "2024120841"
                              << "202412841";
    QTest::newRow("first") << QDate(2024, 12, 8) << qint64(1) << "202412081"
                           << "20241281";
}

void TestBillCounter::formats() {
    QFETCH(QDate, day);
    QFETCH(qint64, counter);
    QFETCH(QString, padded);
    QFETCH(QString, plain);
    QCOMPARE(BillCounter::padded(day, counter), padded);
    QCOMPARE(BillCounter::plain(day, counter), plain);
}

void TestBillCounter::continuesAfterExistingRowsAndNeverRepeats() {
    TestDatabase t;
    Database& db = t.db();
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("INSERT INTO TblAddMoney (FBillNo) VALUES (?)"), {QString::number(i)});
    // Three bills already exist, so the series starts at 4. peek does not use the number up, and
    // only take does.
    QCOMPARE(BillCounter::peek(db, QStringLiteral("TblAddMoney")), qint64(4));
    QCOMPARE(BillCounter::take(db, QStringLiteral("TblAddMoney")), qint64(4));
    QCOMPARE(BillCounter::peek(db, QStringLiteral("TblAddMoney")), qint64(5));
    // deleting bills frees no number
    db.exec(QStringLiteral("DELETE FROM TblAddMoney"));
    // Numbers already taken stay taken: after every bill is deleted, take still returns 5, not 1.
    QCOMPARE(BillCounter::take(db, QStringLiteral("TblAddMoney")), qint64(5));
    // series are independent
    QCOMPARE(BillCounter::take(db, QStringLiteral("S_Order")), qint64(1));
    // A series name containing a semicolon and spaces is refused with DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, BillCounter::take(db, QStringLiteral("S_Order; DROP TABLE x")));
}

void TestBillCounter::twoTillsNeverShareANumber() {
    TestDatabase t;
    // The schema is installed on this thread before the threads start, so neither thread meets an
    // empty database.
    t.db(); // installs the schema
    const DbConfig config = t.config();
    constexpr int perTill = 40;
    QList<qint64> taken[2];
    std::atomic<int> failures{0};
    // Each thread opens its own Database from the same config, because a Qt SQL connection belongs
    // to the thread that made it. Each thread writes only its own list, and failures is atomic
    // because both threads may increment it.
    auto till = [&](int n) {
        return QThread::create([&, n] {
            Database db(config);
            try {
                db.open();
                for (int i = 0; i < perTill; ++i)
                    taken[n] << BillCounter::take(db, QStringLiteral("TblAddMoney"));
            } catch (const DbError& e) {
                qWarning("%s", qPrintable(e.text()));
                ++failures;
            }
        });
    };
    QThread* a = till(0);
    QThread* b = till(1);
    a->start();
    b->start();
    QVERIFY(a->wait(60000));
    QVERIFY(b->wait(60000));
    delete a;
    delete b;
    QCOMPARE(failures.load(), 0);
    QSet<qint64> all;
    for (const auto& list : taken)
        for (qint64 v : list)
            all.insert(v);
    // 80 distinct numbers with a maximum of 80 means the numbers 1..80 were all handed out, with
    // no repeats and no gaps.
    QCOMPARE(all.size(), 2 * perTill);
    QCOMPARE(*std::max_element(all.begin(), all.end()), qint64(2 * perTill));
}

VTR_TEST_MAIN(TestBillCounter)
#include "tst_billcounter.moc"

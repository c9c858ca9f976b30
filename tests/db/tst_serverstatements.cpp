// Statements run by name on the server: placeholders numbered outside quoted text, values bound
// as on the file (null, empty, quotes, Chinese, numbers, dates), one statement prepared once,
// the session holding no more than it may, and statements that stay right across a rolled-back
// transaction and a changed table.
#include "TestMain.h"
#include "db/ServerStatements.h"
#include "db/Transaction.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
int heldByName(Database& db, const QString& like) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE name LIKE ?"), {like})
        .toInt();
}
} // namespace

class TestServerStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbered_data();
    void numbered();
    void valuesBoundAsOnTheFile_data();
    void valuesBoundAsOnTheFile();
    void preparedOnceAndHeldWithinLimit();
    void rightAfterRollbackAndChangedTable();
};

void TestServerStatements::numbered_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "SELECT a FROM t WHERE b = ? AND c = ?"
                           << "SELECT a FROM t WHERE b = $1 AND c = $2";
    QTest::newRow("in quoted text") << "SELECT '?', ? FROM t WHERE d = 'a?b'"
                                    << "SELECT '?', $1 FROM t WHERE d = 'a?b'";
    QTest::newRow("doubled quote") << "SELECT 'it''s ?', ?" << "SELECT 'it''s ?', $1";
    QTest::newRow("quoted name") << "SELECT \"列?\" FROM t WHERE x = ?" << "SELECT \"列?\" FROM t WHERE x = $1";
    QTest::newRow("none") << "SELECT 1" << "SELECT 1";
}

void TestServerStatements::numbered() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(ServerStatements::numbered(sql), expected);
}

void TestServerStatements::valuesBoundAsOnTheFile_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored"); // invalid: NULL
    QTest::newRow("null text") << QVariant(QString()) << QVariant();
    QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << QVariant(QStringLiteral(""));
    QTest::newRow("quotes and backslash") << QVariant(QStringLiteral("O'Brien \\ \"x\" ?"))
                                          << QVariant(QStringLiteral("O'Brien \\ \"x\" ?"));
    QTest::newRow("statement in a name") << QVariant(QStringLiteral("x'); DROP TABLE User_Info; --"))
                                         << QVariant(QStringLiteral("x'); DROP TABLE User_Info; --"));
    QTest::newRow("Chinese") << QVariant(QStringLiteral("张三·茶")) << QVariant(QStringLiteral("张三·茶"));
    QTest::newRow("number") << QVariant(qlonglong(-9007199254740993LL)) << QVariant(QStringLiteral("-9007199254740993"));
    QTest::newRow("date") << QVariant(QDate(2026, 12, 14)) << QVariant(QStringLiteral("2026-12-14"));
    QTest::newRow("invalid date") << QVariant(QDate()) << QVariant();
}

void TestServerStatements::valuesBoundAsOnTheFile() {
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    TestDatabase t;
    Database& db = t.db();
    // twice: prepared on the first run, run by name on the second
    for (int round = 0; round < 2; ++round) {
        QVariant read;
        {
            Transaction tx(db); // rolled back
            const QVariant id = db.scalar(
                QStringLiteral("INSERT INTO SL_Color (ColorName) VALUES (CAST(? AS TEXT)) RETURNING ColorID"),
                {value});
            read = db.scalar(QStringLiteral("SELECT ColorName FROM SL_Color WHERE ColorID = ?"), {id});
        }
        QCOMPARE(read.isNull(), !stored.isValid());
        if (stored.isValid())
            QCOMPARE(read.toString(), stored.toString());
    }
}

void TestServerStatements::preparedOnceAndHeldWithinLimit() {
    TestDatabase t;
    if (!t.isServer())
        QSKIP("statements are prepared by name on the server only");
    Database& db = t.db();
    const QString ours = QStringLiteral("vtr\\_stmt\\_%");
    const int before = heldByName(db, ours);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(db.scalar(QStringLiteral("SELECT ? + 1"), {i}).toInt(), i + 1);
    // one more (the count was held already when it counted); none of the driver's own left behind
    QCOMPARE(heldByName(db, ours), before + 1);
    QCOMPARE(heldByName(db, QStringLiteral("qpsqlpstmt%")), 0);

    // a session may hold only so many: the least used goes first
    QSqlQuery q(db.connection());
    ServerStatements few(3);
    const int held = heldByName(db, ours);
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(few.run(q, QStringLiteral("SELECT %1 + ?").arg(i), {1}), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), i + 1);
    }
    QCOMPARE(few.size(), 3);
    QCOMPARE(heldByName(db, ours), held + 3);
}

void TestServerStatements::rightAfterRollbackAndChangedTable() {
    TestDatabase t;
    Database& db = t.db();
    const QString count = QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card = ?");
    {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES (?, ?)"),
                {QStringLiteral("S001"), QStringLiteral("甲")});
        QCOMPARE(db.scalar(count, {QStringLiteral("S001")}).toInt(), 1);
    } // rolled back
    // prepared inside the rolled-back transaction, still there and right
    QCOMPARE(db.scalar(count, {QStringLiteral("S001")}).toInt(), 0);
    {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES (?, ?)"),
                {QStringLiteral("S001"), QStringLiteral("甲")});
        tx.commit();
    }
    QCOMPARE(db.scalar(count, {QStringLiteral("S001")}).toInt(), 1);

    if (t.isServer()) {
        // freed behind the program's back: refused once, prepared again on the next run
        QSqlQuery(db.connection()).exec(QStringLiteral("DEALLOCATE ALL"));
        QVERIFY_THROWS_EXCEPTION(DbError, db.scalar(count, {QStringLiteral("S001")}));
        QCOMPARE(db.scalar(count, {QStringLiteral("S001")}).toInt(), 1);
    }

    const QString all = QStringLiteral("SELECT * FROM SL_Color WHERE ColorID = ?");
    const int columns = db.exec(all, {0}).record().count();
    db.execFixed(QStringLiteral("ALTER TABLE SL_Color ADD COLUMN FExtra INTEGER"));
    QCOMPARE(db.exec(all, {0}).record().count(), columns + 1);
}

VTR_TEST_MAIN(TestServerStatements)
#include "tst_serverstatements.moc"

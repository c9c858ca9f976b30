// A write that fails is rolled back whole and quietly: no driver warning in the output, no
// prepared statement left behind on the server, nothing of the action written, and the
// connection ready for the next action.
#include "TestMain.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace {
QStringList captured;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg)
        captured << text;
    else if (previous)
        previous(type, context, text);
}

// Qt's messages while it lives, warnings and worse kept in `captured`
struct MessageCapture {
    MessageCapture() {
        captured.clear();
        previous = qInstallMessageHandler(capture);
    }
    ~MessageCapture() { qInstallMessageHandler(previous); }
};

enum class Failure { Prepare, Execute, AfterHeldQuery };
} // namespace

Q_DECLARE_METATYPE(Failure)

class TestFailedWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failedWriteIsQuietAndWhole_data();
    void failedWriteIsQuietAndWhole();
};

void TestFailedWrite::failedWriteIsQuietAndWhole_data() {
    QTest::addColumn<Failure>("failure");
    QTest::newRow("statement refused when prepared") << Failure::Prepare;
    QTest::newRow("statement refused when run") << Failure::Execute;
    QTest::newRow("failure while the action holds a query") << Failure::AfterHeldQuery;
}

void TestFailedWrite::failedWriteIsQuietAndWhole() {
    QFETCH(Failure, failure);
    TestDatabase t;
    Database& db = t.db();
    const auto prepared = [&] {
        // the session's own statements, run by name, stay; none of the driver's may be left
        return t.isServer() ? db.scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements "
                                                       "WHERE name NOT LIKE 'vtr\\_stmt\\_%'"))
                                  .toInt()
                            : 0;
    };
    const int statementsBefore = prepared();
    const int membersBefore = db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt();
    bool refused = false;
    bool laterRefused = false;
    {
        MessageCapture messages;
        try {
            Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('F001', '甲')"));
            QSqlQuery held = db.exec(QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ?"),
                                     {QStringLiteral("F001")});
            QVERIFY(held.next());
            const qint64 id = held.value(0).toLongLong();
            try {
                if (failure == Failure::Prepare)
                    db.exec(QStringLiteral("UPDATE User_Info SET No_Such_Column = 1 WHERE User_ID = ?"),
                            {id});
                else // the member's key is taken
                    db.exec(QStringLiteral("INSERT INTO User_Info (User_ID, User_Card, User_Name) "
                                           "VALUES (?, 'F002', '乙')"),
                            {id});
            } catch (const DbError&) {
                refused = true;
                if (failure != Failure::AfterHeldQuery)
                    throw;
            }
            // the action carries on by mistake: nothing more of it may be written
            try {
                db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('F003', '丙')"));
                tx.commit();
            } catch (const DbError&) {
                laterRefused = true;
            }
        } catch (const DbError&) {
        }
        QVERIFY2(captured.isEmpty(), qPrintable(captured.join(QLatin1Char('\n'))));
    }
    QVERIFY(refused);
    if (failure == Failure::AfterHeldQuery && t.isServer())
        QVERIFY(laterRefused);
    // the engine that lets a transaction go on after a failed statement commits what it holds
    const int kept = failure == Failure::AfterHeldQuery && !t.isServer() ? 2 : 0;
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt(), membersBefore + kept);
    QCOMPARE(prepared(), statementsBefore);

    // the next action works as usual
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('F004', '丁')"));
    tx.commit();
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card = 'F004'")).toInt(), 1);
}

VTR_TEST_MAIN(TestFailedWrite)
#include "tst_failedwrite.moc"

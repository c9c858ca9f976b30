// The server goes away under a running till (an immediate shutdown) and comes back: the next
// action works on the same Database object, nothing is retried inside a transaction, and a write
// whose answer was lost is reported rather than repeated. Needs a server this test may restart:
// run through tools/with-private-pg.sh (VTR_TEST_PG_CLUSTER), else it is skipped.

#include "AppFixture.h"
#include "TestMain.h"
#include "base/Money.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "members/TAddMoney_Frm.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

namespace {
QStringList cluster() {
    return QString::fromLocal8Bit(qgetenv("VTR_TEST_PG_CLUSTER")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool pgctl(const QStringList& args) {
    const QStringList c = cluster();
    return QProcess::execute(QStringLiteral("pg_ctlcluster"), QStringList{c.value(0), c.value(1)} + args) ==
           0;
}

void stopServer() {
    QVERIFY(pgctl({QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("immediate")}));
}

void startServer(const DbConfig& config) {
    QVERIFY(pgctl({QStringLiteral("start")}));
    // ready once a fresh connection answers
    for (int i = 0; i < 60; ++i) {
        Database probe(config);
        try {
            probe.open();
            return;
        } catch (const DbError&) {
            QThread::msleep(250);
        }
    }
    QFAIL("the server did not come back");
}

void restartServer(const DbConfig& config) {
    stopServer();
    startServer(config);
}
} // namespace

class TestPgReconnect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readAfterRestartReconnectsAndRetries();
    void serverAwayShowsItsMessageThenWorksAgain();
    void nothingRetriedInsideTransaction();
    void lostWriteIsReportedNotRepeated();
    void rechargeScreenWorksAfterRestart();
};

void TestPgReconnect::init() {
    if (!TestDatabase::serverRequested() || cluster().size() != 2)
        QSKIP("needs a PostgreSQL cluster of its own to restart: run through tools/with-private-pg.sh");
}

void TestPgReconnect::readAfterRestartReconnectsAndRetries() {
    AppFixture f;
    const int id = f.addMember(QStringLiteral("R1"), QStringLiteral("甲"));
    restartServer(f.t.config());
    QCOMPARE(
        f.db().scalar(QStringLiteral("SELECT User_Name FROM User_Info WHERE User_ID = ?"), {id}).toString(),
        QStringLiteral("甲"));
    QCOMPARE(f.db().reconnectCount(), 1);
    // the schema of this database is in use again, not only the connection
    QCOMPARE(f.count(QStringLiteral("User_Info")), 1);
}

void TestPgReconnect::serverAwayShowsItsMessageThenWorksAgain() {
    AppFixture f;
    f.addMember(QStringLiteral("R2"), QStringLiteral("乙"));
    stopServer();
    QString message;
    try {
        f.db().scalar(QStringLiteral("SELECT count(*) FROM User_Info"));
    } catch (const DbError& e) {
        message = e.text();
    }
    QVERIFY2(!message.isEmpty(),
             "a statement while the server is away must fail with the database's message");
    // still away: the next action fails the same way, and does not hang
    QVERIFY_THROWS_EXCEPTION(DbError, f.db().scalar(QStringLiteral("SELECT 1")));
    startServer(f.t.config());
    QCOMPARE(f.count(QStringLiteral("User_Info")), 1);
}

void TestPgReconnect::nothingRetriedInsideTransaction() {
    AppFixture f;
    const int id = f.addMember(QStringLiteral("R3"), QStringLiteral("丙"));
    Database& db = f.db();
    bool failed = false;
    {
        Transaction tx(db);
        db.exec(
            QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4) WHERE User_ID = ?"),
            {Money::fromYuan(50).toVariant(), id});
        restartServer(f.t.config());
        try {
            db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + 1 WHERE User_ID = ?"), {id});
            tx.commit();
        } catch (const DbError&) {
            failed = true;
        }
    }
    QVERIFY2(failed, "a statement inside a transaction whose connection was lost must fail");
    // nothing of the transaction is there, and the next action works
    QCOMPARE(Money::fromVariant(
                 f.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id})),
             Money());
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(), 0);
    {
        Transaction tx(db);
        db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + 1 WHERE User_ID = ?"), {id});
        tx.commit();
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(), 1);
}

void TestPgReconnect::lostWriteIsReportedNotRepeated() {
    AppFixture f;
    const int id = f.addMember(QStringLiteral("R4"), QStringLiteral("丁"));
    restartServer(f.t.config());
    QVERIFY_THROWS_EXCEPTION(
        DbError,
        f.db().exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + 1 WHERE User_ID = ?"), {id}));
    // the connection is back for the next statement; the failed write ran nowhere
    QCOMPARE(f.db().reconnectCount(), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(), 0);
}

void TestPgReconnect::rechargeScreenWorksAfterRestart() {
    AppFixture f;
    const int id = f.addMember(QStringLiteral("R5"), QStringLiteral("戊"));
    auto& s = f.screen<TAddMoney_Frm>("TAddMoney_Frm");
    f.ui.showScreen(s, ShowMode::Modeless);
    s.edt_CardNo.text = QStringLiteral("R5");
    f.fire(s, s.BtnCard);

    // the server goes away while the operator types the amount
    stopServer();
    s.edt_AddMoney.text = QStringLiteral("30");
    f.fire(s, s.BtnOk);
    QCOMPARE(f.ui.errors().size(), 1); // the database's message in the error box
    QVERIFY(f.ui.messages().isEmpty());
    startServer(f.t.config());
    QCOMPARE(Money::fromVariant(
                 f.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id})),
             Money());
    QCOMPARE(f.count(QStringLiteral("TblAddMoney")), 0);

    // the same screen in the same program: the operator presses again and it is done
    f.ui.clearRecords();
    f.ui.showScreen(s, ShowMode::Modeless);
    s.edt_CardNo.text = QStringLiteral("R5");
    f.fire(s, s.BtnCard);
    s.edt_AddMoney.text = QStringLiteral("30");
    f.fire(s, s.BtnOk);
    QCOMPARE(f.ui.errors(), QStringList());
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("充值成功!"));
    QCOMPARE(Money::fromVariant(
                 f.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id})),
             Money::fromYuan(30));
}

VTR_TEST_MAIN(TestPgReconnect)
#include "tst_pgreconnect.moc"

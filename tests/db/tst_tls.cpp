// The server connection over TLS, against a server of its own whose certificate names
// "localhost" (tests/db/with-tls-server.sh makes it): sslmode and sslrootcert reach libpq, a
// certificate that cannot be verified is refused with a clear message at the login window, the
// status bar says whether the connection is encrypted, and the password shows nowhere.
#include "ScriptedUi.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "screen/LoginState.h"
#include "shell/TLoginForm.h"

#include <QDir>

namespace {
// Reads the certificate folder from VTR_TEST_TLS_DIR. An empty result means the variable is unset,
// and init then skips every test.
QString tlsDir() {
    return QString::fromLocal8Bit(qgetenv("VTR_TEST_TLS_DIR"));
}

// Turns a row's certificate stem into a path in that folder, so "ca" gives "<dir>/ca.crt". An
// empty stem gives an empty path, so no root certificate is set.
QString rootCertFile(const QString& which) {
    return which.isEmpty() ? QString() : QDir(tlsDir()).filePath(which + QStringLiteral(".crt"));
}
} // namespace

class TestTls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void connection_data();
    void connection();
    void loginWindowNamesTheRefusal_data();
    void loginWindowNamesTheRefusal();
};

// Runs before each test function. Both the certificate folder and a server configuration are
// needed, because every row connects to a live server.
void TestTls::init() {
    if (tlsDir().isEmpty() || !TestDatabase::serverConfig())
        QSKIP("needs the TLS server of tests/db/with-tls-server.sh");
}

void TestTls::connection_data() {
    QTest::addColumn<QString>("sslMode");
    QTest::addColumn<QString>("rootCert"); // the file's stem in the server's folder; empty for none
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<QString>("reason"); // part of the message when refused
    QTest::newRow("verify-full with its root certificate") << "verify-full"
                                                           << "ca"
                                                           << "localhost" << true << true << "";
    QTest::newRow("verify-ca with its root certificate") << "verify-ca"
                                                         << "ca"
                                                         << "127.0.0.1" << true << true << "";
    QTest::newRow("require, nothing verified") << "require"
                                               << ""
                                               << "127.0.0.1" << true << true << "";
    QTest::newRow("prefer, the default") << "prefer"
                                         << ""
                                         << "localhost" << true << true << "";
    QTest::newRow("disable") << "disable"
                             << ""
                             << "localhost" << true << false << "";
    // The certificate names only localhost, so the refusal message must quote the address that was
    // used.
    QTest::newRow("verify-full to a host name the certificate does not hold")
        << "verify-full"
        << "ca"
        << "127.0.0.1" << false << false << "127.0.0.1";
    QTest::newRow("verify-full, a certificate of another authority")
        << "verify-full"
        << "other-ca"
        << "localhost" << false << false << "certificate verify failed";
    // No missing.crt exists in the folder, so the refusal must name that file.
    QTest::newRow("verify-full, the root certificate file missing")
        << "verify-full"
        << "missing"
        << "localhost" << false << false << "missing.crt";
    // libpq does not know an sslmode with an underscore. isKnownSslMode is false for it too, so
    // connection skips the fixed-prefix check for this row.
    QTest::newRow("an sslmode libpq does not know") << "verify_full"
                                                    << "ca"
                                                    << "localhost" << false << false << "sslmode=verify_full";
}

void TestTls::connection() {
    QFETCH(QString, sslMode);
    QFETCH(QString, rootCert);
    QFETCH(QString, host);
    QFETCH(bool, opens);
    QFETCH(bool, encrypted);
    QFETCH(QString, reason);
    TestDatabase t;
    DbConfig c = t.config();
    c.host = host;
    c.sslMode = sslMode;
    c.sslRootCert = rootCertFile(rootCert);
    // The settings are given to the unopened database before open. A refused connection throws
    // DbError, which sends the row to the catch block.
    t.unopened().setConfig(c);
    try {
        t.unopened().open();
        // Getting here means the connection opened, so a row that expects a refusal fails.
        QVERIFY2(opens, "the connection should have been refused");
        QCOMPARE(t.unopened().isEncrypted(), encrypted);
        // the second connection takes the same settings from its own group
        c.secondaryKind = DbKind::Server;
        c.secondaryHost = host;
        c.secondaryPort = c.port;
        c.secondaryUser = c.user;
        c.secondaryPassword = c.password;
        c.secondaryDatabaseName = c.databaseName;
        c.secondarySslMode = sslMode;
        c.secondarySslRootCert = c.sslRootCert;
        // A second Database built from the secondary group checks those settings. Its query asks
        // the server whether this backend's own connection uses SSL, confirming encryption from
        // the server's side.
        Database second(c);
        QSqlQuery q = second.selectSecondary(
            QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toBool(), encrypted);
    } catch (const DbError& e) {
        // Only rows that expect a refusal may land here. The message must hold the row's reason
        // and never the password.
        QVERIFY2(!opens, qPrintable(e.text()));
        QVERIFY2(e.text().contains(reason), qPrintable(e.text()));
        QVERIFY(!e.text().contains(c.password));
        // For every sslmode the code knows, the message starts with the fixed text that names the
        // mode, for example sslmode=verify-full.
        if (DbConfig::isKnownSslMode(sslMode))
            QVERIFY2(e.text().startsWith(QStringLiteral("无法建立加密连接（sslmode=%1）").arg(sslMode)),
                     qPrintable(e.text()));
    }
}

void TestTls::loginWindowNamesTheRefusal_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("statusBar"); // the connection as the status bar shows it; empty: refused
    QTest::newRow("the name on the certificate") << "localhost"
                                                 << "（已加密）";
    QTest::newRow("another name") << "127.0.0.1"
                                  << "";
}

// The same verify-full refusal, seen through the login window that the app's screens open.
void TestTls::loginWindowNamesTheRefusal() {
    QFETCH(QString, host);
    QFETCH(QString, statusBar);
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    AppScreens screens{t.unopened(), state, ui};
    DbConfig c = t.config();
    c.host = host;
    c.sslMode = QStringLiteral("verify-full");
    c.sslRootCert = rootCertFile(QStringLiteral("ca"));
    t.unopened().setConfig(c);
    ui.showScreen(screens.login(), ShowMode::Modeless);
    // Accepted: no message box, and the connection text in LoginState ends with the encrypted
    // marker and does not hold the password.
    if (!statusBar.isEmpty()) {
        QCOMPARE(ui.messages().size(), 0);
        QVERIFY2(state.ConnectionString.endsWith(statusBar), qPrintable(state.ConnectionString));
        QVERIFY(!state.ConnectionString.contains(c.password));
        return;
    }
    // Refused: exactly one message. It carries the error-number prefix, the sslmode and libpq's
    // host-name mismatch text, and the program exits with code 0.
    QCOMPARE(ui.messages().size(), 1);
    const QString text = ui.lastMessage();
    QVERIFY2(text.startsWith(QStringLiteral("程序出现错误，错误号0503")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("无法建立加密连接（sslmode=verify-full）")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("does not match host name \"127.0.0.1\"")), qPrintable(text));
    QVERIFY(!text.contains(c.password));
    QCOMPARE(ui.exitCode, std::optional<int>(0));
}

VTR_TEST_MAIN(TestTls)
#include "tst_tls.moc"

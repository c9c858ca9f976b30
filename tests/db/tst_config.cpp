/*
 * Checks how DbConfig::fromCommandLine combines built-in defaults, the INI file given with
 * --config and the --database option. It also checks that Database opens its secondary connection
 * read-only, both from a SQLite file and from a PostgreSQL server. The server part needs
 * VTR_TEST_PGSQL and is skipped without it.
 */
#include "TestMain.h"
#include "db/Database.h"
#include "db/DbConfig.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsWithoutASettingsFile();
    void settingsFileChoosesTheServer();
    void databaseOptionWins();
    void secondConnectionIsReadOnly();
    void secondConnectionOnAServer();
};

void TestConfig::defaultsWithoutASettingsFile() {
    QTemporaryDir dir;
    const DbConfig c = DbConfig::fromCommandLine(
        {QStringLiteral("vantrel"), QStringLiteral("--config"), dir.filePath(QStringLiteral("missing.ini"))});
    QCOMPARE(c.kind, DbKind::File);
    // With no settings file, the main database is a local file under the built-in name.
    QCOMPARE(c.filePath, QStringLiteral("VTR_Member.dll"));
    QCOMPARE(c.user, QStringLiteral("vantreluser"));
    QCOMPARE(c.databaseName, QStringLiteral("Vantrel_JXC"));
    QVERIFY(!c.password.isEmpty());
}

void TestConfig::settingsFileChoosesTheServer() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vantrel.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The [database], [thirdparty] and [operator] groups fill separate fields. A quoted value
    // keeps its semicolon, equals sign, comma and apostrophe.
    f.write("[database]\nkind=2\nhost=10.0.0.5\nport=6543\npassword=\"s;e=c, r'et\"\nschema=shop2\n"
            "sslmode=verify-full\nsslrootcert=/etc/vantrel/root.crt\n"
            "[thirdparty]\nfile=/srv/other.db\n[operator]\ndefault_name=boss\n");
    f.close();
    const DbConfig c =
        DbConfig::fromCommandLine({QStringLiteral("vantrel"), QStringLiteral("--config"), ini});
    // kind=2 in the file selects DbKind::Server.
    QCOMPARE(c.kind, DbKind::Server);
    QCOMPARE(c.host, QStringLiteral("10.0.0.5"));
    QCOMPARE(c.port, 6543);
    QCOMPARE(c.password, QStringLiteral("s;e=c, r'et")); // quoted in the file
    QCOMPARE(c.schema, QStringLiteral("shop2"));
    QCOMPARE(c.sslMode, QStringLiteral("verify-full"));
    QCOMPARE(c.sslRootCert, QStringLiteral("/etc/vantrel/root.crt"));
    QCOMPARE(c.secondarySslMode, QStringLiteral("prefer")); // each group has its own
    QCOMPARE(c.secondarySslRootCert, QString());
    QCOMPARE(c.secondaryFile, QStringLiteral("/srv/other.db"));
    QCOMPARE(c.defaultOperatorName, QStringLiteral("boss"));
    // Without a password in [operator], the built-in default is kept.
    QCOMPARE(c.defaultOperatorPassword, QStringLiteral("admin"));
    QCOMPARE(c.settingsFile, ini); // where the other groups (receipts) are read
}

void TestConfig::databaseOptionWins() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vantrel.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[database]\nkind=2\n");
    f.close();
    const DbConfig c =
        DbConfig::fromCommandLine({QStringLiteral("vantrel"), QStringLiteral("--config"), ini,
                                   QStringLiteral("--database"), QStringLiteral("/data/shop.dll")});
    QCOMPARE(c.kind, DbKind::File);
    QCOMPARE(c.filePath, QStringLiteral("/data/shop.dll"));
}

void TestConfig::secondConnectionIsReadOnly() {
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.db"));
    {
        QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        w.setDatabaseName(other);
        QVERIFY(w.open());
        QSqlQuery q(w);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE PType (TypeID INTEGER, FullName TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO PType VALUES (1, '龙井')")));
        w.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    DbConfig config;
    config.filePath = dir.filePath(QStringLiteral("main.dll"));
    config.secondaryFile = other;
    Database db(config);
    db.open();
    QSqlQuery read(db.secondary());
    QVERIFY(read.exec(QStringLiteral("SELECT FullName FROM PType")) && read.next());
    QCOMPARE(read.value(0).toString(), QStringLiteral("龙井"));
    QSqlQuery write(db.secondary());
    // The secondary connection reads but refuses to write.
    QVERIFY(!write.exec(QStringLiteral("DELETE FROM PType")));
}

void TestConfig::secondConnectionOnAServer() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vantrel.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // All the connection settings sit in [thirdparty] and apply only to the secondary connection.
    f.write("[thirdparty]\nkind=2\nhost=10.0.0.9\nport=6432\nuser=reader\nname=OtherShop\npassword=\"p;w\"\n"
            "schema=vendor\nsslmode=require\nsslrootcert=vendor-root.crt\n");
    f.close();
    const DbConfig c =
        DbConfig::fromCommandLine({QStringLiteral("vantrel"), QStringLiteral("--config"), ini});
    QCOMPARE(c.kind, DbKind::File); // the main database keeps its own settings
    QCOMPARE(c.secondaryKind, DbKind::Server);
    QCOMPARE(c.secondaryHost, QStringLiteral("10.0.0.9"));
    QCOMPARE(c.secondaryPort, 6432);
    QCOMPARE(c.secondaryUser, QStringLiteral("reader"));
    QCOMPARE(c.secondaryDatabaseName, QStringLiteral("OtherShop"));
    QCOMPARE(c.secondaryPassword, QStringLiteral("p;w"));
    QCOMPARE(c.secondarySchema, QStringLiteral("vendor"));
    QCOMPARE(c.secondarySslMode, QStringLiteral("require"));
    QCOMPARE(c.secondarySslRootCert, QStringLiteral("vendor-root.crt"));
    // The main connection still has its default SSL mode of prefer.
    QCOMPARE(c.sslMode, QStringLiteral("prefer"));

    const std::optional<DbConfig> server = TestDatabase::serverConfig();
    if (!server)
        QSKIP("no PostgreSQL server given in VTR_TEST_PGSQL");
    DbConfig config;
    config.filePath = dir.filePath(QStringLiteral("main.dll"));
    config.secondaryKind = DbKind::Server;
    config.secondaryHost = server->host;
    config.secondaryPort = server->port;
    config.secondaryUser = server->user;
    config.secondaryPassword = server->password;
    config.secondaryDatabaseName = server->databaseName;
    Database db(config);
    db.open();
    QSqlQuery read(db.secondary());
    QVERIFY(read.exec(QStringLiteral("SELECT 1")) && read.next());
    QSqlQuery write(db.secondary());
    QVERIFY(!write.exec(QStringLiteral("CREATE TABLE vtr_never (x integer)")));
    // On a server, the write is refused because the session is read-only.
    QVERIFY(write.lastError().text().contains(QStringLiteral("read-only")));
    // A schema name with a semicolon and a space makes secondary() throw DbError instead of
    // connecting.
    config.secondarySchema = QStringLiteral("no-such; schema");
    Database bad(config);
    QVERIFY_THROWS_EXCEPTION(DbError, bad.secondary());
}

VTR_TEST_MAIN(TestConfig)
#include "tst_config.moc"

#pragma once

#include <QString>
#include <QStringList>

class QSettings;

enum class DbKind { File = 1, Server = 2 };

// Where the data lives. Read from the [database] and [thirdparty] groups of the settings file;
// every key is optional and falls back to the defaults below.
struct DbConfig {
    DbKind kind = DbKind::File;

    // kind 1: the embedded SQLite file, relative paths resolved against the working directory
    QString filePath = QStringLiteral("VTR_Member.dll");

    // kind 2: PostgreSQL
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString user = QStringLiteral("vantreluser");
    QString databaseName = QStringLiteral("Vantrel_JXC");
    QString password = QStringLiteral("rq52907314hxtmkbne");
    QString schema; // optional: a PostgreSQL schema of its own (several shops on one server)
    // TLS of the connection, as libpq names them: sslmode (disable, allow, prefer, require,
    // verify-ca, verify-full) and the file of the root certificate that signed the server's
    QString sslMode = QStringLiteral("prefer");
    QString sslRootCert;

    // the read-only second connection of the third-party front-end mode: an SQLite file (kind 1)
    // or a PostgreSQL database (kind 2), from the [thirdparty] group
    DbKind secondaryKind = DbKind::File;
    QString secondaryFile = QStringLiteral("ThirdParty.db");
    QString secondaryHost = QStringLiteral("127.0.0.1");
    int secondaryPort = 5432;
    QString secondaryUser;
    QString secondaryDatabaseName;
    QString secondaryPassword;
    QString secondarySchema;
    QString secondarySslMode = QStringLiteral("prefer");
    QString secondarySslRootCert;

    // the operator created with a new database, named on the login window's hint line
    QString defaultOperatorName = QStringLiteral("admin");
    QString defaultOperatorPassword = QStringLiteral("admin");

    // this till's name ([till] name=, the host name by default) and the store its shifts belong to
    // ([till] store=, a store name; empty: the first store): two tills on one server keep their
    // own shifts by it
    QString tillName = defaultTillName();
    QString tillStore;

    // the settings file this was read from, for the other groups in it
    QString settingsFile = QStringLiteral("vantrel.ini");

    static DbConfig fromSettings(QSettings& settings);
    static QString defaultTillName();
    // The program's command line: --config PATH names the settings file (default: settingsFile),
    // --database PATH an SQLite file that takes precedence over it. --help and --version print
    // and end the program.
    static DbConfig fromCommandLine(const QStringList& arguments,
                                    const QString& settingsFile = QStringLiteral("vantrel.ini"));
    // An sslmode that libpq knows.
    static bool isKnownSslMode(const QString& mode);
    // key=value pairs as libpq writes them: "host=127.0.0.1 port=5432 user=u password=p dbname=d"
    static DbConfig fromPgConnInfo(const QString& connInfo);
};

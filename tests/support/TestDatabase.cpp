#include "TestDatabase.h"

#include "base/PasswordHash.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

namespace {
// Every test program links this file. Their passwords are throw-away ones: hash them at the least
// cost, or the hashing takes most of the suite's time. tst_passwordhash checks both costs.
const bool cheapHashes = [] {
    PasswordHash::setCost(PasswordHash::Cost::Minimal);
    return true;
}();
} // namespace

bool TestDatabase::serverRequested() {
    return qgetenv("VTR_TEST_DB") == "pgsql";
}

std::optional<DbConfig> TestDatabase::serverConfig() {
    const QByteArray info = qgetenv("VTR_TEST_PGSQL");
    if (info.isEmpty())
        return std::nullopt;
    return DbConfig::fromPgConnInfo(QString::fromUtf8(info));
}

int TestDatabase::skipCode() {
    if (serverRequested() && !serverConfig()) {
        std::fprintf(stderr, "skipped: VTR_TEST_DB=pgsql but no server in VTR_TEST_PGSQL\n");
        return 77;
    }
    return 0;
}

TestDatabase::TestDatabase() {
    static QAtomicInt counter;
    if (serverRequested() && serverConfig()) {
        config_ = *serverConfig();
        config_.schema = QStringLiteral("t_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(counter.fetchAndAddRelaxed(1));
    } else {
        config_.kind = DbKind::File;
        config_.filePath = dir_.filePath(QStringLiteral("VTR_Member.dll"));
    }
    // what a screen writes to the till's settings file stays in the test's own folder
    config_.settingsFile = dir_.filePath(QStringLiteral("vantrel.ini"));
    db_ = std::make_unique<Database>(config_);
}

Database& TestDatabase::db() {
    if (!db_->isOpen())
        db_->open();
    return *db_;
}

TestDatabase::~TestDatabase() {
    db_.reset();
    if (config_.kind != DbKind::Server)
        return;
    const QString name = QStringLiteral("drop_") + config_.schema;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        c.setHostName(config_.host);
        c.setPort(config_.port);
        c.setUserName(config_.user);
        c.setPassword(config_.password);
        c.setDatabaseName(config_.databaseName);
        if (c.open()) {
            QSqlQuery q(c);
            q.exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + config_.schema + QStringLiteral(" CASCADE"));
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
}

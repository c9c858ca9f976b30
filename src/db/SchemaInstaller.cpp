/*
 * Brings the connected database to the schema this program expects. prepare counts the tables and
 * views of the current schema: an empty database is installed from the engine's resource scripts,
 * and any other is stepped up through the numbered migration scripts. Each script is split into
 * statements that run one by one. Install runs all of its scripts and its two inserts in a single
 * transaction. Migration commits one version at a time, so a failure keeps the versions already
 * reached.
 */
#include "db/SchemaInstaller.h"

#include "base/PasswordHash.h"
#include "db/Database.h"
#include "db/SqlScript.h"
#include "db/Transaction.h"

#include <QFile>
#include <QSqlQuery>

SchemaInstaller::SchemaInstaller(Database& db) : db_(db) {}

QString SchemaInstaller::engineFolder() const {
    return db_.isServer() ? QStringLiteral(":/db/postgresql/") : QStringLiteral(":/db/sqlite/");
}

bool SchemaInstaller::isEmpty() {
    const QVariant n =
        db_.isServer()
            ? db_.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                        "WHERE table_schema = current_schema()"))
            : db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view')"));
    // Views count as well on both engines, so a database that holds only views is migrated rather
    // than installed.
    return n.toLongLong() == 0;
}

int SchemaInstaller::version() {
    const bool hasTable =
        db_.isServer()
            ? db_.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                        "table_schema = current_schema() AND table_name = 'schemaversion'"))
                      .toLongLong() > 0
            : db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                        "lower(name) = 'schemaversion'"))
                      .toLongLong() > 0;
    if (!hasTable)
        return 0;
    // An empty SchemaVersion table gives NULL, which toInt reads as 0, the same as having no
    // table.
    return db_.scalar(QStringLiteral("SELECT max(Version) FROM SchemaVersion")).toInt();
}

void SchemaInstaller::runScript(const QString& resourcePath) {
    const QStringList statements = SqlScript::split(SqlScript::load(resourcePath));
    for (const QString& s : statements)
        db_.execFixed(s);
}

void SchemaInstaller::prepare() {
    if (isEmpty())
        install();
    else
        migrate();
}

void SchemaInstaller::install() {
    const DbConfig& c = db_.config();
    Transaction tx(db_);
    // Only schema.sql differs by engine; views.sql and seed.sql are shared and run after the
    // tables exist.
    runScript(engineFolder() + QStringLiteral("schema.sql"));
    runScript(QStringLiteral(":/db/views.sql"));
    runScript(QStringLiteral(":/db/seed.sql"));
    // The first operator goes into group '99' with its password stored hashed; kCurrentVersion is
    // then recorded, so the next start migrates nothing.
    db_.exec(QStringLiteral("INSERT INTO admin (Admin_Name, Admin_Pwd, Admin_Group) VALUES (?, ?, '99')"),
             {c.defaultOperatorName, PasswordHash::hash(c.defaultOperatorPassword)});
    db_.exec(QStringLiteral("INSERT INTO SchemaVersion (Version) VALUES (?)"), {kCurrentVersion});
    tx.commit();
}

void SchemaInstaller::migrate() {
    const int from = version();
    if (from == 0)
        return; // a database made elsewhere: opened as it is
    // From version 8, for example, migrate_9.sql and then migrate_10.sql run, each in its own
    // transaction.
    for (int v = from + 1; v <= kCurrentVersion; ++v) {
        const QString path = engineFolder() + QStringLiteral("migrate_%1.sql").arg(v);
        Transaction tx(db_);
        // A version with no script file still has its number recorded.
        if (QFile::exists(path))
            runScript(path);
        // No WHERE clause: every row of SchemaVersion is set to v.
        db_.exec(QStringLiteral("UPDATE SchemaVersion SET Version = ?"), {v});
        tx.commit();
    }
}

#include "db/Database.h"

#include "base/InputRefused.h"
#include "base/PrivateFiles.h"
#include "db/SchemaInstaller.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace {
QString nextConnectionName(const char* stem) {
    static QAtomicInt counter;
    return QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(counter.fetchAndAddRelaxed(1));
}

// the server's own words for a statement of a transaction that already failed
const QString kAborted =
    QStringLiteral("current transaction is aborted, commands ignored until end of transaction block");

bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}
// The connect options of a server connection: the wait for the server and its TLS settings.
// Throws DbError for an sslmode libpq does not know, or a certificate path it cannot be given.
QString serverOptions(const QString& sslMode, const QString& rootCert) {
    if (!DbConfig::isKnownSslMode(sslMode))
        throw DbError(
            QStringLiteral("数据库连接设置有误：sslmode=%1 不是可用的值，可用的值为 disable、allow、"
                           "prefer、require、verify-ca、verify-full。")
                .arg(sslMode));
    QString options = QStringLiteral("connect_timeout=5;sslmode=") + sslMode;
    if (!rootCert.isEmpty()) {
        // the driver splits the options at ';' and hands them to libpq, which reads quoted values
        if (rootCert.contains(QLatin1Char(';')))
            throw DbError(
                QStringLiteral("数据库连接设置有误：sslrootcert 的路径不能含有分号：%1").arg(rootCert));
        QString quoted = QFileInfo(rootCert).absoluteFilePath();
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\''), QLatin1String("\\'"));
        options += QStringLiteral(";sslrootcert='") + quoted + QLatin1Char('\'');
    }
    return options;
}

// The reason a server connection could not be opened, with the TLS settings when they ask for
// more than the default
DbError openFailure(const QSqlDatabase& db, const QString& sslMode) {
    if (sslMode == QLatin1String("require") || sslMode.startsWith(QLatin1String("verify")))
        return DbError(
            QStringLiteral("无法建立加密连接（sslmode=%1）：%2").arg(sslMode, db.lastError().text()));
    return DbError(db.lastError(), QString());
}
} // namespace

Database::Database(DbConfig config)
    : config_(std::move(config)), connectionName_(nextConnectionName("ADOConnection1")),
      secondaryName_(nextConnectionName("ADOConnection2")) {}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
    QSqlDatabase::removeDatabase(secondaryName_);
}

void Database::setConfig(const DbConfig& config) {
    close();
    config_ = config;
}

void Database::open() {
    close();
    // a connection opened before is reused: removing it would cut off models that still hold it
    const auto connectionFor = [this](const QString& driver) {
        if (QSqlDatabase::contains(connectionName_)) {
            QSqlDatabase existing = QSqlDatabase::database(connectionName_, false);
            if (existing.driverName() == driver)
                return existing;
            existing = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_);
        }
        return QSqlDatabase::addDatabase(driver, connectionName_);
    };
    QSqlDatabase db;
    if (config_.kind == DbKind::File) {
        filePath_ = QFileInfo(config_.filePath).absoluteFilePath();
        keepFilePrivate();
        db = connectionFor(QStringLiteral("QSQLITE"));
        db.setDatabaseName(filePath_);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        filePath_.clear();
        if (!config_.schema.isEmpty() && !isPlainIdentifier(config_.schema))
            throw DbError(QStringLiteral("invalid schema name: %1").arg(config_.schema));
        db = connectionFor(QStringLiteral("QPSQL"));
        db.setHostName(config_.host);
        db.setPort(config_.port);
        db.setUserName(config_.user);
        db.setPassword(config_.password);
        db.setDatabaseName(config_.databaseName);
        db.setConnectOptions(serverOptions(config_.sslMode, config_.sslRootCert));
    }
    // Numbers come back as their exact decimal text, so money never passes through a double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open())
        throw config_.kind == DbKind::Server ? openFailure(db, config_.sslMode)
                                             : DbError(db.lastError(), QString());
    try {
        startSession();
        SchemaInstaller installer(*this);
        installer.prepare();
    } catch (...) {
        close();
        throw;
    }
    opened_ = true;
}

void Database::keepFilePrivate() {
    // A new file is made here for its owner alone; SQLite gives the -wal and -shm files it makes
    // later the rights of the database file. Files found open to others are narrowed.
    if (!QFileInfo::exists(filePath_)) {
        PrivateFiles::create(filePath_); // when it cannot be made, opening reports why
        return;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        PrivateFiles::narrow(filePath_ + QLatin1String(suffix));
}

void Database::startSession() {
    if (config_.kind == DbKind::File) {
        execOnce(QStringLiteral("PRAGMA journal_mode=WAL"));
        execOnce(QStringLiteral("PRAGMA busy_timeout=5000"));
    } else {
        execOnce(QStringLiteral("SET client_encoding TO 'UTF8'"));
        // A grid's cursor is held past its transaction, so its whole result is made at once: it
        // is planned for all of its rows, as the same statement run plainly is.
        execOnce(QStringLiteral("SET cursor_tuple_fraction = 1.0"));
        if (!config_.schema.isEmpty()) {
            // validated in open() as a plain identifier: it cannot change what the statement does
            execOnce(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + config_.schema);
            execOnce(QStringLiteral("SET search_path TO ") + config_.schema);
        }
    }
}

bool Database::reopenIfLost() {
    if (inTransaction_ || !QSqlDatabase::contains(connectionName_))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (!opened_)
        return false; // closed on purpose
    // the driver closes a connection it finds broken; one still open is probed
    if (db.isOpen()) {
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false; // the connection works: the statement itself failed
    }
    // the same connection object is opened again: grids that hold it keep working once reloaded
    db.close();
    statements_.forget(); // they went with the session
    if (!db.open())
        throw DbError(db.lastError(), QString());
    try {
        startSession();
    } catch (...) {
        db.close();
        throw;
    }
    ++reconnects_;
    return true;
}

namespace {
QString firstWord(const QString& sql) {
    return sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
}

// A statement that changes nothing when it runs twice: a read, or the start of a transaction.
bool isRepeatable(const QString& sql) {
    const QString head = firstWord(sql);
    return head == QLatin1String("SELECT") || head == QLatin1String("BEGIN") ||
           head == QLatin1String("PRAGMA");
}

bool isTransactionControl(const QString& sql) {
    static const QStringList words{QStringLiteral("BEGIN"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
                                   QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    return words.contains(firstWord(sql));
}
} // namespace

void Database::close() {
    statements_.forget();
    inTransaction_ = false;
    failed_ = false;
    opened_ = false;
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    if (QSqlDatabase::contains(secondaryName_)) {
        QSqlDatabase db = QSqlDatabase::database(secondaryName_, false);
        db.close();
    }
}

bool Database::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase Database::connection() const {
    if (!QSqlDatabase::contains(connectionName_))
        throw DbError(QStringLiteral("数据库未连接"));
    return QSqlDatabase::database(connectionName_, false);
}

bool Database::isEncrypted() {
    if (!isServer())
        return false;
    return scalar(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).toBool();
}

QString Database::filePath() const {
    return filePath_;
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& values) {
    return run(sql, values, true);
}

QSqlQuery Database::select(const QString& sql, const QVariantList& values) {
    return run(sql, values, false);
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values, bool forwardOnly) {
    try {
        return runOnce(sql, values, forwardOnly);
    } catch (const DbError&) {
        if (!reopenIfLost() || !isRepeatable(sql))
            throw;
    }
    return runOnce(sql, values, forwardOnly);
}

QSqlQuery Database::runOnce(const QString& sql, const QVariantList& values, bool forwardOnly) {
    if (inTransaction_ && failed_)
        throw DbError(kAborted, sql);
    return runOn(connection(), sql, values, forwardOnly, [this] { endFailedTransaction(); },
                 isServer() ? &statements_ : nullptr);
}

void Database::endFailedTransaction() {
    // A failed statement aborts the server's transaction: every later statement of it would be
    // refused by the server (and a query object the driver prepared could not be freed in it).
    // Rolled back at once; the rest of the action is refused here until its Transaction ends.
    if (!isServer() || !inTransaction_ || failed_)
        return;
    failed_ = true;
    QSqlQuery rollback(connection());
    rollback.exec(QStringLiteral("ROLLBACK")); // a lost connection has no transaction left either
}

QSqlQuery Database::selectSecondary(const QString& sql, const QVariantList& values) {
    return runOn(secondary(), sql, values, false, [] {});
}

QSqlQuery Database::runOn(const QSqlDatabase& connection, const QString& sql, const QVariantList& values,
                          bool forwardOnly, const std::function<void()>& onFailure,
                          ServerStatements* statements) {
    InputRefused::check(values);
    QSqlQuery q(connection);
    q.setForwardOnly(forwardOnly);
    // the failure is handled while the query object still lives: it is freed after
    const auto fail = [&] {
        DbError error(q.lastError(), sql);
        onFailure();
        throw error;
    };
    if (statements) {
        if (!statements->run(q, sql, values))
            fail();
        return q;
    }
    if (!q.prepare(sql))
        fail();
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        fail();
    return q;
}

void Database::declareCursor(const QString& name, const QString& sql, const QVariantList& values) {
    InputRefused::check(values);
    const auto declare = [&] {
        runUnprepared(QStringLiteral("DECLARE ") + name + QStringLiteral(" NO SCROLL CURSOR WITH HOLD FOR ") +
                          ServerStatements::withValues(sql, values, connection().driver()),
                      sql);
    };
    try {
        declare();
        return;
    } catch (const DbError&) {
        if (!reopenIfLost())
            throw;
    }
    declare();
}

QSqlQuery Database::fetchCursor(const QString& name, int rows) {
    return runUnprepared(QStringLiteral("FETCH FORWARD %1 FROM ").arg(rows) + name, QStringLiteral("FETCH"));
}

void Database::closeCursor(const QString& name) noexcept {
    try {
        if (!isOpen() || (inTransaction_ && failed_))
            return;
        QSqlQuery q(connection());
        // a cursor that is gone (a lost connection) would fail the action's transaction
        if (inTransaction_ && !exec(QStringLiteral("SELECT 1 FROM pg_cursors WHERE name = ?"), {name}).next())
            return;
        q.exec(QStringLiteral("CLOSE ") + name);
    } catch (const DbError&) {
    }
}

QSqlQuery Database::runUnprepared(const QString& text, const QString& sql) {
    if (inTransaction_ && failed_)
        throw DbError(kAborted, sql);
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.exec(text)) {
        DbError error(q.lastError(), sql);
        endFailedTransaction();
        throw error;
    }
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

QSqlDatabase Database::secondary() {
    const bool server = config_.secondaryKind == DbKind::Server;
    const QString driver = server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    QSqlDatabase db;
    if (QSqlDatabase::contains(secondaryName_)) {
        db = QSqlDatabase::database(secondaryName_, false);
        if (db.isOpen())
            return db;
        if (db.driverName() != driver) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(secondaryName_);
        }
    }
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(driver, secondaryName_);
    if (server) {
        if (!config_.secondarySchema.isEmpty() && !isPlainIdentifier(config_.secondarySchema))
            throw DbError(QStringLiteral("invalid schema name: %1").arg(config_.secondarySchema));
        db.setHostName(config_.secondaryHost);
        db.setPort(config_.secondaryPort);
        db.setUserName(config_.secondaryUser);
        db.setPassword(config_.secondaryPassword);
        db.setDatabaseName(config_.secondaryDatabaseName);
        db.setConnectOptions(serverOptions(config_.secondarySslMode, config_.secondarySslRootCert));
    } else {
        // opened read-only: a missing file is reported, never created
        db.setDatabaseName(QFileInfo(config_.secondaryFile).absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    }
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open())
        throw server ? openFailure(db, config_.secondarySslMode) : DbError(db.lastError(), QString());
    if (server) {
        QSqlQuery q(db);
        QStringList setup{QStringLiteral("SET client_encoding TO 'UTF8'"),
                          QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")};
        if (!config_.secondarySchema.isEmpty()) // checked above: a plain identifier
            setup << QStringLiteral("SET search_path TO ") + config_.secondarySchema;
        for (const QString& sql : setup) {
            if (!q.exec(sql)) {
                const DbError error(q.lastError(), sql);
                db.close();
                throw error;
            }
        }
    }
    return db;
}

void Database::execFixed(const QString& sql) {
    try {
        execOnce(sql);
        return;
    } catch (const DbError&) {
        if (!reopenIfLost() || !isRepeatable(sql))
            throw;
    }
    execOnce(sql);
}

void Database::execOnce(const QString& sql) {
    if (inTransaction_ && failed_)
        throw DbError(kAborted, sql);
    QSqlQuery q(connection());
    if (!q.exec(sql)) {
        DbError error(q.lastError(), sql);
        if (sql == QLatin1String("COMMIT"))
            failed_ = inTransaction_ && isServer(); // the server ended the transaction itself
        else
            endFailedTransaction();
        throw error;
    }
    if (isServer() && statements_.size() > 0 && !isTransactionControl(sql)) {
        // a prepared statement whose tables changed may no longer match its result columns
        if (!q.exec(QStringLiteral("DEALLOCATE ALL"))) {
            DbError error(q.lastError(), QStringLiteral("DEALLOCATE ALL"));
            endFailedTransaction();
            throw error;
        }
        statements_.forget();
    }
}

void Database::begin() {
    if (inTransaction_)
        throw DbError(QStringLiteral("a transaction is already open"));
    // IMMEDIATE takes the write lock at once, so two tills never deadlock half way through an action
    execFixed(isServer() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = true;
    failed_ = false;
}

void Database::commit() {
    execFixed(QStringLiteral("COMMIT")); // refused when a statement of the transaction failed
    inTransaction_ = false;
}

void Database::rollback() {
    inTransaction_ = false;
    if (failed_) {
        failed_ = false; // rolled back when its statement failed
        return;
    }
    execFixed(QStringLiteral("ROLLBACK"));
}

#pragma once

#include "db/DbConfig.h"
#include "db/DbError.h"
#include "db/ServerStatements.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

// Owns the one connection every screen runs on (and the read-only second connection of the
// third-party front-end mode). Every statement is prepared and takes its values bound; a failure
// throws DbError carrying the database's own text.
class Database {
public:
    explicit Database(DbConfig config = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const DbConfig& config() const { return config_; }
    void setConfig(const DbConfig& config);
    DbKind kind() const { return config_.kind; }
    bool isServer() const { return config_.kind == DbKind::Server; }

    // Opens the connection; a database without any table receives the schema and its starting rows,
    // an existing one is brought up to the current schema version. Throws DbError. A new SQLite
    // file is made readable by its owner only; an existing one open to others is narrowed so.
    void open();
    void close();
    bool isOpen() const;

    QSqlDatabase connection() const;
    // Whether the server connection runs over TLS (the server's own view of it); false for a file.
    bool isEncrypted();
    // Absolute path of the SQLite file (kind 1), empty for the server kind.
    QString filePath() const;

    // Prepares sql, binds values to its ? placeholders in order, executes. Throws DbError.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The same for a result that a grid walks back and forth (rows fetched as they are needed).
    QSqlQuery select(const QString& sql, const QVariantList& values = {});
    // A fixed statement that takes no values (schema files, transaction control), run unprepared:
    // PostgreSQL cannot prepare DDL. Never for text that holds anything typed or read.
    void execFixed(const QString& sql);
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // A server cursor (RowCursor's): declared WITH HOLD for the statement with its values, its
    // rows fetched in batches, closed. Names are the caller's own plain identifiers. Throw DbError;
    // closing never throws and leaves a transaction as it was.
    void declareCursor(const QString& name, const QString& sql, const QVariantList& values);
    QSqlQuery fetchCursor(const QString& name, int rows);
    void closeCursor(const QString& name) noexcept;

    // The read-only second connection, opened on first use: the SQLite file or the PostgreSQL
    // database that the [thirdparty] settings name. Throws DbError.
    QSqlDatabase secondary();
    // A bound statement on the second connection, as select() is on the first. Throws DbError.
    QSqlQuery selectSecondary(const QString& sql, const QVariantList& values = {});

    // The server may drop the connection (a restart, a network break). A statement that fails while
    // no transaction is open is followed by a check of the connection; a lost one is opened again
    // once, and the statement runs again when it only reads (or begins a transaction): a write
    // whose answer was lost may have been carried out, so its failure is reported instead. Inside
    // a transaction nothing is retried: the action fails whole with the database's message.
    // How many times the connection was opened again.
    int reconnectCount() const { return reconnects_; }

    // Transactions: use the Transaction guard rather than these.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

private:
    void keepFilePrivate();
    QSqlQuery run(const QString& sql, const QVariantList& values, bool forwardOnly);
    // statements: the session's prepared statements, on the server; null to prepare sql anew
    static QSqlQuery runOn(const QSqlDatabase& connection, const QString& sql, const QVariantList& values,
                           bool forwardOnly, const std::function<void()>& onFailure,
                           ServerStatements* statements = nullptr);
    // A statement of the open transaction failed: on the server, rolls it back at once.
    void endFailedTransaction();
    QSqlQuery runOnce(const QString& sql, const QVariantList& values, bool forwardOnly);
    void execOnce(const QString& sql);
    // A statement the server cannot prepare, run as text; sql is what a failure names.
    QSqlQuery runUnprepared(const QString& text, const QString& sql);
    // Session settings of a freshly opened connection.
    void startSession();
    // After a failed statement outside a transaction: true when the connection was lost and has
    // been opened again; throws the database's message when it cannot be opened again.
    bool reopenIfLost();

    DbConfig config_;
    bool opened_ = false; // open() succeeded and close() was not called since
    QString connectionName_;
    QString secondaryName_;
    QString filePath_;
    bool inTransaction_ = false;
    bool failed_ = false; // a statement of the open transaction failed (server: already rolled back)
    int reconnects_ = 0;
    ServerStatements statements_; // of the first connection's session, on the server
};

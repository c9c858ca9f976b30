#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlDriver;

// The bound statements of one server session, each prepared once under a name of its own and run
// by that name from then on. The driver prepares, executes and frees every query object it is
// given, three round trips to the server for each statement; a statement prepared before takes
// one. The values travel as the driver sends bound values, each formatted and escaped by it.
// Keeps the statements used most recently; the server keeps a prepared statement for the session
// whatever becomes of the transaction it was prepared in.
class ServerStatements {
public:
    explicit ServerStatements(int capacity = 256) : capacity_(capacity) {}

    // Runs sql, its ? placeholders bound to values in order, through q (made on the session's
    // connection). False when the server refused it: q then holds the server's error.
    bool run(QSqlQuery& q, const QString& sql, const QVariantList& values);
    // The statements prepared on this session, forgotten: the session ended, or the caller
    // freed them on the server (the schema changed under them).
    void forget() { named_.clear(); }
    int size() const { return int(named_.size()); }

    // sql with its ? placeholders, outside quoted text and names, numbered $1, $2, ...
    static QString numbered(const QString& sql);
    // sql with its ? placeholders replaced by values as the driver sends bound values: for a
    // statement the server cannot prepare (a cursor's declaration).
    static QString withValues(const QString& sql, const QVariantList& values, const QSqlDriver* driver);

private:
    struct Named {
        QString name;
        quint64 lastUse = 0;
    };
    // frees the statement used least recently, when the session holds as many as it may
    bool makeRoom(QSqlQuery& q);

    int capacity_;
    quint64 uses_ = 0;
    QHash<QString, Named> named_;
};

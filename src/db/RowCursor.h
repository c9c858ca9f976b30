#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

class Database;

// The rows of one statement, read a batch at a time. On the server a result longer than a batch
// runs once into a cursor the session holds (WITH HOLD): its rows stay as they were while other
// statements and transactions run on the connection, and only the batches asked for cross the
// network. On the file, and on the read-only second connection, the statement itself stays open
// and is stepped.
class RowCursor {
public:
    // Runs the statement and reads its first batch of n rows. Throws DbError.
    RowCursor(Database& db, const QString& sql, const QVariantList& values, bool secondary, int n);
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    const QSqlRecord& record() const { return record_; }
    // The rows read and not yet taken.
    QList<QVariantList> take();
    // Reads up to n more rows. Throws DbError (the rows read before stay).
    void fetch(int n);
    bool atEnd() const { return atEnd_; }

private:
    void read(QSqlQuery& q, int n);

    Database& db_;
    QString name_; // the server cursor; empty when the statement itself is stepped
    QSqlQuery query_;
    QSqlRecord record_;
    QList<QVariantList> rows_;
    bool atEnd_ = false;
};

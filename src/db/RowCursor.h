#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

class Database;

// The rows of one statement, read a batch at a time. On the server the first batch comes from the
// prepared statement with a limit; a result longer than that runs, once more rows are asked for,
// into a cursor the session holds (WITH HOLD): its rows stay as they were while other statements
// and transactions run on the connection, and only the batches asked for cross the network. The
// server computes a held cursor's whole result when it is declared, which a list that is only
// looked at does not need. The cursor's reading starts from the first row again: the rows already
// given are given again in its order (rows of equal sort keys, or rows changed meanwhile, cannot be
// shown twice or lost at the seam). On the file, and on the read-only second connection, the
// statement itself stays open and is stepped.
class RowCursor {
public:
    // Runs the statement and reads its first batch of n rows. Throws DbError.
    RowCursor(Database& db, const QString& sql, const QVariantList& values, bool secondary, int n);
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    const QSqlRecord& record() const { return record_; }
    struct Rows {
        QList<QVariantList> rows;
        // the rows start from the first again and replace every row given before
        bool fromFirst = false;
    };
    // The rows read and not yet taken.
    Rows take();
    // Reads up to n more rows. Throws DbError (the rows read before stay).
    void fetch(int n);
    bool atEnd() const { return atEnd_; }

private:
    void read(QSqlQuery& q, int n);

    Database& db_;
    QString name_; // the server cursor; empty when the statement itself is stepped
    // on the server, before the cursor is declared: its statement and the rows given so far
    QString deferredSql_;
    QVariantList deferredValues_;
    qsizetype given_ = 0;
    bool fromFirst_ = false;
    QSqlQuery query_;
    QSqlRecord record_;
    QList<QVariantList> rows_;
    bool atEnd_ = false;
};

#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// A generator's rows of one table, written many to a statement: on a server a multi-row INSERT
// of up to 256 rows instead of a round trip for each row. SQLite has no round trips to save, and
// binds a statement's values in a time that grows with the square of their number: there a
// statement prepared once takes 16 rows at a time. Call flush() after the last row (a destructor
// must not throw, so it writes nothing).
class RowBatch {
public:
    RowBatch(Database& db, const QString& table, const QStringList& columns);

    // One row: a value for each column, in their order.
    void add(const QVariantList& row);
    void flush();

private:
    QString statement(int rows) const;

    Database& db_;
    QString head_;
    QString rowMarks_;
    int columns_;
    int rowsPerStatement_;
    int rows_ = 0;
    QVariantList values_;
    QSqlQuery full_; // SQLite: the statement of a full batch, prepared once
};

/*
 * Joins a fixed INSERT head to one "(?, ...)" group for each row. Rows gather in values_ until a
 * batch is full. A server then gets a new statement through Database::exec, and SQLite reruns the
 * query prepared for a full batch. flush writes what is left as a shorter statement.
 */
#include "RowBatch.h"

#include "db/Database.h"

#include <QSqlError>

RowBatch::RowBatch(Database& db, const QString& table, const QStringList& columns)
    : db_(db),
      head_(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")))),
      rowMarks_(QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                QLatin1Char(')')),
      columns_(int(columns.size())), rowsPerStatement_(db.isServer() ? 256 : 16) {
    values_.reserve(columns_ * rowsPerStatement_);
    if (!db.isServer()) {
        full_ = QSqlQuery(db.connection());
        // Prepared once for a full batch, so only the last partial batch needs a statement of its
        // own.
        if (!full_.prepare(statement(rowsPerStatement_)))
            throw DbError(full_.lastError(), head_);
    }
}

void RowBatch::add(const QVariantList& row) {
    if (row.size() != columns_)
        throw DbError(QStringLiteral("%1 values for %2 columns: %3").arg(row.size()).arg(columns_).arg(head_));
    values_ += row;
    if (++rows_ < rowsPerStatement_)
        return;
    if (db_.isServer()) {
        flush();
        return;
    }
    for (int i = 0; i < values_.size(); ++i)
        full_.bindValue(i, values_.at(i));
    if (!full_.exec())
        throw DbError(full_.lastError(), head_);
    values_.clear();
    rows_ = 0;
}

void RowBatch::flush() {
    if (rows_ == 0)
        return;
    db_.exec(statement(rows_), values_);
    values_.clear();
    rows_ = 0;
}

QString RowBatch::statement(int rows) const {
    // For columns a and b and 2 rows, this gives "INSERT INTO t (a, b) VALUES (?, ?), (?, ?)".
    return head_ + QStringList(rows, rowMarks_).join(QStringLiteral(", "));
}

#include "db/RowCursor.h"

#include "db/Database.h"

#include <QAtomicInteger>

namespace {
QString nextCursorName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vtr_rows_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}
} // namespace

RowCursor::RowCursor(Database& db, const QString& sql, const QVariantList& values, bool secondary, int n)
    : db_(db) {
    if (secondary) {
        query_ = db.selectSecondary(sql, values);
    } else if (!db.isServer()) {
        query_ = db.exec(sql, values);
    } else {
        // most grids hold a few rows, and most longer lists are looked at in their first rows:
        // read up to one more than a batch by the prepared statement; a cursor only when asked
        QSqlQuery first = db.exec(QStringLiteral("SELECT * FROM (") + sql +
                                      QStringLiteral(") AS grid_rows LIMIT %1").arg(n + 1),
                                  values);
        record_ = first.record();
        read(first, n + 1);
        if (!atEnd_) {
            rows_.removeLast();
            deferredSql_ = sql;
            deferredValues_ = values;
        }
        return;
    }
    record_ = query_.record();
    read(query_, n);
}

RowCursor::~RowCursor() {
    if (!name_.isEmpty())
        db_.closeCursor(name_);
}

RowCursor::Rows RowCursor::take() {
    given_ += rows_.size();
    return {std::exchange(rows_, {}), std::exchange(fromFirst_, false)};
}

void RowCursor::fetch(int n) {
    if (atEnd_)
        return;
    if (!deferredSql_.isEmpty()) {
        const QString name = nextCursorName();
        db_.declareCursor(name, deferredSql_, deferredValues_);
        name_ = name;
        deferredSql_.clear();
        deferredValues_.clear();
        // from the first row: the rows given before, then n more
        n += int(given_);
        given_ = 0;
        rows_.clear();
        fromFirst_ = true;
    }
    if (name_.isEmpty()) {
        read(query_, n);
        return;
    }
    QSqlQuery batch = db_.fetchCursor(name_, n);
    const qsizetype before = rows_.size();
    read(batch, n);
    // a batch shorter than asked for was the last
    atEnd_ = rows_.size() - before < n;
}

void RowCursor::read(QSqlQuery& q, int n) {
    const int columns = record_.isEmpty() ? q.record().count() : record_.count();
    for (int i = 0; i < n; ++i) {
        if (!q.next()) {
            atEnd_ = true;
            q.finish();
            return;
        }
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows_ << row;
    }
}

/*
 * Hands out bill counters per series from the BillCounter table. On first use, a series row is
 * created that starts after the rows its bill table already holds. The counters are then formatted
 * into bill numbers with the date in front.
 */
#include "db/BillCounter.h"

#include "db/Database.h"
#include "db/Transaction.h"

#include <QRegularExpression>

#include <optional>

namespace {
void checkSeriesName(const QString& series) {
    // the series names a table in a statement's text: only fixed table names from the code
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!re.match(series).hasMatch())
        throw DbError(QStringLiteral("invalid bill series: %1").arg(series));
}
} // namespace

void BillCounter::ensureSeries(Database& db, const QString& series) {
    checkSeriesName(series);
    if (db.scalar(QStringLiteral("SELECT count(*) FROM BillCounter WHERE Series = ?"), {series})
            .toLongLong() > 0)
        return;
    // once per series: continue after the bills the table already holds
    const qint64 existing = db.scalar(QStringLiteral("SELECT count(*) FROM ") + series).toLongLong();
    // ON CONFLICT DO NOTHING lets two tills that both found no row insert at the same moment. The
    // later insert is dropped, and both go on to use one counter row.
    db.exec(QStringLiteral(
                "INSERT INTO BillCounter (Series, LastValue) VALUES (?, ?) ON CONFLICT (Series) DO NOTHING"),
            {series, existing});
}

qint64 BillCounter::peek(Database& db, const QString& series) {
    checkSeriesName(series);
    const QVariant last =
        db.scalar(QStringLiteral("SELECT LastValue FROM BillCounter WHERE Series = ?"), {series});
    if (last.isValid())
        return last.toLongLong() + 1;
    // With no counter row yet, the row count stands in for it, so a table holding 12 bills shows
    // 13.
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + series).toLongLong() + 1;
}

qint64 BillCounter::take(Database& db, const QString& series) {
    std::optional<Transaction> own;
    // When the caller already has a transaction open, the increment joins it and commits or rolls
    // back with that action.
    if (!db.inTransaction())
        own.emplace(db);
    // the series is there but the first time: one statement then
    const QString next = QStringLiteral(
        "UPDATE BillCounter SET LastValue = LastValue + 1 WHERE Series = ? RETURNING LastValue");
    QVariant taken = db.scalar(next, {series});
    // An invalid result means no row matched the series. Once ensureSeries creates the row, the
    // same update runs again: 12 existing bills give 13.
    if (!taken.isValid()) {
        ensureSeries(db, series);
        taken = db.scalar(next, {series});
    }
    const qint64 value = taken.toLongLong();
    if (own)
        own->commit();
    return value;
}

QString BillCounter::padded(const QDate& day, qint64 counter) {
    // For 2009-03-05 and counter 13 this gives "2009030513".
    return day.toString(QStringLiteral("yyyyMMdd")) + QString::number(counter);
}

QString BillCounter::plain(const QDate& day, qint64 counter) {
    // For 2009-03-05 and counter 13 this gives "2009" + "3" + "5" + "13" = "20093513".
    return QString::number(day.year()) + QString::number(day.month()) + QString::number(day.day()) +
           QString::number(counter);
}

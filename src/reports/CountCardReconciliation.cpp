/*
 * Computes count-card figures per service item over whole days, and lists the cards whose stored
 * uses left differ from their history. figures starts from today's stored uses left. It subtracts
 * each item's net moves from the first day on to get the opening figure, and from the day after
 * the last day on to get the closing figure. The moves in between become the period's sold, used
 * and returned. Every statement runs through its own query, which is finished before the next one
 * runs.
 */
#include "reports/CountCardReconciliation.h"

#include "base/DateText.h"
#include "db/Database.h"

#include <QSqlQuery>

#include <map>

namespace {
// Summed uses of one item: sold are top-ups, used are consumptions, and returned is made positive
// from the returns table.
struct Moves {
    qint64 sold = 0, used = 0, returned = 0;
};

const QString kLeftNow =
    QStringLiteral("SELECT FServiceID, sum(FEnabledCount) FROM TblAddCardCount GROUP BY FServiceID");

// For each card and item, compares uses left with all top-ups less the net consumption history,
// and keeps only the rows that differ; a card with no history rows counts as 0 through coalesce.
const QString kCardMismatches = QStringLiteral(
    "SELECT x.FUserID, x.User_Card, x.User_Name, x.FServiceName, x.uses_left, x.history FROM ("
    "SELECT c.FUserID, c.FServiceID, u.User_Card, u.User_Name, si.FServiceName, c.FEnabledCount AS uses_left, "
    "coalesce((SELECT sum(h.FCount) FROM TblAddCardCountHistory h WHERE h.FUserID = c.FUserID AND "
    "h.FServiceID = c.FServiceID), 0) - coalesce((SELECT sum(k.FCount) FROM TblCardCountSaleHistory k "
    "WHERE k.FUserID = c.FUserID AND k.FServiceID = c.FServiceID), 0) AS history "
    "FROM TblAddCardCount c LEFT JOIN User_Info u ON u.User_ID = c.FUserID "
    "LEFT JOIN TblServiceInfo si ON si.FID = c.FServiceID) x "
    "WHERE x.uses_left <> x.history ORDER BY x.FUserID, x.FServiceID");

// Each row of a statement. Every statement gets a query of its own, gone before the next one
// runs: on the server connection, a query released after another has run discards that one's rows.
template <class Row> void forEachRow(Database& db, const QString& sql, const QVariantList& values, Row&& row) {
    QSqlQuery q = db.exec(sql, values);
    while (q.next())
        row(q);
}

// The moves of each item from `from` on, and before `to` when it is given.
std::map<qint64, Moves> moves(Database& db, const QString& from, const QString& to = {}) {
    // Without to, the period is open-ended, from `from` up to now, and only one value is bound.
    const QString period = to.isEmpty() ? QStringLiteral(" WHERE FDate >= ?")
                                        : QStringLiteral(" WHERE FDate >= ? AND FDate < ?");
    const QVariantList values = to.isEmpty() ? QVariantList{from} : QVariantList{from, to};
    std::map<qint64, Moves> out;
    forEachRow(db,
               QStringLiteral("SELECT FServiceID, sum(FCount) FROM TblAddCardCountHistory") + period +
                   QStringLiteral(" GROUP BY FServiceID"),
               values, [&](const QSqlQuery& q) { out[q.value(0).toLongLong()].sold += q.value(1).toLongLong(); });
    // a return's negative history row is counted from the returns' own table
    forEachRow(db,
               QStringLiteral("SELECT FServiceID, sum(FCount) FROM TblCardCountSaleHistory") + period +
                   QStringLiteral(" AND FCount > 0 GROUP BY FServiceID"),
               values, [&](const QSqlQuery& q) { out[q.value(0).toLongLong()].used += q.value(1).toLongLong(); });
    // Return rows are stored negative, so the sum is negated to make returned positive.
    forEachRow(db,
               QStringLiteral("SELECT FServiceID, -sum(FCount) FROM TblCardCountReturn") + period +
                   QStringLiteral(" GROUP BY FServiceID"),
               values,
               [&](const QSqlQuery& q) { out[q.value(0).toLongLong()].returned += q.value(1).toLongLong(); });
    return out;
}
} // namespace

std::vector<CountCardReconciliation::Uses> CountCardReconciliation::figures(const QDate& first,
                                                                            const QDate& last) const {
    const QString from = DateText::format(first.startOfDay());
    const QString to = DateText::format(last.addDays(1).startOfDay());
    std::map<qint64, Uses> items;
    std::vector<qint64> order;
    // Creates an item the first time its id is seen, with a placeholder name, and records it in
    // order. Service items therefore come first in id order, and ids found only in the counts or
    // moves follow in the order they are met.
    const auto item = [&](qint64 id) -> Uses& {
        if (!items.count(id)) {
            items[id] = Uses{id, QStringLiteral("项目%1").arg(id)};
            order.push_back(id);
        }
        return items[id];
    };
    forEachRow(db_, QStringLiteral("SELECT FID, FServiceName FROM TblServiceInfo ORDER BY FID"), {},
               [&](const QSqlQuery& q) { item(q.value(0).toLongLong()).serviceName = q.value(1).toString().trimmed(); });
    forEachRow(db_, kLeftNow, {}, [&](const QSqlQuery& q) {
        Uses& u = item(q.value(0).toLongLong());
        // Both ends start at today's uses left; an item with no row here starts at 0.
        u.opening = u.closing = q.value(1).toLongLong();
    });
    // what was left at a moment: today's, less what moved since
    for (const auto& [id, m] : moves(db_, from))
        item(id).opening -= m.sold - m.used + m.returned;
    // The closing moment is midnight after the last day, so moves on the last day count inside the
    // period.
    for (const auto& [id, m] : moves(db_, to))
        item(id).closing -= m.sold - m.used + m.returned;
    // Only items with moves inside the period get nonzero sold, used and returned figures.
    for (const auto& [id, m] : moves(db_, from, to)) {
        Uses& u = item(id);
        u.sold = m.sold;
        u.used = m.used;
        u.returned = m.returned;
    }
    std::vector<Uses> out;
    for (qint64 id : order)
        out.push_back(items[id]);
    return out;
}

std::vector<CountCardReconciliation::Mismatch> CountCardReconciliation::mismatches() const {
    std::vector<Mismatch> out;
    // Each row that differs becomes one entry, with its texts trimmed.
    QSqlQuery q = db_.exec(kCardMismatches);
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                       q.value(3).toString().trimmed(), q.value(4).toLongLong(), q.value(5).toLongLong()});
    return out;
}

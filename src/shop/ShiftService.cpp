/*
 * Opens, reads and closes the shifts of this till. The figures of an open shift are rebuilt from
 * its TillShiftEntry journal, summed per entry kind in one grouped query. A closed shift is read
 * from the summary columns that close wrote into its TillShift row, and the reports closed and
 * dayClose use only those stored columns.
 */
#include "shop/ShiftService.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

#include <algorithm>

namespace {
// Money is summed as whole ten-thousandths of a yuan, so that both engines add exactly: each
// amount rounded to them, their sums whole numbers far inside a double's exact range.
#define RAW_SUM(x) "CAST(COALESCE(sum(round(" x " * 10000))"
// This closes the COALESCE, so a filter with no matching rows sums to 0 rather than NULL, and
// casts the result to a whole number. Example: entries of 12.5 and 0.25 give 125000 + 2500 =
// 127500.
#define RAW_END ", 0) AS BIGINT)"

// Returns one row per entry kind present in the shift: kind, entry count, cash sum, card sum and
// uses sum. Then come the cash of entries that have both a cash part and a card part, and the cash
// of entries that paid cash out. A kind with no entries gives no row.
const QString kJournal = QStringLiteral(
    "SELECT FKind, count(*), " RAW_SUM("FCash") RAW_END ", " RAW_SUM("FCard") RAW_END ", sum(FUses), "
    RAW_SUM("FCash") " FILTER (WHERE FCash > 0 AND FCard > 0)" RAW_END ", "
    RAW_SUM("FCash") " FILTER (WHERE FCash < 0)" RAW_END " "
    "FROM TillShiftEntry WHERE ShiftID = ? GROUP BY FKind");

// fromRow reads these columns by position, 0 to 21. close inserts its pending-line count as column
// 22 between these columns and kHeadTables, which is why the two are kept apart.
const QString kHeadColumns = QStringLiteral(
    "SELECT s.ShiftID, s.FTill, s.FStoreID, st.StoreName, s.FAdminID, s.FAdminName, s.FOpenDate, "
    "s.FCloseDate, s.FFloat, s.FCountedCash, s.FSaleCount, s.FReturnCount, s.FSaleCash, s.FSaleCard, "
    "s.FSplitCash, s.FCountUseCount, s.FCountUses, s.FRechargeCash, s.FTopUpCash, s.FWithdrawCash, "
    "s.FReturnCash, s.FReturnCard");
const QString kHeadTables = QStringLiteral(" FROM TillShift s LEFT JOIN SL_Store st ON st.StoreID = s.FStoreID ");
const QString kColumns = kHeadColumns + kHeadTables;

// A NULL date, as on an open shift, gives an empty string.
QString dateText(const QVariant& v) {
    return v.isNull() ? QString() : DateText::format(DateText::parse(v));
}

ShiftFigures fromRow(const QSqlQuery& q) {
    ShiftFigures f;
    f.shiftId = q.value(0).toLongLong();
    f.till = q.value(1).toString();
    f.storeId = q.value(2).toLongLong();
    f.storeName = q.value(3).toString();
    f.adminId = q.value(4).toLongLong();
    f.adminName = q.value(5).toString();
    f.openDate = dateText(q.value(6));
    f.closeDate = dateText(q.value(7));
    f.floatCash = Money::fromVariant(q.value(8));
    f.counted = Money::fromVariant(q.value(9));
    f.saleCount = q.value(10).toLongLong();
    f.returnCount = q.value(11).toLongLong();
    f.saleCash = Money::fromVariant(q.value(12));
    f.saleCard = Money::fromVariant(q.value(13));
    f.splitCash = Money::fromVariant(q.value(14));
    f.countUseCount = q.value(15).toLongLong();
    f.countUses = q.value(16).toLongLong();
    f.rechargeCash = Money::fromVariant(q.value(17));
    f.topUpCash = Money::fromVariant(q.value(18));
    f.withdrawCash = Money::fromVariant(q.value(19));
    f.returnCash = Money::fromVariant(q.value(20));
    f.returnCard = Money::fromVariant(q.value(21));
    return f;
}

Money raw(const QVariant& v) {
    return Money::fromRaw(v.toLongLong());
}

std::vector<ShiftFigures> readAll(Database& db, const QString& sql, const QVariantList& values) {
    std::vector<ShiftFigures> rows;
    QSqlQuery q = db.exec(sql, values);
    while (q.next())
        rows.push_back(fromRow(q));
    return rows;
}
} // namespace

ShiftService::Refusal ShiftService::open(Database& db, qint64 adminId, Money floatCash) {
    // A zero float is allowed. Only a negative one is refused, and this happens before any
    // transaction starts.
    if (floatCash < Money())
        return Refusal::NegativeFloat;
    Transaction tx(db);
    if (ShiftJournal::currentShift(db, adminId))
        return Refusal::AlreadyOpen;
    // No shift was found just above, so openShift creates one with no float, and the float is then
    // set on it in the same transaction.
    const qint64 id = ShiftJournal::openShift(db, adminId);
    db.exec(QStringLiteral("UPDATE TillShift SET FFloat = ? WHERE ShiftID = ?"), {floatCash.toVariant(), id});
    tx.commit();
    return Refusal::None;
}

// This only looks the shift up; unlike close, it never creates one.
std::optional<ShiftFigures> ShiftService::current(Database& db, qint64 adminId) {
    const qint64 id = ShiftJournal::currentShift(db, adminId);
    if (!id)
        return std::nullopt;
    return fromJournal(db, id);
}

ShiftFigures ShiftService::fromJournal(Database& db, qint64 shiftId) {
    QSqlQuery head = db.exec(kColumns + QStringLiteral("WHERE s.ShiftID = ?"), {shiftId});
    // An unknown id yields default figures with shiftId 0.
    if (!head.next())
        return {};
    const ShiftFigures stored = fromRow(head);
    // The head result is finished before withJournal runs its own query on the connection.
    head.finish();
    return withJournal(db, stored);
}

// Only the head's identity, dates, float and counted cash are taken over. Every summed figure is
// rebuilt from the journal, so any summary columns in head are ignored, and a kind with no entries
// stays at zero.
ShiftFigures ShiftService::withJournal(Database& db, const ShiftFigures& head) {
    ShiftFigures f;
    f.shiftId = head.shiftId;
    f.till = head.till;
    f.storeId = head.storeId;
    f.storeName = head.storeName;
    f.adminId = head.adminId;
    f.adminName = head.adminName;
    f.openDate = head.openDate;
    f.closeDate = head.closeDate;
    f.floatCash = head.floatCash;
    f.counted = head.counted;
    QSqlQuery q = db.exec(kJournal, {f.shiftId});
    while (q.next()) {
        const auto kind = ShiftJournal::Kind(q.value(0).toInt());
        const qint64 n = q.value(1).toLongLong();
        const Money cash = raw(q.value(2));
        const Money card = raw(q.value(3));
        const qint64 uses = q.value(4).toLongLong();
        const Money split = raw(q.value(5));
        const Money paidOut = -raw(q.value(6));
        switch (kind) {
        case ShiftJournal::Kind::Sale:
            f.saleCount = n;
            f.saleCash = cash;
            f.saleCard = card;
            f.splitCash = split;
            break;
        // Return entries carry negative cash and card, so both are negated to show positive
        // amounts.
        case ShiftJournal::Kind::Return:
            f.returnCount = n;
            f.returnCash = -cash;
            f.returnCard = -card;
            break;
        // The cash sum is net of withdrawals, so adding them back gives what came in. Example:
        // recharges of 100 and 30 and a withdrawal of -20 give cash 110, paidOut 20, rechargeCash
        // 130 and withdrawCash 20.
        case ShiftJournal::Kind::Recharge:
            f.rechargeCash = cash + paidOut;
            f.withdrawCash = paidOut;
            break;
        case ShiftJournal::Kind::TopUp:
            f.topUpCash = cash;
            break;
        case ShiftJournal::Kind::CountUse:
            f.countUseCount = n;
            f.countUses += uses;
            break;
        // Given-back uses are negative, so adding both kinds leaves the net number of uses; only
        // CountUse entries are counted.
        case ShiftJournal::Kind::CountReturn:
            f.countUses += uses;
            break;
        }
    }
    return f;
}

ShiftService::CloseResult ShiftService::close(Database& db, qint64 adminId, Money counted) {
    CloseResult result;
    Transaction tx(db);
    // the open shift, held for the close on the server, with the operator's open payment lines
    QSqlQuery head = db.exec(kHeadColumns + QStringLiteral(", (SELECT count(*) FROM S_Order WHERE AdminID = ?)") +
                                 kHeadTables +
                                 QStringLiteral("WHERE s.FTill = ? AND s.FAdminID = ? AND s.FCloseDate IS NULL") +
                                 (db.isServer() ? QStringLiteral(" FOR UPDATE OF s") : QString()),
                             {adminId, db.config().tillName, adminId});
    // The count covers the operator's pending S_Order lines on any till. It comes with the head
    // row when a shift is open and needs its own query when none is.
    std::optional<ShiftFigures> open;
    qint64 openLines = 0;
    if (head.next()) {
        open = fromRow(head);
        openLines = head.value(22).toLongLong();
    } else {
        openLines = db.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE AdminID = ?"), {adminId})
                        .toLongLong();
    }
    head.finish();
    // The close is refused before anything is written, including the empty shift opened below.
    if (openLines > 0) {
        result.refusal = Refusal::PaymentOpen;
        return result;
    }
    // no shift open yet: the close opens and closes an empty one
    ShiftFigures f = open ? withJournal(db, *open) : fromJournal(db, ShiftJournal::shiftToClose(db, adminId));
    const qint64 id = f.shiftId;
    f.counted = counted;
    f.closeDate = DateText::now();
    // The FCloseDate IS NULL guard lets a shift close only once. If it was closed after it was
    // read, no row changes and the close is refused. Example: float 200, sale cash 500, recharge
    // 130, withdrawals 20 and returns 30 give expected 200 + 630 - 50 = 780; counting 775 stores a
    // difference of -5.
    const int closed =
        db.exec(QStringLiteral(
                    "UPDATE TillShift SET FCloseDate = ?, FSaleCount = ?, FReturnCount = ?, FSaleCash = ?, "
                    "FSaleCard = ?, FSplitCash = ?, FCountUseCount = ?, FCountUses = ?, FRechargeCash = ?, "
                    "FTopUpCash = ?, FWithdrawCash = ?, FReturnCash = ?, FReturnCard = ?, FExpectedCash = ?, "
                    "FCountedCash = ?, FDifference = ? WHERE ShiftID = ? AND FCloseDate IS NULL"),
                {f.closeDate, f.saleCount, f.returnCount, f.saleCash.toVariant(), f.saleCard.toVariant(),
                 f.splitCash.toVariant(), f.countUseCount, f.countUses, f.rechargeCash.toVariant(),
                 f.topUpCash.toVariant(), f.withdrawCash.toVariant(), f.returnCash.toVariant(),
                 f.returnCard.toVariant(), f.expected().toVariant(), f.counted.toVariant(),
                 f.difference().toVariant(), id})
            .numRowsAffected();
    if (closed != 1) {
        result.refusal = Refusal::AlreadyClosed;
        return result;
    }
    tx.commit();
    result.figures = f;
    return result;
}

std::optional<ShiftFigures> ShiftService::stored(Database& db, qint64 shiftId) {
    QSqlQuery q = db.exec(kColumns + QStringLiteral("WHERE s.ShiftID = ?"), {shiftId});
    if (!q.next())
        return std::nullopt;
    const ShiftFigures f = fromRow(q);
    q.finish();
    // An open shift has no summary columns filled yet, so its figures come from the journal. A
    // closed shift's figures are returned as the close stored them.
    return f.closeDate.isEmpty() ? fromJournal(db, shiftId) : f;
}

std::vector<ShiftFigures> ShiftService::closed(Database& db, const QDate& from, const QDate& to, qint64 storeId,
                                                qint64 adminId) {
    // The upper bound is the day after to, exclusive, so every shift closed on to counts. Open
    // shifts, whose FCloseDate is NULL, never match. A store or operator of 0 makes its ? = 0 test
    // true, which drops that filter.
    return readAll(db,
                   kColumns + QStringLiteral("WHERE s.FCloseDate >= ? AND s.FCloseDate < ? AND "
                                             "(? = 0 OR s.FStoreID = ?) AND (? = 0 OR s.FAdminID = ?) "
                                             "ORDER BY s.FCloseDate, s.ShiftID"),
                   {DateText::formatDate(from), DateText::formatDate(to.addDays(1)), storeId, storeId, adminId,
                    adminId});
}

std::vector<ShiftFigures> ShiftService::dayClose(Database& db, const QDate& day, qint64 storeId) {
    std::vector<ShiftFigures> perOperator;
    for (const ShiftFigures& s : closed(db, day, day, storeId, 0)) {
        // Shifts are grouped by operator id with a linear search. The earliest shift closed that
        // day supplies the entry's shift id, till, store and dates, and each later one adds its
        // figures, raising shifts from 1.
        auto same = std::find_if(perOperator.begin(), perOperator.end(),
                                 [&](const ShiftFigures& o) { return o.adminId == s.adminId; });
        if (same == perOperator.end())
            perOperator.push_back(s);
        else
            *same += s;
    }
    // Names are ordered by QString comparison, not by locale. Two operators with the same name
    // stay separate entries, in no set order between them.
    std::sort(perOperator.begin(), perOperator.end(),
              [](const ShiftFigures& a, const ShiftFigures& b) { return a.adminName < b.adminName; });
    return perOperator;
}

/*
 * Adds uses and money for one member and service item in a transaction. The member's money totals
 * are raised first. Then the member's first record of the item is changed by a guarded UPDATE
 * whose returned count gives the count before the top-up. If no record exists and the uses are
 * positive, a new record is inserted. Otherwise, no result means a refusal before commit. A
 * history row with the before and after counts and a cash shift-journal entry follow.
 */
#include "countcards/CardCountTopUp.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

#include <optional>

CardCountTopUp::Refusal CardCountTopUp::load(Database& db, const Request& r) {
    const QString stamp = DateText::now();
    Transaction tx(db);
    // The amount goes to both totals, rounded to four decimals. This runs before any refusal
    // check, so on refusal it stays inside the uncommitted transaction.
    db.exec(QStringLiteral("UPDATE User_Info SET User_MoneyAll = round(User_MoneyAll + ?, 4), "
                           "User_CardCountMoney = round(User_CardCountMoney + ?, 4) WHERE User_ID = ?"),
            {r.amount.toVariant(), r.amount.toVariant(), r.memberId});
    // the uses left before this top-up are those of the member's first record of the item now,
    // changed in the same statement; only when that finds nothing is the record looked for
    const QString recordDate = r.recordDate.isEmpty() ? stamp : r.recordDate;
    // Left empty when no record was changed.
    std::optional<int> before;
    QSqlQuery q = db.exec(QStringLiteral("UPDATE TblAddCardCount SET FCount = FCount + ?, "
                                         "FEnabledCount = FEnabledCount + ?, FDate = ? "
                                         "WHERE FID = (SELECT min(FID) FROM TblAddCardCount "
                                         "WHERE FUserID = ? AND FServiceID = ?) "
                                         "AND FEnabledCount + ? >= 0 RETURNING FEnabledCount"),
                          {r.uses, r.uses, recordDate, r.memberId, r.serviceId, r.uses});
    // RETURNING gives the count after the change, so before is that count less the uses. For
    // example, 7 after adding 3 gives 4. With uses of -2 and 1 left, the guard 1 + -2 >= 0 fails
    // and no row comes back.
    if (q.next())
        before = q.value(0).toInt() - r.uses;
    q.finish();
    // A new record is made only for positive uses when the member has no record of the item at
    // all. A record that exists but would drop below zero is refused instead. The new record is
    // dated now, not with recordDate.
    if (!before && r.uses > 0 &&
        !db.scalar(QStringLiteral("SELECT 1 FROM TblAddCardCount WHERE FUserID = ? AND FServiceID = ? LIMIT 1"),
                   {r.memberId, r.serviceId})
             .isValid()) {
        db.exec(
            QStringLiteral("INSERT INTO TblAddCardCount (FUserID, FServiceID, FCount, FAdminID, FDaoGouID, "
                           "FStoreID, FPayMoney, FScore, FBeforeCount, FEnabledCount, FDate, FMemo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
            {r.memberId, r.serviceId, r.uses, r.adminId, r.guideId, r.storeId, r.amount.toVariant(), r.points,
             r.uses, stamp, r.remark});
        // A first top-up counts from zero, so its history row reads 0 before and the uses after.
        before = 0;
    }
    // Reached when the uses are zero or negative with no record, or when an existing record would
    // go below zero.
    if (!before)
        return Refusal::UsesBelowZero;
    const QVariant historyId = db.scalar(
        QStringLiteral("INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount, FAdminID, "
                       "FDaoGouID, FStoreID, FPayMoney, FScore, FBeforeCount, FAfterCount, FDate, FMemo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING FID"),
        {r.memberId, r.serviceId, r.uses, r.adminId, r.guideId, r.storeId, r.amount.toVariant(), r.points,
         *before, *before + r.uses, stamp, r.remark});
    // the top-up is paid in cash
    ShiftJournal::record(db, r.adminId, {ShiftJournal::Kind::TopUp, historyId.toLongLong(), r.amount, Money()});
    tx.commit();
    return Refusal::None;
}

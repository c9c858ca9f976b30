/*
 * Reverses one count-card consumption found by bill number, inside a transaction. It picks one of
 * the bill's consumption rows, takes its whole count off with a guarded UPDATE, then writes a
 * negative history row, a shift-journal entry, the uses back onto the member's first record of the
 * item, and a return row. Each refusal returns before tx.commit is reached.
 */
#include "countcards/CardCountReturn.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

CardCountReturn::Refusal CardCountReturn::giveBack(Database& db, const Request& r) {
    Transaction tx(db);
    // the consumption of this bill that still holds uses (a bill of older data may hold several)
    QSqlQuery sale =
        db.exec(QStringLiteral("SELECT FID, FUserID, FServiceID, FCount, FMemo FROM TblCardCountSale "
                               "WHERE FBillNo = ? ORDER BY CASE WHEN FCount > 0 THEN 0 ELSE 1 END, FID"),
                {r.billNo});
    // The ordering puts rows with a positive count first, lowest FID among them, and only that
    // first row is read.
    if (!sale.next())
        return Refusal::NoConsumption;
    const QVariant saleId = sale.value(0);
    const int userId = sale.value(1).toInt();
    const int serviceId = sale.value(2).toInt();
    const int count = sale.value(3).toInt();
    // The trimmed remark with 退货 appended goes into both the history row and the return row.
    const QString remark = sale.value(4).toString().trimmed() + QStringLiteral("退货");
    sale.finish();
    // lowered only while it still holds the uses read: a second return finds nothing left
    if (count <= 0 ||
        db.exec(
              QStringLiteral("UPDATE TblCardCountSale SET FCount = FCount - ? WHERE FID = ? AND FCount >= ?"),
              {count, saleId, count})
                .numRowsAffected() != 1)
        return Refusal::AllReturned;
    // One stamp is shared by the history row and the return row.
    const QString stamp = DateText::now();
    const QVariant historyId =
        db.scalar(QStringLiteral("INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, "
                                 "FDaogouID, FStoreID, FDate, FAdminID, FScore, FMemo) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?) RETURNING FID"),
                  {r.billNo, userId, serviceId, -count, r.guideId, r.storeId, stamp, r.adminId, remark});
    // The journal entry points at the new history row, with the uses negated.
    ShiftJournal::record(db, r.adminId,
                         {ShiftJournal::Kind::CountReturn, historyId.toLongLong(), Money(), Money(), -count});
    // The member's record of the item with the lowest FID receives the uses.
    const QVariant recordId = db.scalar(
        QStringLiteral("SELECT FID FROM TblAddCardCount WHERE FUserID = ? AND FServiceID = ? ORDER BY FID"),
        {userId, serviceId});
    // When the member has no record of the item, the update targets FID 0.
    db.exec(QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount + ? WHERE FID = ?"),
            {count, recordId.isValid() ? recordId : QVariant(0)});
    // The return row's count is negative, like the history row's.
    db.exec(QStringLiteral("INSERT INTO TblCardCountReturn (FBillNo, FUserID, FAdminID, FStoreID, "
                           "FServiceID, FDate, FCount, FMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.billNo, userId, r.adminId, r.storeId, serviceId, stamp, -count, remark});
    tx.commit();
    return Refusal::None;
}

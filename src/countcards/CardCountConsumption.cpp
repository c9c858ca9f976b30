/*
 * Takes uses off a count-card record and writes the matching consumption rows, numbered from the
 * TblCardCountSale counter. consume and consumeByCard both hand take a subquery text that picks
 * the record, along with the values it binds, so a single conditional UPDATE finds, checks and
 * lowers the record. Only when that UPDATE returns a row are the history, shift-journal and
 * consumption rows written and the transaction committed. Otherwise the record's count is read
 * again after the transaction block has closed.
 */
#include "countcards/CardCountConsumption.h"

#include "base/DateText.h"
#include "countcards/CountCardStore.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"

#include <QDate>
#include <QSqlQuery>

namespace {
// The same series is peeked at for display and taken for a real consumption.
const QString kSeries = QStringLiteral("TblCardCountSale");
}

QString CardCountConsumption::nextBillNo(Database& db) {
    // Only peeks at the counter; the number is taken in take, and only once a consumption
    // succeeds.
    return BillCounter::plain(QDate::currentDate(), BillCounter::peek(db, kSeries));
}

CardCountConsumption::Result CardCountConsumption::consume(Database& db, const Request& request) {
    // Passing "?" makes the condition read FID = ?, bound to the request's record id.
    return take(db, QStringLiteral("?"), {request.recordId}, request);
}

CardCountConsumption::Result CardCountConsumption::consumeByCard(Database& db, const QString& card,
                                                                 const QString& code, const Request& request) {
    return take(db, CountCardStore::firstRecordOfCardAndCode(), {card, code}, request);
}

CardCountConsumption::Result CardCountConsumption::take(Database& db, const QString& record,
                                                        const QVariantList& recordValues, const Request& r) {
    Result result;
    {
        // The inner block ends the transaction before the refusal read below runs.
        Transaction tx(db);
        // the uses left are those of the record at this moment; they never go below zero
        QSqlQuery lowered = db.exec(QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount - ? "
                                                   "WHERE FID = ") +
                                        record +
                                        QStringLiteral(" AND FEnabledCount >= ? "
                                                       "RETURNING FEnabledCount, FUserID, FServiceID"),
                                    QVariantList{r.uses} + recordValues + QVariantList{r.uses});
        // Values bind in placeholder order: the uses, then the record values, then the uses again
        // for the check. For example, record 12 with 3 uses binds {3, 12, 3}: a record with 5 left
        // returns 2, while one with 2 left returns no row and stays as it is.
        if (lowered.next()) {
            result.found = true;
            result.usesLeft = lowered.value(0).toInt();
            const QVariant memberId = lowered.value(1);
            const QVariant serviceId = lowered.value(2);
            // finish releases the RETURNING result before the next statements run on the same
            // connection.
            lowered.finish();
            // The counter is taken only after the record was lowered, so a refused consumption
            // uses up no number.
            const qint64 counter = BillCounter::take(db, kSeries);
            result.billNo = BillCounter::plain(QDate::currentDate(), counter);
            // For example, a counter of 41 gives this bill the number built from 41 and shows the
            // one built from 42 as next.
            result.nextBillNo = BillCounter::plain(QDate::currentDate(), counter + 1);
            // One value list feeds both the history row and the consumption row, so they carry the
            // same bill number, member, item, date and remark.
            const QVariantList values{result.billNo, memberId,  serviceId,       r.uses,  r.guideId,
                                      r.storeId,     r.adminId, DateText::now(), r.remark};
            const QVariant historyId = db.scalar(
                QStringLiteral("INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, "
                               "FDaogouID, FStoreID, FAdminID, FDate, FMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                               "RETURNING FID"),
                values);
            // The journal entry points at the history row and carries the uses with no money.
            ShiftJournal::record(db, r.adminId,
                                 {ShiftJournal::Kind::CountUse, historyId.toLongLong(), Money(), Money(), r.uses});
            db.exec(QStringLiteral(
                        "INSERT INTO TblCardCountSale (FBillNo, FUserID, FServiceID, FCount, FDaogouID, "
                        "FStoreID, FAdminID, FDate, FMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
            tx.commit();
            result.done = true;
        }
    }
    // The same record text and values are used again, so consumeByCard looks up the card and code
    // afresh. found is false only when no record matches, in which case usesLeft is 0.
    if (!result.done) {
        // refused: nothing was written; the record as it stands, if there is one
        QSqlQuery left = db.exec(QStringLiteral("SELECT FEnabledCount FROM TblAddCardCount WHERE FID = ") + record,
                                 recordValues);
        result.found = left.next();
        result.usesLeft = result.found ? left.value(0).toInt() : 0;
    }
    return result;
}

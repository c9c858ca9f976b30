#include "countcards/CardCountConsumption.h"

#include "base/DateText.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"

#include <QDate>

namespace {
const QString kSeries = QStringLiteral("TblCardCountSale");
}

QString CardCountConsumption::nextBillNo(Database& db) {
    return BillCounter::plain(QDate::currentDate(), BillCounter::peek(db, kSeries));
}

CardCountConsumption::Result CardCountConsumption::consume(Database& db, const Request& r) {
    Result result;
    {
        Transaction tx(db);
        // the uses left are those of the record at this moment; they never go below zero
        const QVariant left =
            db.scalar(QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = FEnabledCount - ? "
                                     "WHERE FID = ? AND FEnabledCount >= ? RETURNING FEnabledCount"),
                      {r.uses, r.recordId, r.uses});
        if (left.isValid()) {
            result.usesLeft = left.toInt();
            const qint64 counter = BillCounter::take(db, kSeries);
            result.billNo = BillCounter::plain(QDate::currentDate(), counter);
            result.nextBillNo = BillCounter::plain(QDate::currentDate(), counter + 1);
            const QVariantList values{result.billNo, r.memberId, r.serviceId,     r.uses,  r.guideId,
                                      r.storeId,     r.adminId,  DateText::now(), r.remark};
            const QVariant historyId = db.scalar(
                QStringLiteral("INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, "
                               "FDaogouID, FStoreID, FAdminID, FDate, FMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                               "RETURNING FID"),
                values);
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
    if (!result.done)
        result.usesLeft =
            db.scalar(QStringLiteral("SELECT FEnabledCount FROM TblAddCardCount WHERE FID = ?"), {r.recordId})
                .toInt();
    return result;
}

#include "shop/ShiftJournal.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "shop/TillStore.h"

qint64 ShiftJournal::currentShift(Database& db, qint64 adminId) {
    return db
        .scalar(QStringLiteral("SELECT ShiftID FROM TillShift WHERE FTill = ? AND FAdminID = ? AND "
                               "FCloseDate IS NULL"),
                {db.config().tillName, adminId})
        .toLongLong();
}

qint64 ShiftJournal::openShift(Database& db, qint64 adminId) {
    // On the server the open shift is held until the action commits: a close of the same shift
    // (another program under the same till name) waits for it, or this action finds the shift
    // closed and opens the next one. SQLite's write transaction excludes the other anyway.
    const QString lock = db.isServer() ? QStringLiteral(" FOR SHARE") : QString();
    const qint64 open = db.scalar(QStringLiteral("SELECT ShiftID FROM TillShift WHERE FTill = ? AND "
                                                 "FAdminID = ? AND FCloseDate IS NULL") +
                                      lock,
                                  {db.config().tillName, adminId})
                            .toLongLong();
    if (open)
        return open;
    const QVariant name =
        db.scalar(QStringLiteral("SELECT Admin_Name FROM admin WHERE Admin_ID = ?"), {adminId});
    return db
        .scalar(QStringLiteral("INSERT INTO TillShift (FTill, FStoreID, FAdminID, FAdminName, FOpenDate) "
                               "VALUES (?, ?, ?, ?, ?) RETURNING ShiftID"),
                {db.config().tillName, TillStore::id(db), adminId, name.toString(), DateText::now()})
        .toLongLong();
}

void ShiftJournal::record(Database& db, qint64 adminId, const Entry& e) {
    const qint64 shift = openShift(db, adminId);
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {shift, int(e.kind), e.rowId, e.cash.toVariant(), e.card.toVariant(), e.uses});
}

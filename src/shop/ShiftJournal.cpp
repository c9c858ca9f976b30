#include "shop/ShiftJournal.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "shop/TillStore.h"

namespace {
// The open shift of the operator on this till, or 0; serverLock is the row lock taken on the server.
qint64 openShiftId(Database& db, qint64 adminId, const char* serverLock) {
    const QString lock = db.isServer() ? QString::fromLatin1(serverLock) : QString();
    return db
        .scalar(QStringLiteral("SELECT ShiftID FROM TillShift WHERE FTill = ? AND FAdminID = ? AND "
                               "FCloseDate IS NULL") +
                    lock,
                {db.config().tillName, adminId})
        .toLongLong();
}

qint64 newShift(Database& db, qint64 adminId) {
    const QVariant name = db.scalar(QStringLiteral("SELECT Admin_Name FROM admin WHERE Admin_ID = ?"), {adminId});
    return db
        .scalar(QStringLiteral("INSERT INTO TillShift (FTill, FStoreID, FAdminID, FAdminName, FOpenDate) "
                               "VALUES (?, ?, ?, ?, ?) RETURNING ShiftID"),
                {db.config().tillName, TillStore::id(db), adminId, name.toString(), DateText::now()})
        .toLongLong();
}
} // namespace

qint64 ShiftJournal::currentShift(Database& db, qint64 adminId) {
    return openShiftId(db, adminId, "");
}

qint64 ShiftJournal::shiftToClose(Database& db, qint64 adminId) {
    const qint64 open = openShiftId(db, adminId, " FOR UPDATE");
    return open ? open : newShift(db, adminId);
}

qint64 ShiftJournal::openShift(Database& db, qint64 adminId) {
    // On the server the open shift is held until the action commits: a close of the same shift
    // (another program under the same till name) waits for it, or this action finds the shift
    // closed and opens the next one. SQLite's write transaction excludes the other anyway.
    const qint64 open = openShiftId(db, adminId, " FOR SHARE");
    return open ? open : newShift(db, adminId);
}

void ShiftJournal::record(Database& db, qint64 adminId, const Entry& e) {
    // into the open shift in one statement, holding it as openShift does; a new shift only when
    // there is none
    const QString lock = db.isServer() ? QStringLiteral(" FOR SHARE") : QString();
    const QVariantList entry{int(e.kind), e.rowId, e.cash.toVariant(), e.card.toVariant(), e.uses};
    const int written = db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, "
                                               "FUses) SELECT ShiftID, ?, ?, ?, ?, ? FROM TillShift WHERE "
                                               "FTill = ? AND FAdminID = ? AND FCloseDate IS NULL") +
                                    lock,
                                entry + QVariantList{db.config().tillName, adminId})
                            .numRowsAffected();
    if (written == 1)
        return;
    db.exec(QStringLiteral("INSERT INTO TillShiftEntry (ShiftID, FKind, FRowID, FCash, FCard, FUses) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            QVariantList{newShift(db, adminId)} + entry);
}

/*
 * Reads the stored value of the members holding a card number and writes opening-balance rows
 * during an import. The constructor fixes this till's store id and the current time once, so every
 * row one instance records carries the same store and date. held is static and needs only the
 * database.
 */
#include "shop/OpeningBalances.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "shop/TillStore.h"

#include <utility>

OpeningBalances::OpeningBalances(Database& db, Origin origin)
    : db_(db), origin_(std::move(origin)), storeId_(TillStore::id(db)), date_(DateText::now()) {}

std::vector<OpeningBalances::Held> OpeningBalances::held(Database& db, const QString& card) {
    // SQLite's write transaction already excludes the other tills; the server locks the member rows
    const QString lock = db.isServer() && db.inTransaction() ? QStringLiteral(" FOR UPDATE OF u") : QString();
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT u.User_ID, u.User_ChuZhi, CASE WHEN EXISTS (SELECT 1 FROM TblAddMoney t WHERE "
            "t.UserID = u.User_ID) OR EXISTS (SELECT 1 FROM S_Sale s WHERE s.UserID = u.User_ID AND "
            "s.FCardAll <> 0) THEN 1 ELSE 0 END FROM User_Info u WHERE u.User_Card = ? ORDER BY u.User_ID") +
            lock,
        {card});
    std::vector<Held> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), Money::fromVariant(q.value(1)), q.value(2).toInt() != 0});
    return out;
}

void OpeningBalances::record(qint64 memberId, Money amount) {
    db_.exec(
        QStringLiteral("INSERT INTO TblOpeningBalance (UserID, FStoreID, FAmount, FDate, FMaker, FAdminID, "
                       "FSource) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {memberId, storeId_, amount.toVariant(), date_, origin_.maker, origin_.adminId, origin_.source});
}

/*
 * Reads one member's stored value and total spent in one statement; on the server FOR UPDATE is
 * appended to lock the row, and found stays false when no row matches.
 */
#include "shop/MemberAmounts.h"

#include "db/Database.h"

#include <QSqlQuery>

MemberAmounts MemberAmounts::read(Database& db, qint64 memberId) {
    const QString lock = db.isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT User_ChuZhi, User_MoneyAll FROM User_Info WHERE User_ID = ?") + lock,
                {memberId});
    MemberAmounts a;
    if (q.next()) {
        a.found = true;
        a.storedValue = Money::fromVariant(q.value(0));
        a.spent = Money::fromVariant(q.value(1));
    }
    return a;
}

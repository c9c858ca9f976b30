/*
 * Exchanges a member's points for an item. It reads the stored balance, refuses when the member is
 * gone or holds too few points, and otherwise writes a User_Cash row and lowers User_Num, all in
 * one transaction.
 */
#include "members/PointsRedemption.h"

#include "db/Database.h"
#include "db/Transaction.h"

PointsRedemption::Result PointsRedemption::redeem(const Request& r) {
    Result result;
    Transaction tx(db_);
    // SQLite's write transaction already excludes the other tills; the server locks the member row
    const QString lock = db_.isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    const QVariant stored =
        db_.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?") + lock, {r.memberId});
    // An invalid value from scalar is taken to mean that no row has the id.
    if (!stored.isValid()) {
        result.refusal = Refusal::NoMember;
        return result;
    }
    const qint64 before = stored.toLongLong();
    result.pointsLeft = before;
    // Redeeming exactly the points held is allowed: 100 held and 100 redeemed leaves 0.
    if (r.points > before) {
        result.refusal = Refusal::NotEnough;
        return result;
    }
    db_.exec(QStringLiteral(
                 "INSERT INTO User_Cash (UserID, UserCard, UserName, CashProName, CashProPrice, CashNum, "
                 "CashAddMoney, CashNumOld, CashNumNew, CashAdmin, CashOther) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {r.memberId, r.card, r.name, r.item, r.value.toVariant(), r.points, r.cash.toVariant(), before,
              before - r.points, r.maker, r.remark});
    // The points are subtracted in SQL from the row read above; for 30 of 100 points, the
    // User_Cash row records 100 before and 70 after.
    db_.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num - ? WHERE User_ID = ?"),
             {r.points, r.memberId});
    tx.commit();
    result.pointsLeft = before - r.points;
    return result;
}

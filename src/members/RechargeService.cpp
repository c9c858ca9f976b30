/*
 * Puts money on a member's stored value, or pays it out, inside one transaction. It finds exactly
 * one member by card, resolves the store, and refuses a withdrawal the balance cannot cover. It
 * then takes a bill number, inserts the TblAddMoney row, records the cash in the shift journal
 * under that row's id and changes User_ChuZhi. Any refusal returns before anything is written, and
 * the uncommitted transaction is rolled back.
 */
#include "members/RechargeService.h"

#include "base/DateText.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "members/RechargeBillStore.h"
#include "shop/NameIds.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

RechargeService::Result RechargeService::recharge(const Request& r) {
    Result result;
    Transaction tx(db_);
    // SQLite's write transaction already excludes the other tills; the server locks the member row
    const QString lock = db_.isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    // LIMIT 2 is enough to tell one member from several: a duplicated card yields two rows and is
    // refused.
    QSqlQuery q = db_.exec(
        QStringLiteral(
            "SELECT User_ID, User_ChuZhi FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 2") +
            lock,
        {r.card});
    QVariant memberId;
    Money before;
    int rows = 0;
    // Every row is read so that the count can reach 2, but only the first row is kept.
    while (q.next()) {
        if (++rows == 1) {
            memberId = q.value(0);
            before = Money::fromVariant(q.value(1));
        }
    }
    if (rows != 1) {
        result.refusal = Refusal::NoMember;
        return result;
    }
    // before is set as soon as a single member is found, so NoStore and NotCovered results still
    // carry it.
    result.before = before;
    const qint64 storeId = NameIds::id(db_, NameIds::List::Store, r.storeName);
    if (storeId == 0) {
        result.refusal = Refusal::NoStore;
        return result;
    }
    const Money after = before + r.amount;
    // Only a withdrawal is checked: a balance of 50 with an amount of -80 gives -30 and is
    // refused, while a deposit always passes.
    if (r.amount < Money() && after < Money()) {
        result.refusal = Refusal::NotCovered;
        return result;
    }

    // The bill number is taken only after every check has passed, so a refusal takes none.
    result.billNo = BillCounter::padded(r.when.date(), BillCounter::take(db_, RechargeBillStore::Series));
    // RETURNING FID gives the new row's id, which the shift journal entry refers to.
    const QVariant rowId = db_.scalar(
        QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                       "FAfterMoney, FDate, FMaker, FAdminID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING FID"),
        {result.billNo, memberId, storeId, r.amount.toVariant(), before.toVariant(), after.toVariant(),
         DateText::format(r.when), r.maker, r.adminId});
    // a recharge is paid in cash, a withdrawal paid out in cash
    ShiftJournal::record(db_, r.adminId, {ShiftJournal::Kind::Recharge, rowId.toLongLong(), r.amount, Money()});
    // The amount is added to the stored value in SQL and rounded to 4 places there.
    db_.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4) WHERE User_ID = ?"),
             {r.amount.toVariant(), memberId});
    tx.commit();
    return result;
}

/*
 * Lists recharge bills into a grid, either all of them or those of one card, and shows the next
 * bill number for a day.
 */
#include "members/RechargeBillStore.h"

#include "db/BillCounter.h"
#include "screen/SqlGridModel.h"

namespace {
const QString BillColumns = QStringLiteral(
    "SELECT FBillNo AS \"单据号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FAddMoney AS \"充值金额\", "
    "FBeforeMoney AS \"充值前金额\", FAfterMoney AS \"充值后金额\", FDate AS \"充值日期\", "
    "StoreName AS \"门店\", FMaker AS \"操作人\" FROM AddMoneyView ");
// FID DESC orders the bills that share the same FDate.
const QString NewestFirst = QStringLiteral(" ORDER BY FDate DESC, FID DESC");
} // namespace

void RechargeBillStore::listAll(SqlGridModel& grid) const {
    grid.load(BillColumns + NewestFirst);
}

void RechargeBillStore::listForCard(SqlGridModel& grid, const QString& card) const {
    // BillColumns ends in a space, so the WHERE clause joins it directly.
    grid.load(BillColumns + QStringLiteral("WHERE User_Card = ?") + NewestFirst, {card});
}

QString RechargeBillStore::nextBillNo(const QDate& day) const {
    // Uses the same series that RechargeService takes from, padded with the given day.
    return BillCounter::padded(day, BillCounter::peek(db_, Series));
}

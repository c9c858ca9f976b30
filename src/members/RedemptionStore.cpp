/*
 * Fills a SqlGridModel with points-redemption rows from User_Cash under Chinese column headings,
 * either for every member or for one member id, newest CashID first.
 */
#include "members/RedemptionStore.h"

#include "screen/SqlGridModel.h"

namespace {
// Left without WHERE or ORDER BY so that each list method appends its own filter and order after
// it.
const QString GridColumns = QStringLiteral(
    "SELECT CashID AS \"序号\", UserCard AS \"卡号\", UserName AS \"姓名\", CashProName AS \"产品名\", "
    "CashProPrice AS \"价值\", CashNum AS \"兑分\", CashAddMoney AS \"加现金\", CashNumOld AS \"兑前积分\", "
    "CashNumNew AS \"兑后积分\", CashAdmin AS \"操作员\", CashDate AS \"时间\", CashOther AS \"备注\" "
    "FROM User_Cash");
} // namespace

void RedemptionStore::listAll(SqlGridModel& grid) const {
    grid.load(GridColumns + QStringLiteral(" ORDER BY CashID DESC"));
}

void RedemptionStore::listFor(SqlGridModel& grid, qint64 memberId) const {
    grid.load(GridColumns + QStringLiteral(" WHERE UserID = ? ORDER BY CashID DESC"), {memberId});
}

/*
 * Fills a SqlGridModel with rows of AddCardCountHistoryView through two fixed SELECT texts whose
 * columns carry their on-screen headings. Each call appends its own filter and ordering, and
 * passes the ids as bound values.
 */
#include "countcards/TopUpHistoryStore.h"

#include "db/Database.h"
#include "screen/SqlGridModel.h"

namespace {
const QString kHistory = QStringLiteral(
    "SELECT FID AS \"序号\", User_Name AS \"会员名称\", User_Card AS \"会员卡号\", FServiceName AS "
    "\"计次项目\", "
    "FCount AS \"充次次数\", FBeforeCount AS \"充次前次数\", FAfterCount AS \"充次后次数\", FPayMoney AS "
    "\"交费金额\", "
    "FDate AS \"交费日期\", FScore AS \"积分\", FMemo AS \"备注\" FROM AddCardCountHistoryView");

// Ends in WHERE on purpose: listWithStaff appends the column that historyColumn picks for the key,
// then a bound comparison.
const QString kWithStaff = QStringLiteral(
    "SELECT FID AS \"序号\", User_Name AS \"姓名\", User_Card AS \"卡号\", FServiceName AS \"计次项目\", "
    "FDate AS \"充次日期\", FCount AS \"充次次数\", FBeforeCount AS \"充次前次数\", FAfterCount AS "
    "\"充次后次数\", "
    "DaoGouName AS \"销售员\", StoreName AS \"门店\", Admin_Name AS \"操作员\", FPayMoney AS \"充次金额\", "
    "FScore AS \"积分\", FMemo AS \"备注\" FROM AddCardCountHistoryView WHERE ");

} // namespace

void TopUpHistoryStore::listAll(SqlGridModel& grid) const {
    // No filter and no ORDER BY here, so rows come in whatever order the view returns them.
    grid.load(kHistory);
}

void TopUpHistoryStore::listFor(SqlGridModel& grid, qint64 memberId, qint64 serviceId) const {
    // A serviceId of 0 keeps every item of the member; any other value narrows the rows to that
    // one item.
    if (serviceId != 0)
        grid.load(kHistory + QStringLiteral(" WHERE FUserID = ? AND FServiceID = ? ORDER BY FID"),
                  {memberId, serviceId});
    else
        grid.load(kHistory + QStringLiteral(" WHERE FUserID = ? ORDER BY FID"), {memberId});
}

void TopUpHistoryStore::listWithStaff(SqlGridModel& grid, HistoryKey key, qint64 id) const {
    grid.load(kWithStaff + historyColumn(key) + QStringLiteral(" = ? ORDER BY FID"), {id});
}

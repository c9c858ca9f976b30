/*
 * Loads closed shifts from TillShift into grids: shifts lists each shift with its store's name,
 * and day sums the same figures per operator, plus a total row. Both keep close dates in a
 * half-open range, from the first day's start up to the start of the day after the last. A store
 * or operator id of 0 lets every row through the "? = 0 OR" test, which is why each id is bound
 * twice.
 */
#include "reports/ShiftLists.h"

#include "base/DateText.h"
#include "screen/SqlGridModel.h"

namespace {
// Shared by both halves of the day query, so the operator rows and the total row sum the same
// columns in the same order, as UNION ALL needs.
const char* const kSums =
    "sum(s.FSaleCount) AS \"销售笔数\", sum(s.FReturnCount) AS \"退货笔数\", "
    "sum(s.FSaleCash) AS \"现金收款\", sum(s.FSaleCard) AS \"储值卡收款\", "
    "sum(s.FSplitCash) AS \"组合支付现金\", sum(s.FCountUses) AS \"计次卡次数\", "
    "sum(s.FRechargeCash) AS \"充值收现\", sum(s.FTopUpCash) AS \"充次收现\", "
    "sum(s.FWithdrawCash) AS \"取款付现\", sum(s.FReturnCash) AS \"退货退现\", "
    "sum(s.FReturnCard) AS \"退货退储值\", sum(s.FFloat) AS \"备用金\", "
    "sum(s.FExpectedCash) AS \"应有现金\", sum(s.FCountedCash) AS \"实点现金\", "
    "sum(s.FDifference) AS \"差额\" ";
// Takes four values: the day's start, the next day's start, then the store id twice.
const char* const kDayWhere =
    "FROM TillShift s WHERE s.FCloseDate >= ? AND s.FCloseDate < ? AND (? = 0 OR s.FStoreID = ?) ";
} // namespace

void ShiftLists::shifts(SqlGridModel& grid, const QDate& from, const QDate& to, qint64 storeId,
                        qint64 adminId) {
    grid.load(
        QStringLiteral(
            "SELECT s.ShiftID AS \"班次号\", s.FTill AS \"收银台\", st.StoreName AS \"门店\", "
            "s.FAdminName AS \"操作员\", s.FOpenDate AS \"开班时间\", s.FCloseDate AS \"交班时间\", "
            "s.FSaleCount AS \"销售笔数\", s.FReturnCount AS \"退货笔数\", s.FSaleCash AS \"现金收款\", "
            "s.FSaleCard AS \"储值卡收款\", s.FSplitCash AS \"组合支付现金\", s.FCountUses AS \"计次卡次数\", "
            "s.FRechargeCash AS \"充值收现\", s.FTopUpCash AS \"充次收现\", s.FWithdrawCash AS \"取款付现\", "
            "s.FReturnCash AS \"退货退现\", s.FReturnCard AS \"退货退储值\", s.FFloat AS \"备用金\", "
            "s.FExpectedCash AS \"应有现金\", s.FCountedCash AS \"实点现金\", s.FDifference AS \"差额\" "
            "FROM TillShift s LEFT JOIN SL_Store st ON st.StoreID = s.FStoreID "
            "WHERE s.FCloseDate >= ? AND s.FCloseDate < ? AND (? = 0 OR s.FStoreID = ?) AND "
            "(? = 0 OR s.FAdminID = ?) ORDER BY s.FCloseDate, s.ShiftID"),
        {DateText::formatDate(from), DateText::formatDate(to.addDays(1)), storeId, storeId, adminId, adminId});
}

void ShiftLists::day(SqlGridModel& grid, const QDate& day, qint64 storeId) {
    const QVariantList range{DateText::formatDate(day), DateText::formatDate(day.addDays(1)), storeId, storeId};
    // k puts the operator rows (0) before the total (1). The total half has no GROUP BY, so it
    // yields a row even for a day without shifts; HAVING count(*) > 0 drops that row. Grouping by
    // id as well as name keeps two operators of one name apart.
    grid.load(QStringLiteral("SELECT * FROM (SELECT 0 AS k, s.FAdminName AS \"操作员\", count(*) AS \"班次数\", ") +
                  QString::fromUtf8(kSums) + QLatin1String(kDayWhere) +
                  QStringLiteral("GROUP BY s.FAdminID, s.FAdminName "
                                 "UNION ALL SELECT 1 AS k, '合计' AS \"操作员\", count(*) AS \"班次数\", ") +
                  QString::fromUtf8(kSums) + QLatin1String(kDayWhere) +
                  QStringLiteral("HAVING count(*) > 0) d ORDER BY k, \"操作员\""),
              range + range);
}

/*
 * Fills SqlGridModel grids with count-card consumption lists from fixed SELECT texts whose column
 * aliases are the captions shown. listLinesFor, listLinesOfBill and listNoLines share one joined
 * query on TblCardCountSaleHistory and differ only in the condition and its single bound value.
 * listWithStaff reads the CardCountSaleDView view, filtered on a column chosen by HistoryKey.
 */
#include "countcards/ConsumptionStore.h"

#include "db/Database.h"
#include "screen/SqlGridModel.h"

namespace {
// The inner join on the bill number drops history lines whose bill has no TblCardCountSale row,
// and repeats each line once for every sale row of its bill. The inner join on TblServiceInfo
// drops lines whose item is gone. The left joins keep lines with no member, salesperson or store.
const QString kLines = QStringLiteral("SELECT TCCSH.FID AS \"序号\", UI.User_Card AS \"卡号\", UI.User_Name "
                                      "AS \"姓名\", TSI.FServiceName AS \"计次项目\", "
                                      "TCCSH.FCount AS \"消费次数\", SD.DaoGouName AS \"销售员\", "
                                      "SS.StoreName AS \"门店\", TCCSH.FBillNo AS \"单据号\", "
                                      "TCCSH.FScore AS \"积分\" FROM TblCardCountSaleHistory TCCSH "
                                      "INNER JOIN TblCardCountSale TCCS ON TCCSH.FBillNo = TCCS.FBillNo "
                                      "LEFT JOIN User_Info UI ON TCCSH.FUserID = UI.User_ID "
                                      "INNER JOIN TblServiceInfo TSI ON TCCSH.FServiceID = TSI.FID "
                                      "LEFT JOIN SL_DaoGou SD ON TCCSH.FDaogouID = SD.DaoGouID "
                                      "LEFT JOIN SL_Store SS ON TCCSH.FStoreID = SS.StoreID ");

// Ends with WHERE, so the caller appends the column and its placeholder.
const QString kWithStaff = QStringLiteral(
    "SELECT FID AS \"序号\", User_Name AS \"姓名\", User_Card AS \"卡号\", FServiceName AS \"计次项目\", "
    "FCount AS \"消费次数\", DaoGouName AS \"销售员\", StoreName AS \"门店\", FDate AS \"消费日期\", "
    "Admin_Name AS \"操作员\", FMemo AS \"备注\" FROM CardCountSaleDView WHERE ");
} // namespace

void ConsumptionStore::listSalesFor(SqlGridModel& grid, qint64 memberId) const {
    // Sorted by consumption FID, then by history row.
    grid.load(
        QStringLiteral(
            "SELECT FID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FDate AS \"消费日期\", "
            "Admin_Name AS \"操作员\", FBillNo AS \"单据号\", FMemo AS \"备注\" "
            "FROM TblCardCountSaleView WHERE FUserID = ? ORDER BY FID, HistoryFID"),
        {memberId});
}

void ConsumptionStore::listLinesFor(SqlGridModel& grid, qint64 memberId) const {
    listLines(grid, QStringLiteral("TCCSH.FUserID = ?"), memberId);
}

void ConsumptionStore::listLinesOfBill(SqlGridModel& grid, const QString& billNo) const {
    listLines(grid, QStringLiteral("TCCSH.FBillNo = ?"), billNo);
}

void ConsumptionStore::listNoLines(SqlGridModel& grid) const {
    // The condition FID = -1 is used to load the columns with no rows.
    listLines(grid, QStringLiteral("TCCSH.FID = ?"), -1);
}

void ConsumptionStore::listLines(SqlGridModel& grid, const QString& condition, const QVariant& value) const {
    // The condition text is spliced in as it stands; only the value is bound.
    grid.load(kLines + QStringLiteral("WHERE ") + condition + QStringLiteral(" ORDER BY TCCSH.FID"), {value});
}

void ConsumptionStore::listWithStaff(SqlGridModel& grid, HistoryKey key, qint64 id) const {
    // historyColumn picks the column spliced before "= ?"; the id is bound.
    grid.load(kWithStaff + historyColumn(key) + QStringLiteral(" = ? ORDER BY FID"), {id});
}

/*
 * Fills a grid with a member's bills or with the lines of one bill. Columns are renamed to the
 * headings the grid shows and sorted by descending id.
 */
#include "members/MemberSalesStore.h"

#include "screen/SqlGridModel.h"

void MemberSalesStore::listBillsFor(SqlGridModel& grid, qint64 memberId) const {
    // The member id binds to UserID; the view supplies the member, store and operator names.
    grid.load(
        QStringLiteral("SELECT SaleID AS \"序号\", User_Name AS \"姓名\", JiFenAll AS \"积分\", "
                       "PriceAll AS \"消费额\", SaleDate AS \"消费时间\", StoreName AS \"店名\", "
                       "Admin_Name AS \"操作员\" FROM S_Sale_All WHERE UserID = ? ORDER BY SaleID DESC"),
        {memberId});
}

void MemberSalesStore::listLinesOf(SqlGridModel& grid, qint64 billId) const {
    // The totals multiply by the absolute quantity, so a return line of quantity -2 at sale price
    // 30 shows 60.
    grid.load(
        QStringLiteral("SELECT SaleDetailID AS \"序号\", SaleID AS \"消费序号\", ProName AS \"产品名\", "
                       "ProPrice AS \"价格\", ProSalePrice AS \"打折价\", ProJifen AS \"积分\", "
                       "ProShuliang AS \"数量\", (ProSalePrice * abs(ProShuliang)) AS \"总价格\", "
                       "(ProJifen * abs(ProShuliang)) AS \"总积分\", ProSortName AS \"类别\", "
                       "BrandName AS \"品牌\", DaoGouName AS \"导购\", OrderOther AS \"备注\" "
                       "FROM S_SaleDetail_All WHERE SaleID = ? ORDER BY SaleDetailID DESC"),
        {billId});
}

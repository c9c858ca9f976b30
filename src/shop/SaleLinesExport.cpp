/*
 * Builds the SaleView select with Chinese column titles, used for the full export and for the
 * returned-lines query.
 */
#include "shop/SaleLinesExport.h"

#include "shop/ExportToSpreadsheet.h"

// Totals and points multiply by abs(ProShuliang), so a negative-quantity line shows positive
// amounts. The string ends in a space so a clause can be appended directly.
QString SaleLinesExport::allLinesSelect() {
    return QStringLiteral(
        "SELECT User_Name AS \"姓名\", SaleDate AS \"销售日期\", ProName AS \"产品名\", BrandName AS "
        "\"品牌\", "
        "ProSortName AS \"类别\", ProPrice AS \"单价\", ProSalePrice AS \"折扣价\", ProShuliang AS \"数量\", "
        "(ProSalePrice * abs(ProShuliang)) AS \"合计金额\", (ProJifen * abs(ProShuliang)) AS \"积分\", "
        "DaoGouName AS \"销售员\", OrderOther AS \"备注\" FROM SaleView ");
}

void SaleLinesExport::exportEveryLine(AppContext& ctx) {
    ExportToSpreadsheet(ctx, QStringLiteral("销售明细"),
                        allLinesSelect() + QStringLiteral("ORDER BY SaleDetailID"));
}

QString SaleLinesExport::returnedLines() {
    return allLinesSelect() + QStringLiteral("WHERE FReturnFlag = 1 ORDER BY SaleDetailID");
}

#include "reports/TFrmExcelOption.h"

#include "screen/ScreenOpener.h"
#include "shop/ExportToSpreadsheet.h"

TFrmExcelOption::TFrmExcelOption(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmExcelOption"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("导出Excel");
    on(btnSale, Event::Click, [this] { btnSaleClick(); });
    on(btnSaleDetail, Event::Click, [this] { btnSaleDetailClick(); });
}

void TFrmExcelOption::btnSaleClick() {
    exportCallerGrid(QStringLiteral("DBGrid1"));
}

void TFrmExcelOption::btnSaleDetailClick() {
    exportCallerGrid(QStringLiteral("DBGrid2"));
}

void TFrmExcelOption::exportCallerGrid(const QString& gridName) {
    ScreenModel* caller = ctx_.screens.find(QLatin1String(Caller));
    if (!caller)
        return;
    const Field* flag = caller->field(QStringLiteral("lbl_ExcelFlag"));
    const Grid* grid = caller->grid(gridName);
    if (!flag || !grid || flag->text != QLatin1String("1"))
        return;
    ExportToSpreadsheet(ctx_, *grid);
}

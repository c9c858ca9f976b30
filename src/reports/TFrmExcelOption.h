#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "导出Excel": the chooser the member query screen opens when its current query is to be
// exported. It answers only while the query screen's lbl_ExcelFlag reads "1" (the query screen
// sets it when it opens the chooser and clears it when it is shown or closed).
class TFrmExcelOption : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmExcelOption(AppContext& ctx);

    Field btnSale{this, "btnSale"};             // "导出销售主表数据": the query screen's DBGrid1
    Field btnSaleDetail{this, "btnSaleDetail"}; // "导出销售明细数据": its DBGrid2

    void btnSaleClick();
    void btnSaleDetailClick();

    static constexpr const char* Caller = "TViewForm";

private:
    void exportCallerGrid(const QString& gridName);

    AppContext& ctx_;
};

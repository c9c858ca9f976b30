#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/ExportChooser.h"

// "导出Excel": asks the member query which of its lists to export, the sales or their lines, and
// closes with the choice.
class TFrmExcelOption : public ScreenModel, public ExportChooser {
    Q_OBJECT
public:
    explicit TFrmExcelOption(AppContext& ctx);

    Field btnSale{this, "btnSale"};             // "导出销售主表数据"
    Field btnSaleDetail{this, "btnSaleDetail"}; // "导出销售明细数据"

    void btnSaleClick();
    void btnSaleDetailClick();

    std::optional<Choice> chooseExport() override;

private:
    void choose(Choice choice);

    AppContext& ctx_;
    std::optional<Choice> chosen_;
};

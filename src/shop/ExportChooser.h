#pragma once

#include <optional>

// Asks which of a member's lists to export: the sales ("导出销售主表数据") or their lines
// ("导出销售明细数据"). Shown modally; nullopt when it was closed without a choice.
class ExportChooser {
public:
    enum class Choice { Sales, SaleLines };

    virtual ~ExportChooser() = default;
    virtual std::optional<Choice> chooseExport() = 0;

    static constexpr const char* ScreenName = "TFrmExcelOption";
};

/*
 * A modal chooser: chooseExport shows the screen and waits until it closes, then returns the
 * button pressed, or nullopt if it closed without a choice.
 */
#include "reports/TFrmExcelOption.h"

#include "screen/UiPort.h"

#include <utility>

TFrmExcelOption::TFrmExcelOption(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmExcelOption"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("导出Excel");
    on(btnSale, Event::Click, [this] { btnSaleClick(); });
    on(btnSaleDetail, Event::Click, [this] { btnSaleDetailClick(); });
}

std::optional<ExportChooser::Choice> TFrmExcelOption::chooseExport() {
    chosen_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    // exchange leaves chosen_ empty for the next call.
    return std::exchange(chosen_, std::nullopt);
}

void TFrmExcelOption::btnSaleClick() {
    choose(Choice::Sales);
}

void TFrmExcelOption::btnSaleDetailClick() {
    choose(Choice::SaleLines);
}

void TFrmExcelOption::choose(Choice choice) {
    chosen_ = choice;
    ctx_.ui.closeScreen(*this);
}

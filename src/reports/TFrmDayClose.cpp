/*
 * Builds the day-close screen for administrators. When shown it closes again if
 * ShiftFilters::refuseNonAdministrator says so; otherwise it sets the day to today, fills the
 * store choice and runs a query. A query fills the list from ShiftLists::day and sums the parts
 * from ShiftService::dayClose into the three cash labels. Printing asks ShiftService for the parts
 * again and builds the 日结单 from them, so the paper follows the database when it is printed, not
 * the list on screen.
 */
#include "reports/TFrmDayClose.h"

#include "base/DateText.h"
#include "receipt/ReceiptError.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPrinter.h"
#include "reports/ShiftFilters.h"
#include "reports/ShiftLists.h"
#include "reports/ShiftReceipt.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/ShiftService.h"
#include "shop/ShopLists.h"

#include <QTimer>

TFrmDayClose::TFrmDayClose(AppContext& ctx, ReceiptOutput& receipts)
    : ScreenModel(QStringLiteral("TFrmDayClose"), ctx.ui), ctx_(ctx), receipts_(receipts),
      list_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("日结");
    grdList.model = list_;
    grdList.hiddenColumns = {0}; // the sort key that puts 合计 last
    for (Field* f : {&lblExpectedCash, &lblCountedCash, &lblDifference})
        f->readOnly = true;
    on(btnQuery, Event::Click, [this] { btnQueryClick(); });
    on(btnPrint, Event::Click, [this] { btnPrintClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
    on(btnClose, Event::Click, [this] { ctx_.ui.closeScreen(*this); });
}

QDate TFrmDayClose::day() const {
    return ShiftFilters::date(dtpDay);
}

qint64 TFrmDayClose::storeId() const {
    return ShiftFilters::storeId(ctx_.db, cbStore);
}

void TFrmDayClose::FormShow() {
    if (ShiftFilters::refuseNonAdministrator(ctx_)) {
        // Posted through a zero timer, so the screen closes once it has finished showing rather
        // than from inside its own show handler.
        QTimer::singleShot(0, this, [this] { ctx_.ui.closeScreen(*this); });
        return;
    }
    dtpDay.text = DateText::formatDate(QDate::currentDate());
    ShiftFilters::fill(cbStore, ShopLists::allStores(ctx_.db));
    btnQueryClick();
}

void TFrmDayClose::btnQueryClick() {
    ShiftLists::day(*list_, day(), storeId());
    list_->fetchAll();
    ShiftFigures total;
    // Set to zero so the total's shift count is only what the summed parts bring.
    total.shifts = 0;
    // The labels come from this separate read, not from the rows of the list just fetched.
    for (const ShiftFigures& f : ShiftService::dayClose(ctx_.db, day(), storeId()))
        total += f;
    lblExpectedCash.text = total.expected().toFixed2();
    lblCountedCash.text = total.counted.toFixed2();
    lblDifference.text = total.difference().toFixed2();
}

void TFrmDayClose::btnPrintClick() {
    const std::vector<ShiftFigures> parts = ShiftService::dayClose(ctx_.db, day(), storeId());
    // With no shifts on that day, nothing is printed; only a message is shown.
    if (parts.empty()) {
        ctx_.ui.showMessage(QStringLiteral("当天没有交班记录！"));
        return;
    }
    ShiftFigures total;
    total.shifts = 0;
    for (const ShiftFigures& f : parts)
        total += f;
    // A copy, so the total above stays summed from the unchanged parts and only the printed rows
    // lose their till and open date.
    std::vector<ShiftFigures> shown = parts;
    for (ShiftFigures& f : shown) {
        // a day's part is one operator's shifts, not one till's
        f.till.clear();
        f.openDate.clear();
        f.closeDate = DateText::formatDate(day());
    }
    try {
        // A PrintBig of 2 picks the width 80; every other value picks 58.
        receipts_.print(ShiftReceipt::build(QStringLiteral("日结单 ") + DateText::formatDate(day()), shown, total,
                                            ctx_.state.PrintBig == 2 ? 80 : 58));
    } catch (const ReceiptError& e) {
        ctx_.ui.showMessage(ReceiptPrinter::failureText(e.text()));
    }
}

void TFrmDayClose::btnExcelClick() {
    ExportToSpreadsheet(ctx_, grdList);
}

/*
 * Backs the shift list screen. On show it turns away anyone who is not an administrator, sets both
 * dates to today, fills the store and operator choices and runs the query. The query refills the
 * SqlGridModel from the four filters and selects its first row. Reprint rebuilds the receipt of
 * the selected row's shift from its stored figures, and export hands the grid to the spreadsheet
 * export. The grid model is created with this screen as its parent.
 */
#include "reports/TFrmShiftList.h"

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

TFrmShiftList::TFrmShiftList(AppContext& ctx, ReceiptOutput& receipts)
    : ScreenModel(QStringLiteral("TFrmShiftList"), ctx.ui), ctx_(ctx), receipts_(receipts),
      list_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("交班记录");
    grdList.model = list_;
    on(btnQuery, Event::Click, [this] { btnQueryClick(); });
    on(btnReprint, Event::Click, [this] { btnReprintClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
    on(btnClose, Event::Click, [this] { ctx_.ui.closeScreen(*this); });
}

void TFrmShiftList::FormShow() {
    if (ShiftFilters::refuseNonAdministrator(ctx_)) {
        // The close is queued to the event loop instead of happening inside this show handler, so
        // the screen is not closed while it is still being shown.
        QTimer::singleShot(0, this, [this] { ctx_.ui.closeScreen(*this); });
        return;
    }
    const QString today = DateText::formatDate(QDate::currentDate());
    dtpFrom.text = today;
    dtpTo.text = today;
    ShiftFilters::fill(cbStore, ShopLists::allStores(ctx_.db));
    ShiftFilters::fill(cbAdmin, ShopLists::allOperators(ctx_.db));
    btnQueryClick();
}

void TFrmShiftList::btnQueryClick() {
    ShiftLists::shifts(*list_, ShiftFilters::date(dtpFrom), ShiftFilters::date(dtpTo),
                       ShiftFilters::storeId(ctx_.db, cbStore), ShiftFilters::adminId(ctx_.db, cbAdmin));
    list_->fetchAll();
    // The current row is 0 when the query returned anything and -1 otherwise, and btnReprintClick
    // treats -1 as nothing selected.
    grdList.currentRow = list_->rowCount() > 0 ? 0 : -1;
}

void TFrmShiftList::btnReprintClick() {
    // The row is checked against both ends of the list, so a stale or unset selection shows the
    // message instead of reading a missing row.
    if (grdList.currentRow < 0 || grdList.currentRow >= list_->rowCount()) {
        ctx_.ui.showMessage(QStringLiteral("请先选择要重打的交班记录！"));
        return;
    }
    const qint64 id = list_->value(grdList.currentRow, QStringLiteral("班次号")).toLongLong();
    const std::optional<ShiftFigures> shift = ShiftService::stored(ctx_.db, id);
    // A shift that has no stored figures prints nothing and shows no message.
    if (!shift)
        return;
    try {
        // The paper width is 80 when PrintBig is 2 and 58 for any other value. The stored shift is
        // passed both as the only element of the list and on its own.
        receipts_.print(ShiftReceipt::build(QStringLiteral("交班单（重打）"), {*shift}, *shift,
                                            ctx_.state.PrintBig == 2 ? 80 : 58));
    } catch (const ReceiptError& e) {
        ctx_.ui.showMessage(ReceiptPrinter::failureText(e.text()));
    }
}

void TFrmShiftList::btnExcelClick() {
    ExportToSpreadsheet(ctx_, grdList);
}

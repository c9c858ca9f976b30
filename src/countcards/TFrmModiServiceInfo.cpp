/*
 * Edits one service item whose code is written into edt_ServiceCode before the screen is shown.
 * onShow loads that item's name, memo and show flag and snapshots them in loaded_. askToClose
 * compares the current entry against that snapshot. btnOkClick validates, updates the item by
 * code, refreshes the define screen if it exists and closes.
 */
#include "countcards/TFrmModiServiceInfo.h"

#include "countcards/ServiceItemStore.h"
#include "countcards/TFrmServiceInfo.h"
#include "screen/ScreenOpener.h"

const QString TFrmModiServiceInfo::GiveUpQuestion = QStringLiteral("修改的服务项目还没有保存, 是否放弃修改?");

TFrmModiServiceInfo::TFrmModiServiceInfo(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmModiServiceInfo"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("修改计次项目");
    edt_ServiceCode.readOnly = true;
    edt_ServiceName.maxLength = 20;
    lblTempServiceCode.visible = false;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

void TFrmModiServiceInfo::onShow() {
    const QString code = edt_ServiceCode.text.trimmed();
    // The hidden label keeps the code as it was loaded.
    lblTempServiceCode.text = code;
    if (const std::optional<ServiceItemStore::Item> item = ServiceItemStore(ctx_.db).byCode(code)) {
        edt_ServiceName.text = item->name;
        mmOther.text = item->memo;
        // A null show flag, or any value other than 0 or 1, leaves chkShow as it was.
        if (!item->shown.isNull() && item->shown.toInt() == 1)
            chkShow.checked = true;
        else if (!item->shown.isNull() && item->shown.toInt() == 0)
            chkShow.checked = false;
    } else {
        edt_ServiceName.clear();
        mmOther.clear();
    }
    setFocus(edt_ServiceCode, true);
    // The snapshot is taken after loading, so closing without edits asks nothing.
    loaded_ = entry();
}

QStringList TFrmModiServiceInfo::entry() const {
    return entryOf({&edt_ServiceName, &mmOther, &chkShow});
}

bool TFrmModiServiceInfo::askToClose() {
    // The screen closes freely when the entry is unchanged; otherwise it closes only when the
    // operator answers yes.
    return entry() == loaded_ || ctx_.ui.askYesNo(QStringLiteral("Vantrel软件"), GiveUpQuestion);
}

void TFrmModiServiceInfo::btnOkClick() {
    const QString code = edt_ServiceCode.text.trimmed();
    const QString name = edt_ServiceName.text.trimmed();
    const QString memo = mmOther.text.trimmed();
    if (code.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("服务项目代码不能为空!"));
        setFocus(edt_ServiceCode, true);
        return;
    }
    if (name.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("服务项目名称不能为空!"));
        setFocus(edt_ServiceName, true);
        return;
    }
    ServiceItemStore(ctx_.db).update({code, name, memo, chkShow.checked ? 1 : 0});
    if (auto* list = ctx_.screens.as<TFrmServiceInfo>(QStringLiteral("TFrmServiceInfo"))) {
        // ResetEntry clears the define screen's inputs and grid, and LoadServiceList then fills
        // the grid again so the edit shows.
        list->ResetEntry();
        list->LoadServiceList();
        Q_EMIT list->changed();
    }
    btnCloseClick();
}

void TFrmModiServiceInfo::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

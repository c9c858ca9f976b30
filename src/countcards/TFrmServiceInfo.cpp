/*
 * Defines service items and lists them. btnOkClick checks the code and name, then calls define,
 * which returns false for an item that already exists. showList(true) fills the grid through
 * listNone, and false through list. ResetEntry and LoadServiceList are public because the edit
 * screen calls both after it saves. A grid double-click or the modify button passes the selected
 * row's 代码 column to the edit screen and shows it modally.
 */
#include "countcards/TFrmServiceInfo.h"

#include "countcards/ServiceItemStore.h"
#include "countcards/TFrmModiServiceInfo.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"

const QString TFrmServiceInfo::GiveUpQuestion = QStringLiteral("录入的服务项目还没有保存, 是否放弃录入?");

TFrmServiceInfo::TFrmServiceInfo(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmServiceInfo"), ctx.ui), ctx_(ctx),
      list_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("服务项目定义");
    edt_ServiceCard.maxLength = 20;
    edt_ServiceName.maxLength = 20;
    edtMemo.maxLength = 50;
    // New items are shown by default, and clearInputs restores this.
    chkShow.checked = true;
    grdServices.model = list_;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnCancel, Event::Click, [this] { btnCancelClick(); });
    on(btnModify, Event::Click, [this] { btnModifyClick(); });
    on(QStringLiteral("grdServices"), Event::DoubleClick, [this] { btnModifyClick(); });
}

void TFrmServiceInfo::onShow() {
    // The grid is filled twice here: first by listNone through ResetEntry, then by the full list.
    ResetEntry();
    LoadServiceList();
}

void TFrmServiceInfo::showList(bool empty) {
    const ServiceItemStore items(ctx_.db);
    if (empty)
        items.listNone(*list_);
    else
        items.list(*list_);
    grdServices.currentRow = list_->rowCount() > 0 ? 0 : -1;
}

void TFrmServiceInfo::clearInputs() {
    edt_ServiceCard.clear();
    edt_ServiceName.clear();
    edtMemo.clear();
    chkShow.checked = true;
    setFocus(edt_ServiceCard);
}

void TFrmServiceInfo::ResetEntry() {
    clearInputs();
    showList(true);
}

void TFrmServiceInfo::LoadServiceList() {
    showList(false);
}

void TFrmServiceInfo::btnOkClick() {
    const QString code = edt_ServiceCard.text.trimmed();
    const QString name = edt_ServiceName.text.trimmed();
    const QString memo = edtMemo.text.trimmed();
    if (code.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("服务项目代码不能为空!"));
        setFocus(edt_ServiceCard);
        return;
    }
    if (name.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("服务项目名称不能为空!"));
        setFocus(edt_ServiceName);
        return;
    }
    // On a duplicate code the grid goes to listNone and the code box is selected for retyping.
    if (!ServiceItemStore(ctx_.db).define({code, name, memo, chkShow.checked ? 1 : 0})) {
        ctx_.ui.showMessage(QStringLiteral("定义的服务项目已存在, 不能重复定义!"));
        showList(true);
        setFocus(edt_ServiceCard, true);
        return;
    }
    // The list is reloaded before the inputs are cleared, so the new item appears at once.
    LoadServiceList();
    clearInputs();
}

void TFrmServiceInfo::btnModifyClick() {
    if (list_->rowCount() == 0)
        return;
    const int row = grdServices.currentRow >= 0 ? grdServices.currentRow : 0;
    auto* edit = ctx_.screens.as<TFrmModiServiceInfo>(QStringLiteral("TFrmModiServiceInfo"));
    if (!edit)
        return;
    edit->edt_ServiceCode.text = list_->text(row, QStringLiteral("代码"));
    ctx_.ui.showScreen(*edit, ShowMode::Modal);
}

bool TFrmServiceInfo::askToClose() {
    // Only the three text boxes count as typed input; the show checkbox alone never triggers the
    // question.
    for (const Field* f : {&edt_ServiceCard, &edt_ServiceName, &edtMemo}) {
        if (!f->text.trimmed().isEmpty())
            return ctx_.ui.askYesNo(QStringLiteral("Vantrel软件"), GiveUpQuestion);
    }
    return true;
}

void TFrmServiceInfo::btnCancelClick() {
    // Clearing first means no typed text remains by the time the screen closes.
    clearInputs();
    showList(true);
    ctx_.ui.closeScreen(*this);
}

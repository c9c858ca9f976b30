/*
 * Keeps the members grid in step with the sort switch and passes one member to the edit screen.
 * LoadGrid is the only reload path, used both on showing and on a click of the switch. The edit
 * and birthday screens are looked up by name among the registered screens and shown modally; if
 * the name is not found, nothing happens.
 */
#include "members/TMemberForm.h"

#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/MemberStore.h"

TMemberForm::TMemberForm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TMemberForm"), ctx.ui), ctx_(ctx),
      model_(std::make_unique<SqlGridModel>(ctx.db)) {
    caption = QStringLiteral("会员");
    grdMembers.model = model_.get();
    on(chkBySpending, Event::Click, [this] { chkBySpendingClick(); });
    on(BtnModify, Event::Click, [this] { BtnModifyClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
    on(btnBirthdays, Event::Click, [this] { btnBirthdaysClick(); });
}

TMemberForm::~TMemberForm() = default;

void TMemberForm::MemberFormOnShow() {
    LoadGrid();
}

void TMemberForm::LoadGrid() {
    // The first column's text of the current row is read before the query reruns. For example, a
    // cursor on a row reading 42 that lands on row 5 after re-sorting is put on row 5. An empty
    // text (no row) skips the search.
    const QString current = model_->text(grdMembers.currentRow, 0);
    MemberStore(ctx_.db).listAll(*model_, chkBySpending.checked);
    navigator_.reset();
    // stay on the member the operator was on, when that row is among those fetched
    for (int row = 0; !current.isEmpty() && row < model_->rowCount(); ++row) {
        if (model_->text(row, 0) == current) {
            grdMembers.currentRow = row;
            navigator_.updateButtons();
            break;
        }
    }
}

void TMemberForm::chkBySpendingClick() {
    LoadGrid();
}

void TMemberForm::BtnModifyClick() {
    const QString id = model_->text(grdMembers.currentRow, 0);
    if (id.isEmpty())
        return;
    // TModiMemberInfo reads MyUserID when it is shown, so the id has to be set before that screen
    // opens.
    ctx_.state.MyUserID = id;
    if (ScreenModel* edit = ctx_.screens.find(QStringLiteral("TModiMemberInfo")))
        ctx_.ui.showScreen(*edit, ShowMode::Modal);
}

void TMemberForm::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TMemberForm::btnExcelClick() {
    ExportToSpreadsheet(ctx_, grdMembers);
}

void TMemberForm::btnBirthdaysClick() {
    if (ScreenModel* birthdays = ctx_.screens.find(QStringLiteral("TFrmBirthdays")))
        ctx_.ui.showScreen(*birthdays, ShowMode::Modal);
}

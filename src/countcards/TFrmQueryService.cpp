/*
 * Picks a service item loaded on a member's card. pickServiceCode stores the trimmed card, clears
 * any old choice, shows the screen modally and returns what a double-click chose. Every keystroke
 * in either filter reloads the list for that member, code and name. onClose empties both filters,
 * so the next pick starts unfiltered.
 */
#include "countcards/TFrmQueryService.h"

#include "countcards/CountCardStore.h"
#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"
#include "shop/MemberStore.h"

#include <utility>

TFrmQueryService::TFrmQueryService(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmQueryService"), ctx.ui), ctx_(ctx),
      list_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("服务项目检索");
    edtServiceCard.maxLength = 20;
    edtServiceName.maxLength = 20;
    grdServices.model = list_;
    on(edtServiceCard, Event::Change, [this] { edtServiceCardChange(); });
    on(edtServiceName, Event::Change, [this] { edtServiceNameChange(); });
    on(QStringLiteral("grdServices"), Event::DoubleClick, [this] { grdServicesDblClick(); });
}

std::optional<QString> TFrmQueryService::pickServiceCode(const QString& memberCard) {
    memberCard_ = memberCard.trimmed();
    chosen_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    // The choice is returned and reset in one step, so a later pick closed without a double-click
    // returns nullopt.
    return std::exchange(chosen_, std::nullopt);
}

int TFrmQueryService::memberId() const {
    // An empty card asks for member id 0.
    return memberCard_.isEmpty() ? 0 : int(MemberStore(ctx_.db).idByCard(memberCard_));
}

void TFrmQueryService::loadList() {
    CountCardStore(ctx_.db).listItemsOf(*list_, memberId(), edtServiceCard.text.trimmed(),
                                        edtServiceName.text.trimmed());
    grdServices.currentRow = list_->rowCount() > 0 ? 0 : -1;
}

void TFrmQueryService::onShow() {
    loadList();
    setFocus(edtServiceCard);
}

void TFrmQueryService::onClose() {
    edtServiceCard.clear();
    edtServiceName.clear();
}

void TFrmQueryService::edtServiceCardChange() {
    loadList();
}

void TFrmQueryService::edtServiceNameChange() {
    loadList();
}

void TFrmQueryService::grdServicesDblClick() {
    if (list_->rowCount() == 0)
        return;
    // With no current row, the first row is taken.
    const int row = grdServices.currentRow >= 0 ? grdServices.currentRow : 0;
    // the row carries the item's own code: two items of one name stay apart
    const QString code = list_->text(row, QStringLiteral("计次项目代码"));
    chosen_ = code;
    ctx_.ui.closeScreen(*this);
}

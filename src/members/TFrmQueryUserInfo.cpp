/*
 * Runs a modal member picker. pickMemberCard clears the previous answer, shows the screen, and
 * returns whatever card grdMembersDblClick stored in chosen_ before showScreen returned. Each
 * showing starts from the full list. Typing in either filter box reruns the grid's query with that
 * text, and every reload puts the cursor on the first row.
 */
#include "members/TFrmQueryUserInfo.h"

#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"
#include "shop/MemberStore.h"

#include <utility>

TFrmQueryUserInfo::TFrmQueryUserInfo(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmQueryUserInfo"), ctx.ui), ctx_(ctx),
      members_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("会员信息检索");
    grdMembers.model = members_;
    on(edtUserCard, Event::Change, [this] { edtUserCardChange(); });
    on(edtUserName, Event::Change, [this] { edtUserNameChange(); });
    on(grdMembers.name(), Event::DoubleClick, [this] { grdMembersDblClick(); });
}

TFrmQueryUserInfo::~TFrmQueryUserInfo() = default;

void TFrmQueryUserInfo::selectFirstRow() {
    grdMembers.currentRow = members_->rowCount() > 0 ? 0 : -1;
}

// std::exchange hands back the answer and leaves chosen_ empty, so a later call with no
// double-click returns none rather than the old card.
std::optional<QString> TFrmQueryUserInfo::pickMemberCard() {
    chosen_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    return std::exchange(chosen_, std::nullopt);
}

void TFrmQueryUserInfo::FormShow() {
    // a filter left from a showing without a choice would not match the full list below
    edtUserCard.clear();
    edtUserName.clear();
    MemberStore(ctx_.db).listForPicker(*members_);
    selectFirstRow();
    setFocus(edtUserCard);
}

void TFrmQueryUserInfo::edtUserCardChange() {
    MemberStore(ctx_.db).listForPickerCardHolding(*members_, edtUserCard.text.trimmed());
    selectFirstRow();
}

void TFrmQueryUserInfo::edtUserNameChange() {
    MemberStore(ctx_.db).listForPickerNameHolding(*members_, edtUserName.text.trimmed());
    selectFirstRow();
}

void TFrmQueryUserInfo::grdMembersDblClick() {
    if (members_->rowCount() == 0)
        return;
    // If the list has rows but no cursor (-1), the first row is used, so a double-click right
    // after a reload still picks a member.
    const int row = grdMembers.currentRow >= 0 ? grdMembers.currentRow : 0;
    const QVariant id = members_->value(row, QStringLiteral("序号"));
    const MemberStore store(ctx_.db);
    const std::optional<Member> m = store.byId(id.toInt());
    if (!m)
        return; // no longer on file
    chosen_ = m->card;
    edtUserCard.clear();
    edtUserName.clear();
    // The list is emptied and the filters cleared before closing; FormShow refills it at the next
    // showing.
    store.listForPickerNone(*members_);
    selectFirstRow();
    ctx_.ui.closeScreen(*this);
}

/*
 * Looks up a member's count-card data across three grids: matching members, that member's
 * count-card records, and a history. btnResultClick finds the first member by card, or else by
 * part of the name, lists all matches and calls showMember. showMember fills the records grid and
 * the member's history. showHistory reads DisplayAddCardCount to choose top-ups or consumptions,
 * and the two click handlers keep that pair opposite. Changing the member row re-shows the member
 * from its 序号 column. Double-clicking a record shows the history for that item's shown id, taken
 * from the hidden 项目序号 column.
 */
#include "countcards/TFrmServiceInfoQuery.h"

#include "countcards/ConsumptionStore.h"
#include "countcards/CountCardStore.h"
#include "countcards/ServiceItemStore.h"
#include "countcards/TopUpHistoryStore.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/MemberPicker.h"
#include "shop/MemberStore.h"

TFrmServiceInfoQuery::TFrmServiceInfoQuery(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmServiceInfoQuery"), ctx.ui), ctx_(ctx),
      members_(new SqlGridModel(ctx.db, this)), cards_(new SqlGridModel(ctx.db, this)),
      history_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次信息查询");
    DisplayCardSale.checked = true;
    btnManual.visible = false;
    btnQuery.visible = false;
    grdMembers.model = members_;
    grdCardRecords.model = cards_;
    grdHistory.model = history_;
    // Column 7, the eighth column, is hidden by position, so it relies on where listWithItemIdsFor
    // puts the item id.
    grdCardRecords.hiddenColumns = {7}; // the item's id, for the double-click
    on(btnResult, Event::Click, [this] { btnResultClick(); });
    on(edt_UserCard, Event::Enter, [this] { btnResultClick(); });
    on(edt_UserName, Event::Enter, [this] { btnResultClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnManual, Event::Click, [this] { btnManualClick(); });
    on(btnQuery, Event::Click, [] {}); // the picker's hand-back: nothing to do here
    // Each choice clears the other, so exactly one of them stays checked after any click.
    on(DisplayCardSale, Event::Click, [this] { DisplayAddCardCount.checked = !DisplayCardSale.checked; });
    on(DisplayAddCardCount, Event::Click, [this] { DisplayCardSale.checked = !DisplayAddCardCount.checked; });
    on(QStringLiteral("grdMembers"), Event::RowChange, [this] { grdMembersCellClick(); });
    on(QStringLiteral("grdCardRecords"), Event::DoubleClick, [this] { grdCardRecordsDblClick(); });
}

// On opening, the records and history grids are given -1, and the history shows top-ups whatever
// choice is set.
void TFrmServiceInfoQuery::onShow() {
    showMembers({QString(), QString(), QStringLiteral("客户名称")});
    CountCardStore(ctx_.db).listWithItemIdsFor(*cards_, -1);
    TopUpHistoryStore(ctx_.db).listWithStaff(*history_, HistoryKey::Row, -1);
    edt_UserCard.clear();
    edt_UserName.clear();
    setFocus(edt_UserCard);
}

void TFrmServiceInfoQuery::showMembers(const MemberStore::Listing& listing) {
    MemberStore(ctx_.db).list(*members_, listing);
    grdMembers.currentRow = members_->rowCount() > 0 ? 0 : -1;
}

void TFrmServiceInfoQuery::showHistory(HistoryKey key, int id) {
    if (DisplayAddCardCount.checked)
        TopUpHistoryStore(ctx_.db).listWithStaff(*history_, key, id);
    else
        ConsumptionStore(ctx_.db).listWithStaff(*history_, key, id);
    // No history row is preselected.
    grdHistory.currentRow = -1;
}

void TFrmServiceInfoQuery::showMember(int memberId) {
    CountCardStore(ctx_.db).listWithItemIdsFor(*cards_, memberId);
    grdCardRecords.currentRow = cards_->rowCount() > 0 ? 0 : -1;
    showHistory(HistoryKey::Member, memberId);
}

void TFrmServiceInfoQuery::btnResultClick() {
    const QString card = edt_UserCard.text.trimmed();
    const QString name = edt_UserName.text.trimmed();
    // Both boxes are emptied before the lookup, so the terms are not kept for the next search.
    edt_UserCard.clear();
    edt_UserName.clear();
    if (card.isEmpty() && name.isEmpty())
        return;
    const MemberStore members(ctx_.db);
    // A card number takes precedence over the name, and 0 means no member matched.
    const qint64 first = !card.isEmpty() ? members.idByCard(card) : members.idByNamePart(name);
    if (first == 0) {
        ctx_.ui.showMessage(QStringLiteral("没有找到该用户!"));
        // On a miss, all three grids are emptied.
        showMembers({});
        CountCardStore(ctx_.db).listWithItemIdsFor(*cards_, -1);
        showHistory(HistoryKey::Row, -1);
        setFocus(edt_UserCard, true);
        return;
    }
    // in consumption mode the card number leads
    showMembers({card, name, QStringLiteral("名称"), !DisplayCardSale.checked});
    // The records and history belong to the first match, even when the member grid lists several.
    showMember(int(first));
}

void TFrmServiceInfoQuery::grdMembersCellClick() {
    // A row change with no rows or no current row is ignored.
    if (members_->rowCount() == 0 || grdMembers.currentRow < 0)
        return;
    showMember(members_->value(grdMembers.currentRow, QStringLiteral("序号")).toInt());
}

void TFrmServiceInfoQuery::grdCardRecordsDblClick() {
    if (cards_->rowCount() == 0)
        return;
    const int row = grdCardRecords.currentRow >= 0 ? grdCardRecords.currentRow : 0;
    // a hidden item lists nothing
    const int serviceId = ServiceItemStore(ctx_.db).shownId(cards_->value(row, QStringLiteral("项目序号")));
    // Double-clicking the records grid shows that item's history.
    showHistory(HistoryKey::ServiceItem, serviceId);
}

void TFrmServiceInfoQuery::btnManualClick() {
    // the (hidden) manual search: the card chosen lands in the card box, and the hidden search
    // button it would press does nothing
    auto* picker = ctx_.screens.as<MemberPicker>(QLatin1String(MemberPicker::ScreenName));
    if (!picker)
        return;
    // Closing the picker without a choice leaves the card box as it was.
    if (const std::optional<QString> card = picker->pickMemberCard())
        edt_UserCard.text = *card;
}

void TFrmServiceInfoQuery::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

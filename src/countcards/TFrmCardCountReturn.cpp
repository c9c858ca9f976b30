/*
 * Drives the count-card return screen. A member is found by card through CardAcceptance or by part
 * of a name. That member's consumptions fill the upper grid and the consumption lines fill the
 * lower one, and a consumption row change narrows the lines to one bill. btnReturnClick passes the
 * bill number of the chosen line, with the guide, store and operator ids, to
 * CardCountReturn::giveBack, then reruns the member lookup to refresh both grids. memberId_ holds
 * the member last found and is 0 after onShow.
 */
#include "countcards/TFrmCardCountReturn.h"

#include "countcards/CardCountReturn.h"
#include "countcards/ConsumptionStore.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/MemberStore.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

TFrmCardCountReturn::TFrmCardCountReturn(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmCardCountReturn"), ctx.ui), ctx_(ctx),
      sales_(new SqlGridModel(ctx.db, this)), lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次卡退次");
    // Index 0 looks up by card and index 1 by name; btnOkClick branches on the index, so the order
    // matters.
    cbSelectUser.items = QStringList{QStringLiteral("会员卡号"), QStringLiteral("会员姓名")};
    cbSelectUser.itemIndex = 0;
    edtUserInfo.maxLength = 20;
    grdConsumptions.model = sales_;
    grdConsumptionLines.model = lines_;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    // Enter in the member field runs the lookup.
    on(edtUserInfo, Event::Enter, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnMaster, Event::Click, [this] { btnMasterClick(); });
    on(btnDetail, Event::Click, [this] { btnDetailClick(); });
    on(QStringLiteral("grdConsumptions"), Event::RowChange, [this] { grdConsumptionsCellClick(); });
    on(btnReturn, Event::Click, [this] { btnReturnClick(); });
    // Double-clicking a line returns it, just as the button does.
    on(QStringLiteral("grdConsumptionLines"), Event::DoubleClick, [this] { btnReturnClick(); });
}

void TFrmCardCountReturn::onShow() {
    // The guide and store start unselected, so a return is refused until both are chosen.
    cbDaoGou.items = ShopLists::allGuides(ctx_.db);
    cbDaoGou.itemIndex = -1;
    cbStore.items = ShopLists::allStores(ctx_.db);
    cbStore.itemIndex = -1;
    cbSelectUser.itemIndex = 0;
    member.clear();
    edtUserInfo.clear();
    setFocus(edtUserInfo);
    member.setCaptions(QString());
    memberId_ = 0;
    showSales(-1);
    ConsumptionStore(ctx_.db).listNoLines(*lines_);
    grdConsumptionLines.currentRow = -1;
}

void TFrmCardCountReturn::showSales(int memberId) {
    ConsumptionStore(ctx_.db).listSalesFor(*sales_, memberId);
    grdConsumptions.currentRow = -1;
}

void TFrmCardCountReturn::btnOkClick() {
    const QString text = edtUserInfo.text.trimmed();
    if (text.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先指定会员信息!"));
        setFocus(edtUserInfo, true);
        return;
    }
    std::optional<Member> found;
    // By name, the text is resolved to one member id through idByNamePart; an id of 0 leaves found
    // empty.
    if (cbSelectUser.itemIndex == 1) {
        const MemberStore members(ctx_.db);
        if (const qint64 id = members.idByNamePart(text))
            found = members.byId(id);
    } else {
        found = CardAcceptance::check(ctx_, text, CardAcceptance::lookUpOnly()).member;
    }
    if (!found) {
        ctx_.ui.showMessage(QStringLiteral("不存在该会员,请核对录入的会员信息是否正确!"));
        member.clear();
        setFocus(edtUserInfo, true);
        return;
    }
    member.show(*found);
    memberId_ = int(found->id);
    showSales(memberId_);
    ConsumptionStore(ctx_.db).listLinesFor(*lines_, memberId_);
    // The first line is preselected, so a return can proceed without a click.
    grdConsumptionLines.currentRow = lines_->rowCount() > 0 ? 0 : -1;
}

// Narrows the lines grid to the bill number of the chosen consumption row.
void TFrmCardCountReturn::grdConsumptionsCellClick() {
    if (sales_->rowCount() == 0 || grdConsumptions.currentRow < 0)
        return;
    ConsumptionStore(ctx_.db).listLinesOfBill(*lines_,
                                              sales_->text(grdConsumptions.currentRow, QStringLiteral("单据号")));
    grdConsumptionLines.currentRow = lines_->rowCount() > 0 ? 0 : -1;
}

// The guide and store are checked first. With no lines the handler ends without a message.
// Confirmation is asked after the ids are resolved and before any write.
void TFrmCardCountReturn::btnReturnClick() {
    if (cbDaoGou.itemIndex < 0 || cbDaoGou.itemIndex >= cbDaoGou.items.size()) {
        ctx_.ui.showMessage(QStringLiteral("请指定销售员!"));
        setFocus(cbDaoGou);
        return;
    }
    if (cbStore.itemIndex < 0 || cbStore.itemIndex >= cbStore.items.size()) {
        ctx_.ui.showMessage(QStringLiteral("请指定门店!"));
        setFocus(cbStore);
        return;
    }
    if (lines_->rowCount() == 0)
        return;
    Database& db = ctx_.db;
    const int storeId = NameIds::id(db, NameIds::List::Store, cbStore.items.at(cbStore.itemIndex).trimmed());
    const int guideId =
        NameIds::id(db, NameIds::List::Guide, cbDaoGou.items.at(cbDaoGou.itemIndex).trimmed());
    if (!ctx_.ui.askYesNo(QStringLiteral("Vantrel软件"), QStringLiteral("确实需要退次吗?")))
        return;
    // With no line chosen, the first line is used. Only its bill number is passed on, so giveBack
    // acts on the consumption of that bill.
    const int row = grdConsumptionLines.currentRow >= 0 ? grdConsumptionLines.currentRow : 0;
    const QString billNo = lines_->text(row, QStringLiteral("单据号"));
    const int adminId = ctx_.state.MyAdminID.trimmed().toInt();

    // Each refusal shows its message and leaves the grids as they were.
    switch (CardCountReturn::giveBack(db, {billNo, guideId, storeId, adminId})) {
    case CardCountReturn::Refusal::NoConsumption:
        ctx_.ui.showMessage(QStringLiteral("计次消费明细中不存在消费明细记录!"));
        return;
    case CardCountReturn::Refusal::AllReturned:
        ctx_.ui.showMessage(QStringLiteral("该消费记录已全部退次,不能重复退次!"));
        return;
    case CardCountReturn::Refusal::None:
        break;
    }
    ctx_.ui.showMessage(QStringLiteral("退次操作成功!"));
    // Rerunning the lookup reloads the consumptions and lines with the lowered counts. It reads
    // the member field again, so that field must still hold the member's text.
    btnOkClick();
}

// onShow resets every field and grid and sets memberId_ to 0 before the screen closes.
void TFrmCardCountReturn::btnCloseClick() {
    onShow();
    ctx_.ui.closeScreen(*this);
}

void TFrmCardCountReturn::btnMasterClick() {
    ExportToSpreadsheet(ctx_, grdConsumptions);
}

void TFrmCardCountReturn::btnDetailClick() {
    ExportToSpreadsheet(ctx_, grdConsumptionLines);
}

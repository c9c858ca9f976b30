/*
 * Sale return screen. A card number is checked, the member's returnable sale lines fill the grid,
 * and a chosen line is returned through SaleReturn::run. memberId_ holds the confirmed member. It
 * gates returns and drives reshowMember, which rereads the member and reloads the grid after a
 * return or after finding a line already gone. A line paid partly in cash and partly by card first
 * gets its split from TFrmReturnDialog.
 */
#include "bills/TFrmSaleReturn.h"

#include "bills/SaleReturn.h"
#include "bills/TFrmReturnDialog.h"
#include "db/Database.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/MemberStore.h"
#include "shop/SaleLinesExport.h"

TFrmSaleReturn::TFrmSaleReturn(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmSaleReturn"), ctx.ui), ctx_(ctx),
      grid_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("销售退货");
    grd_History.model = grid_;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    // Pressing Enter in the card box does the same as the OK button.
    on(edt_CardNo, Event::Enter, [this] { btnOkClick(); });
    on(btnCancel, Event::Click, [this] { btnCancelClick(); });
    on(btnReturn, Event::Click, [this] { btnReturnClick(); });
    on(QStringLiteral("grd_History"), Event::DoubleClick, [this] { btnReturnClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TFrmSaleReturn::~TFrmSaleReturn() = default;

void TFrmSaleReturn::FormShow() {
    chk_ExcelAll.checked = false;
    ShowEmptyHistory();
    setFocus(edt_CardNo);
}

void TFrmSaleReturn::ShowEmptyHistory() {
    SaleReturn::listNone(ctx_.db, *grid_);
    // There is no current row until a member's lines are loaded.
    grd_History.currentRow = -1;
}

void TFrmSaleReturn::ClearMemberInfo() {
    member.clear();
    edt_CardNo.clear();
    memberId_ = 0;
}

void TFrmSaleReturn::showMember(const Member& m) {
    memberId_ = m.id;
    member.show(m);
    SaleReturn::listReturnable(ctx_.db, *grid_, memberId_);
    // The first line is preselected when the member has any lines; otherwise no row is chosen.
    grd_History.currentRow = grid_->rowCount() > 0 ? 0 : -1;
}

void TFrmSaleReturn::reshowMember() {
    // When the member can no longer be read, the screen is left as it was.
    if (const std::optional<Member> m = MemberStore(ctx_.db).byId(memberId_))
        showMember(*m);
}

void TFrmSaleReturn::btnOkClick() {
    const QString card = edt_CardNo.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("会员卡卡号不能为空,请输入会员卡号!"));
        ClearMemberInfo();
        ShowEmptyHistory();
        setFocus(edt_CardNo);
        return;
    }
    // A rejected card clears the member and the history, then puts the typed number back,
    // selected, so it can be corrected.
    const CardAcceptance::Result check = CardAcceptance::check(ctx_, card, CardAcceptance::lookUpOnly());
    if (check.accepted()) {
        showMember(*check.member);
    } else {
        ctx_.ui.showMessage(QStringLiteral("录入的卡号不正确,请核对录入的卡号是否正确!"));
        ClearMemberInfo();
        ShowEmptyHistory();
        edt_CardNo.text = card;
        setFocus(edt_CardNo, true);
    }
}

void TFrmSaleReturn::btnCancelClick() {
    ClearMemberInfo();
    ShowEmptyHistory();
    setFocus(edt_CardNo, true);
}

void TFrmSaleReturn::btnReturnClick() {
    // The line id comes from the current row's 序号 column. A non-positive id, or no confirmed
    // member, makes the click do nothing.
    const qint64 detailId = grid_->text(grd_History.currentRow, QStringLiteral("序号")).toLongLong();
    if (detailId <= 0 || memberId_ == 0)
        return;
    if (!ctx_.ui.askOkCancel(QStringLiteral("Vantrel软件"), QStringLiteral("确实需要退货吗?")))
        return;
    const std::optional<SaleReturn::Line> line = SaleReturn::read(ctx_.db, detailId);
    const QString alreadyReturned = QStringLiteral("该条销售明细已经退货,不能重复退货!");
    // The line is read again from the database, so a line returned since the grid was filled is
    // refused and the grid is refreshed.
    if (!line || line->returned) {
        ctx_.ui.showMessage(alreadyReturned);
        reshowMember();
        return;
    }
    if (line->refund > line->saleTotal) {
        ctx_.ui.showMessage(QStringLiteral("当前销售明细退货金额大于总销售金额,不能退出!"));
        return;
    }

    SaleReturn::Request r;
    r.detailId = detailId;
    r.memberId = memberId_;
    r.negateListPrice = !ctx_.db.isServer();
    r.adminId = ctx_.state.MyAdminID.trimmed().toLongLong();
    // Only mixed-payment lines ask for a split; other lines leave cashPart and cardPart at the
    // Request defaults.
    if (line->kind() == SaleReturn::Kind::Mixed) {
        auto* dialog = ctx_.screens.as<TFrmReturnDialog>(QStringLiteral("TFrmReturnDialog"));
        // Without the dialog, the return is not made.
        if (!dialog)
            return;
        // given up with "关闭", or closed without an accepted split
        const std::optional<TFrmReturnDialog::Split> split = dialog->askSplit(*line);
        if (!split)
            return;
        r.cashPart = split->cash;
        r.cardPart = split->card;
    }

    // Each refusal shows its message, and only the missing or already-returned outcomes reload the
    // member and the grid.
    switch (SaleReturn::run(ctx_.db, r)) {
    case SaleReturn::Outcome::Done:
        break;
    case SaleReturn::Outcome::Missing:
    case SaleReturn::Outcome::AlreadyReturned:
        ctx_.ui.showMessage(alreadyReturned);
        reshowMember();
        return;
    case SaleReturn::Outcome::OtherMember:
        ctx_.ui.showMessage(QStringLiteral("该条销售明细不是当前会员的消费记录,不能退货!"));
        return;
    case SaleReturn::Outcome::AboveSaleTotal:
        ctx_.ui.showMessage(QStringLiteral("当前销售明细退货金额大于总销售金额,不能退出!"));
        return;
    case SaleReturn::Outcome::SplitMismatch:
        ctx_.ui.showMessage(QStringLiteral("销售记录的现金或储值卡金额已经改变,请重新退货!"));
        return;
    case SaleReturn::Outcome::StockBelowZero:
        ctx_.ui.showMessage(QStringLiteral("该货品的已售数量或金额已小于本次退货,库存记录有误,不能退货!"));
        return;
    }
    ctx_.ui.showMessage(QStringLiteral("退货成功!"));
    // the member confirmed on screen, with the new balances and without the returned line
    reshowMember();
}

void TFrmSaleReturn::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TFrmSaleReturn::FormClose() {
    ClearMemberInfo();
    ShowEmptyHistory();
    chk_ExcelAll.checked = false;
}

void TFrmSaleReturn::btnExcelClick() {
    // With the box checked, the grid as shown is exported; otherwise the export comes from
    // SaleLinesExport::returnedLines under the screen's caption.
    if (chk_ExcelAll.checked)
        ExportToSpreadsheet(ctx_, grd_History);
    else
        ExportToSpreadsheet(ctx_, caption, SaleLinesExport::returnedLines());
}

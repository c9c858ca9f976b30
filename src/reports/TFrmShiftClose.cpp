/*
 * Drives the shift screen: closeShift shows it modally and returns whether a shift was closed.
 * FormShow loads the operator's open shift from ShiftService, or default figures when none is
 * open, and enables opening only in that case. Opening records the float and reloads the screen.
 * Closing checks the counted cash and asks for confirmation, then closes through ShiftService. It
 * shows and prints the final figures and closes the screen with closed_ set.
 */
#include "reports/TFrmShiftClose.h"

#include "db/Database.h"
#include "receipt/ReceiptError.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPrinter.h"
#include "reports/ShiftReceipt.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/UiPort.h"
#include "shop/ShiftService.h"

TFrmShiftClose::TFrmShiftClose(AppContext& ctx, ReceiptOutput& receipts)
    : ScreenModel(QStringLiteral("TFrmShiftClose"), ctx.ui), ctx_(ctx), receipts_(receipts) {
    caption = QStringLiteral("交班");
    btnOpen.text = QStringLiteral("开班");
    btnClose.text = QStringLiteral("交班");
    btnCancel.text = QStringLiteral("关闭");
    edtFloat.acceptKey = KeyFilter::money(edtFloat);
    edtCounted.acceptKey = KeyFilter::money(edtCounted);
    on(btnOpen, Event::Click, [this] { BtnOpenClick(); });
    on(btnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnCancel, Event::Click, [this] { ctx_.ui.closeScreen(*this); });
    on(edtCounted, Event::Change, [this] { CountedChange(); });
}

qint64 TFrmShiftClose::adminId() const {
    // A MyAdminID that is not a number gives 0, because toLongLong returns 0 on failure.
    return ctx_.state.MyAdminID.trimmed().toLongLong();
}

bool TFrmShiftClose::closeShift() {
    // Reset first, so closing the screen any other way makes closeShift return false.
    closed_ = false;
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    return closed_;
}

void TFrmShiftClose::FormShow() {
    const std::optional<ShiftFigures> open = ShiftService::current(ctx_.db, adminId());
    figures_ = open.value_or(ShiftFigures{});
    lblTill.text = ctx_.db.config().tillName;
    lblOperator.text = ctx_.state.MyAdminName.trimmed();
    lblOpenDate.text = open ? figures_.openDate : QStringLiteral("未开班");
    edtFloat.text = figures_.floatCash.toFixed2();
    // The float can be typed only while no shift is open.
    edtFloat.readOnly = open.has_value();
    btnOpen.enabled = !open;
    // Cleared so the difference label starts empty.
    edtCounted.clear();
    showFigures();
    setFocus(open ? edtCounted : edtFloat, true);
}

void TFrmShiftClose::showFigures() {
    const ShiftFigures& f = figures_;
    lblSaleCount.text = QString::number(f.saleCount);
    lblReturnCount.text = QString::number(f.returnCount);
    lblSaleCash.text = f.saleCash.toFixed2();
    lblSaleCard.text = f.saleCard.toFixed2();
    lblSplitCash.text = f.splitCash.toFixed2();
    lblCountCard.text = QStringLiteral("%1笔 %2次").arg(f.countUseCount).arg(f.countUses);
    lblRechargeCash.text = f.rechargeCash.toFixed2();
    lblTopUpCash.text = f.topUpCash.toFixed2();
    lblWithdrawCash.text = f.withdrawCash.toFixed2();
    lblReturnCash.text = f.returnCash.toFixed2();
    lblReturnCard.text = f.returnCard.toFixed2();
    lblExpectedCash.text = f.expected().toFixed2();
    CountedChange();
}

void TFrmShiftClose::CountedChange() {
    const std::optional<Money> counted = Money::parse(edtCounted.text.trimmed());
    // Difference is counted minus expected; for example, 500.00 counted against 480.00 expected
    // shows 20.00. Blank or unparsable text leaves the label empty.
    lblDifference.text = counted ? (*counted - figures_.expected()).toFixed2() : QString();
}

void TFrmShiftClose::BtnOpenClick() {
    const QString typed = edtFloat.text.trimmed();
    // An empty float opens the shift with Money(); text that does not parse is refused.
    const std::optional<Money> floatCash = typed.isEmpty() ? std::optional<Money>(Money()) : Money::parse(typed);
    if (!floatCash) {
        ctx_.ui.showMessage(QStringLiteral("备用金不是有效的金额，请重新录入！"));
        setFocus(edtFloat, true);
        return;
    }
    // NegativeFloat returns without reloading. AlreadyOpen and every other result reload the
    // screen.
    switch (ShiftService::open(ctx_.db, adminId(), *floatCash)) {
    case ShiftService::Refusal::NegativeFloat:
        ctx_.ui.showMessage(QStringLiteral("备用金不能为负数！"));
        setFocus(edtFloat, true);
        return;
    case ShiftService::Refusal::AlreadyOpen:
        ctx_.ui.showMessage(QStringLiteral("本班已经开班！"));
        break;
    default:
        ctx_.ui.showMessage(QStringLiteral("开班成功！"));
        break;
    }
    FormShow();
}

void TFrmShiftClose::BtnCloseClick() {
    const QString typed = edtCounted.text.trimmed();
    const std::optional<Money> counted = Money::parse(typed);
    // Unlike the float, an empty count is refused.
    if (typed.isEmpty() || !counted) {
        ctx_.ui.showMessage(QStringLiteral("实点现金不是有效的金额，请重新录入！"));
        setFocus(edtCounted, true);
        return;
    }
    if (*counted < Money()) {
        ctx_.ui.showMessage(QStringLiteral("实点现金不能为负数！"));
        setFocus(edtCounted, true);
        return;
    }
    if (!ctx_.ui.askYesNo(QStringLiteral("信息"), QStringLiteral("确定要交班吗？交班后将退出登录。")))
        return;
    const ShiftService::CloseResult r = ShiftService::close(ctx_.db, adminId(), *counted);
    // With a sale still unpaid the screen stays as it is; any other refusal is reported as already
    // closed and the screen is reloaded.
    if (r.refusal == ShiftService::Refusal::PaymentOpen) {
        ctx_.ui.showMessage(QStringLiteral("还有未收款结帐的消费，请先结帐或删除后再交班！"));
        return;
    }
    if (r.refusal != ShiftService::Refusal::None) {
        ctx_.ui.showMessage(QStringLiteral("本班已经交班！"));
        FormShow();
        return;
    }
    // The figures returned by the close replace those loaded when the screen was shown.
    figures_ = r.figures;
    showFigures();
    print(figures_);
    ctx_.ui.showMessage(QStringLiteral("交班成功！差额：") + figures_.difference().toFixed2());
    // Set before closing so closeShift returns true.
    closed_ = true;
    ctx_.ui.closeScreen(*this);
}

void TFrmShiftClose::print(const ShiftFigures& f) {
    try {
        receipts_.print(ShiftReceipt::build(QStringLiteral("交班单"), {f}, f, ctx_.state.PrintBig == 2 ? 80 : 58));
    } catch (const ReceiptError& e) {
        // the shift is closed already; only the paper is missing, and it can be reprinted
        ctx_.ui.showMessage(ReceiptPrinter::failureText(e.text()));
    }
}

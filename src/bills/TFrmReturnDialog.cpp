/*
 * Splits a refund between cash and card. askSplit fills the fields from a sale line, shows the
 * dialog modally, and returns whatever split btnOkClick accepted before it closed the dialog. The
 * hidden labels hold the sale's own cash and card amounts, so the OK handler can check the entries
 * against them. FormClose clears those labels when the dialog closes.
 */
#include "bills/TFrmReturnDialog.h"

#include "screen/KeyFilter.h"
#include "screen/UiPort.h"

#include <utility>

TFrmReturnDialog::TFrmReturnDialog(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmReturnDialog"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("退货提示");
    edtPayMoney.readOnly = true;
    for (Field* f : {&lbl_SaleID, &lbl_SaleDetailID, &lbl_Cash, &lbl_Card})
        f->visible = false;
    edt_Cash.acceptKey = KeyFilter::money(edt_Cash);
    edt_Card.acceptKey = KeyFilter::money(edt_Card);
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

void TFrmReturnDialog::prepare(const SaleReturn::Line& line) {
    edt_Cash.text = line.saleCash.toShortest();
    edt_Card.text = line.saleCard.toShortest();
    lbl_SaleID.text = QString::number(line.saleId);
    lbl_SaleDetailID.text = QString::number(line.detailId);
    lbl_Cash.text = line.saleCash.toShortest();
    lbl_Card.text = line.saleCard.toShortest();
    edtPayMoney.text = line.refund.toShortest();
    setFocus(edt_Cash, true);
}

std::optional<TFrmReturnDialog::Split> TFrmReturnDialog::askSplit(const SaleReturn::Line& line) {
    // Cleared before the dialog is shown, so closing with 关闭 answers nullopt and never a split
    // left over from an earlier call.
    accepted_.reset();
    prepare(line);
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    return std::exchange(accepted_, std::nullopt);
}

void TFrmReturnDialog::btnOkClick() {
    // An amount that does not parse or is negative counts as missing, so a negative entry gets the
    // invalid-number message.
    const auto parse = [](const Field& f) {
        const auto m = Money::parse(f.text.trimmed());
        return m && *m >= Money() ? m : std::nullopt;
    };
    const auto c = parse(edt_Cash);
    const auto k = parse(edt_Card);
    const auto r = parse(edtPayMoney);
    const auto saleCash = parse(lbl_Cash);
    const auto saleCard = parse(lbl_Card);
    if (!c || !k) {
        ctx_.ui.showMessage(QStringLiteral("录入的金额不是有效的数字,请重新录入!"));
        // Focus goes to the first bad box: cash when cash failed, otherwise card.
        setFocus(c ? edt_Card : edt_Cash, true);
        return;
    }
    if (!r || !saleCash || !saleCard)
        return; // nothing prepared
    const auto refuse = [this](const char* text, const Field& focus) {
        ctx_.ui.showMessage(QString::fromUtf8(text));
        setFocus(focus, true);
    };
    // Example: a refund of 100 from a sale of 60 cash and 40 card. Entering 70 and 30 fails the
    // sale-cash check, 60 and 30 fails because the sum is below the refund, and 60 and 40 is
    // accepted.
    if (*c > *r)
        return refuse("录入的现金金额不能大于应退金额!", edt_Cash);
    if (*k > *r)
        return refuse("录入的储值卡金额不能大于应退金额!", edt_Cash);
    if (*c > *saleCash)
        return refuse("录入的现金金额不能大于实际退货现金金额!", edt_Cash);
    // the note's rule for the card as well: no more back to the card than the sale took from it
    if (*k > *saleCard)
        return refuse("录入的储值卡金额不能大于实际退货储值卡金额!", edt_Card);
    if (*c + *k > *r)
        return refuse("录入的现金金额、储值卡金额之和不能大于应退金额!", edt_Card);
    if (*c + *k < *r)
        return refuse("录入的现金金额、储值卡金额之和不能小于应退金额!", edt_Card);
    accepted_ = Split{*c, *k};
    ctx_.ui.closeScreen(*this);
}

void TFrmReturnDialog::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TFrmReturnDialog::FormClose() {
    for (Field* f : {&lbl_SaleID, &lbl_SaleDetailID, &lbl_Cash, &lbl_Card})
        f->clear();
}

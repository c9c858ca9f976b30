/*
 * Drives the points-redemption screen. A card lookup through CardAcceptance sets memberId_ and
 * fills the member panel, but only when the member holds more points than CashSeting; otherwise,
 * and on any refused lookup, the member is dropped and the entry fields stay disabled. checkEntry
 * validates item, value and points. edtCashEnter fills cash as value minus points, and BtnOkClick
 * requires exactly that cash before PointsRedemption writes the row. loadGrid lists one member's
 * redemptions while memberId_ is set, and all redemptions otherwise.
 */
#include "members/TCashForm.h"

#include "base/TextRules.h"
#include "members/PointsRedemption.h"
#include "members/RedemptionStore.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/ExportToSpreadsheet.h"

TCashForm::TCashForm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TCashForm"), ctx.ui), ctx_(ctx),
      gridModel_(std::make_unique<SqlGridModel>(ctx.db)) {
    caption = QStringLiteral("兑分");
    grdRedemptions.model = gridModel_.get();
    // The limits are 18 characters for a card number, 9 for each of the three numbers, and longer
    // ones for the item and remark texts.
    edtCardNo.maxLength = 18;
    edtItem.maxLength = 100;
    edtValue.maxLength = 9;
    edtPoints.maxLength = 9;
    edtCash.maxLength = 9;
    edtRemark.maxLength = 150;
    // The panel only displays the member, so its fields are made read-only.
    for (Field* f : member.values())
        f->readOnly = true;

    on(edtCardNo, Event::Enter, [this] { BtnMemberClick(); });
    on(BtnMember, Event::Click, [this] { BtnMemberClick(); });
    on(edtItem, Event::Enter, [this] { BtnOkClick(); });
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TCashForm::~TCashForm() = default;

// These are the five fields a redemption is typed into; they are enabled, disabled and cleared
// together, and the card field is not among them.
QList<Field*> TCashForm::entryFields() {
    return {&edtItem, &edtValue, &edtPoints, &edtCash, &edtRemark};
}

void TCashForm::clearDisplay() {
    member.clear();
    // memberId_ becomes an invalid QVariant, which loadGrid reads as no member, so it lists all
    // redemptions.
    memberId_.clear();
}

void TCashForm::enableEntry(bool on) {
    for (Field* f : entryFields())
        f->enabled = on;
}

void TCashForm::loadGrid() {
    const RedemptionStore redemptions(ctx_.db);
    if (memberId_.isValid())
        redemptions.listFor(*gridModel_, memberId_.toLongLong());
    else
        redemptions.listAll(*gridModel_);
}

void TCashForm::SashFormOnshow() {
    clearDisplay();
    enableEntry(false);
    // On each showing, every entry field is emptied and locked until a card is accepted, and the
    // grid shows all redemptions.
    for (Field* f : entryFields())
        f->clear();
    member.setCaptions(QStringLiteral("："));
    loadGrid();
}

void TCashForm::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TCashForm::BtnMemberClick() {
    const QString card = CleanText(edtCardNo.text);
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请输入卡号!"));
        setFocus(edtCardNo);
        return;
    }
    // a locked or expired card is taken here
    CardAcceptance::Rules rules;
    rules.refuseLockedOrExpired = false;
    const CardAcceptance::Result check = CardAcceptance::check(ctx_, card, rules);
    // no member stays in use after a refused lookup: the display is the guard of "确定"
    const auto dropMember = [this] {
        clearDisplay();
        enableEntry(false);
    };
    // WrongPassword gets its own message and leaves focus where it is; every other reason reports
    // the member as not found and returns focus to the card field.
    switch (check.reason) {
    case CardAcceptance::Reason::Accepted:
        break;
    case CardAcceptance::Reason::WrongPassword:
        ctx_.ui.showMessage(QStringLiteral("录入的卡密码不正确!"));
        dropMember();
        return;
    default:
        ctx_.ui.showMessage(QStringLiteral("没有查到此用户!"));
        dropMember();
        setFocus(edtCardNo);
        return;
    }
    const Member& m = *check.member;
    // The member must hold strictly more points than CashSeting. With CashSeting at 100, a member
    // with 100 points is refused and one with 101 may redeem.
    if (ctx_.state.CashSeting >= m.points) {
        ctx_.ui.showMessage(QStringLiteral("积分不够%1分，不能兑分！").arg(ctx_.state.CashSeting));
        dropMember();
        return;
    }
    // On acceptance the card text is cleared, because the panel now holds the card number that
    // BtnOkClick reads; the grid then narrows to this member.
    enableEntry(true);
    setFocus(edtItem);
    memberId_ = m.id;
    member.show(m);
    edtCardNo.clear();
    loadGrid();
}

// Returns std::nullopt so that checkEntry can show a message, move focus and fail in a single
// return statement.
std::nullopt_t TCashForm::refuse(const QString& message, const Field& focus) {
    ctx_.ui.showMessage(message);
    setFocus(focus);
    return std::nullopt;
}

// Reads all five fields through CleanText, then checks them in screen order, giving the first
// failing field the message and focus. Cash and remark are only carried here, not checked.
std::optional<TCashForm::Entry> TCashForm::checkEntry() {
    Entry e;
    e.item = CleanText(edtItem.text);
    const QString value = CleanText(edtValue.text);
    const QString points = CleanText(edtPoints.text);
    e.cash = CleanText(edtCash.text);
    e.remark = CleanText(edtRemark.text);

    if (e.item.isEmpty())
        return refuse(QStringLiteral("物品不能为空！"), edtItem);
    if (value.isEmpty())
        return refuse(QStringLiteral("价值不能为空！"), edtValue);
    // "1.2." passes the character test but is no number
    const std::optional<Money> v = IsNumericText(value) ? Money::parse(value) : std::nullopt;
    if (!v)
        return refuse(QStringLiteral("价值只能输入数字！"), edtValue);
    e.value = *v;
    if (points.isEmpty())
        return refuse(QStringLiteral("所兑积分不能为空！"), edtPoints);
    if (!IsDigitsText(points))
        return refuse(QStringLiteral("所兑积分必须是整数！"), edtPoints);
    // toLongLong fails on a digit string too long for qint64; that case falls through to the "more
    // than current points" message.
    bool ok = false;
    e.points = points.toLongLong(&ok);
    if (ok && e.points <= 0)
        return refuse(QStringLiteral("所兑积分必须是大于0的正整数！"), edtPoints);
    // The limit comes from the panel's points label, which shows the count from the last lookup or
    // redemption.
    if (!ok || e.points > member.lbl_JiFen.text.trimmed().toLongLong())
        return refuse(QStringLiteral("所兑积分不能大于当前积分！"), edtPoints);
    // One point is worth one yuan. Value 30 with 50 points is refused, while value 80 with 50
    // points passes and leaves 30 in cash.
    if (Money::fromYuan(e.points) > e.value)
        return refuse(QStringLiteral("所兑积分不能大于价值！"), edtPoints);
    return e;
}

void TCashForm::edtCashEnter() {
    // Runs the same checks as the OK button and, if they pass, fills in the cash. For example,
    // value 12.5 and 10 points give "2.5".
    if (const auto e = checkEntry())
        edtCash.text = (e->value - Money::fromYuan(e->points)).toShortest();
}

void TCashForm::BtnOkClick() {
    // An empty card label means no member is in use; clearDisplay empties the label after every
    // refused lookup.
    if (member.lbl_CardNo.text.trimmed().isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先刷卡！"));
        return;
    }
    const auto e = checkEntry();
    if (!e)
        return;
    // Cash is checked only here and not in checkEntry, so edtCashEnter can fill the field even
    // while it is empty.
    if (e->cash.isEmpty()) {
        refuse(QStringLiteral("加现金不能为空！"), edtCash);
        return;
    }
    const std::optional<Money> cash = IsNumericText(e->cash) ? Money::parse(e->cash) : std::nullopt;
    if (!cash) {
        refuse(QStringLiteral("加现金必须是数字！"), edtCash);
        return;
    }
    if (*cash < Money()) {
        refuse(QStringLiteral("加现金不能是负数！"), edtCash);
        return;
    }
    // The cash must equal value minus points exactly. A typed 29 for value 80 and 50 points is
    // refused with a hint to let the cash field compute the amount.
    if (*cash != e->value - Money::fromYuan(e->points)) {
        ctx_.ui.showMessage(QStringLiteral("加现金数值不对，请点击加现金输入框，程序自动运算！"));
        return;
    }

    // The member id, the panel's card and name, the entry and the operator name go to
    // PointsRedemption, which reports a refusal or the points left.
    const PointsRedemption::Result done = PointsRedemption(ctx_.db).redeem(
        {memberId_.toLongLong(), member.lbl_CardNo.text.trimmed(), member.lbl_Name.text.trimmed(), e->item,
         e->value, e->points, *cash, e->remark, ctx_.state.MyAdminName});
    const qint64 left = done.pointsLeft;
    switch (done.refusal) {
    case PointsRedemption::Refusal::NoMember:
        ctx_.ui.showMessage(QStringLiteral("没有查到此用户!"));
        clearDisplay();
        enableEntry(false);
        setFocus(edtCardNo);
        return;
    // The stored points fall short even though the panel check passed, so the panel takes the
    // service's count and the points field is refused.
    case PointsRedemption::Refusal::NotEnough:
        member.lbl_JiFen.text = QString::number(left);
        refuse(QStringLiteral("所兑积分不能大于当前积分！"), edtPoints);
        return;
    case PointsRedemption::Refusal::None:
        break;
    }
    member.lbl_JiFen.text = QString::number(left);
    // With no points left, the entry fields lock and focus stays put; otherwise focus returns to
    // the item field for the next redemption.
    if (left <= 0)
        enableEntry(false);
    ctx_.ui.showMessage(QStringLiteral("兑分成功！"));
    for (Field* f : entryFields())
        f->clear();
    if (left > 0)
        setFocus(edtItem);
    // memberId_ is still set here, so the reloaded grid stays on this member.
    loadGrid();
}

void TCashForm::btnExcelClick() {
    // Exports whatever the redemption grid currently holds.
    ExportToSpreadsheet(ctx_, grdRedemptions);
}

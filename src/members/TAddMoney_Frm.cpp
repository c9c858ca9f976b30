/*
 * Drives the recharge screen. FormShow shows the next bill number, fills the store list and lists
 * every bill. A card lookup then locks the card field, shows the member and narrows the grid to
 * that card. BtnOkClick checks the amount and store, hands one recharge to RechargeService and
 * turns its refusal into a message, or on success fetches a new bill number. resetScreen is the
 * shared way back to the empty state, in which only the card field is open.
 */
#include "members/TAddMoney_Frm.h"

#include "members/RechargeBillStore.h"
#include "members/RechargeService.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/ShopLists.h"

#include <QDateTime>

namespace {
// This is a per-character test used by edt_AddMoneyChange: digits, '-' and '.' pass in any order
// and any count.
bool isAmountChar(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.');
}
} // namespace

const QString TAddMoney_Frm::GiveUpQuestion = QStringLiteral("输入的充值金额还没有充值, 是否放弃充值?");

TAddMoney_Frm::TAddMoney_Frm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TAddMoney_Frm"), ctx.ui), ctx_(ctx),
      gridModel_(std::make_unique<SqlGridModel>(ctx.db)) {
    caption = QStringLiteral("充值单");
    grdBills.model = gridModel_.get();
    edt_AddMoney.maxLength = 9;
    edt_AddMoney.acceptKey = KeyFilter::signedMoney(edt_AddMoney);
    // The member panel only displays the looked-up member, so none of its fields can be edited.
    for (Field* f : member.values())
        f->readOnly = true;

    // Enter in the card field and the card button both run the lookup; Enter in the amount field
    // recharges, the same as the OK button.
    on(edt_CardNo, Event::Enter, [this] { BtnCardClick(); });
    on(BtnCard, Event::Click, [this] { BtnCardClick(); });
    on(edt_AddMoney, Event::Change, [this] { edt_AddMoneyChange(); });
    on(edt_AddMoney, Event::Enter, [this] { BtnOkClick(); });
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TAddMoney_Frm::~TAddMoney_Frm() = default;

void TAddMoney_Frm::FormShow() {
    showBillNo();
    loadStores();
    loadAllBills();
    resetScreen();
    edt_AddMoney.enabled = false;
}

void TAddMoney_Frm::showBillNo() {
    // RechargeBillStore is asked for the next number for today's date, so calling this again after
    // a recharge yields a fresh one.
    lbl_BillNo.text = RechargeBillStore(ctx_.db).nextBillNo(QDate::currentDate());
}

void TAddMoney_Frm::loadStores() {
    const QStringList names = ShopLists::stores(ctx_.db, ctx_.state.MyDianMianID);
    // With no store found, the list stays empty and itemIndex is -1, which BtnOkClick later
    // refuses with the store message.
    if (names.isEmpty())
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
    cbStore.items = names;
    cbStore.itemIndex = names.isEmpty() ? -1 : 0;
}

void TAddMoney_Frm::loadAllBills() {
    RechargeBillStore(ctx_.db).listAll(*gridModel_);
}

void TAddMoney_Frm::resetScreen() {
    // Clears the member display first, because BtnOkClick and askToClose read an empty card label
    // as meaning no member is in use.
    member.clear();
    loadAllBills();
    edt_CardNo.clear();
    edt_AddMoney.clear();
    // Unlocks the card field that BtnCardClick locked, and keeps the amount disabled until another
    // card is accepted.
    edt_CardNo.enabled = true;
    BtnCard.enabled = true;
    edt_AddMoney.enabled = false;
    setFocus(edt_CardNo);
}

void TAddMoney_Frm::BtnCardClick() {
    const QString card = edt_CardNo.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("卡号不能为空,请输入卡号!"));
        setFocus(edt_CardNo);
        return;
    }
    // one member must answer to the card; a locked or expired card is taken, no password asked
    CardAcceptance::Rules rules = CardAcceptance::lookUpOnly();
    rules.requireSingleMember = true;
    const CardAcceptance::Result check = CardAcceptance::check(ctx_, card, rules);
    // Every refusal reason gets the same message; the amount field and both buttons are disabled
    // so that no recharge can follow a failed lookup.
    if (!check.accepted()) {
        ctx_.ui.showMessage(QStringLiteral("录入的卡号不正确或不存在，请重新录入!"));
        edt_CardNo.clear();
        setFocus(edt_CardNo);
        edt_AddMoney.enabled = false;
        BtnOk.enabled = false;
        BtnCancel.enabled = false;
        return;
    }
    edt_CardNo.enabled = false; // the card stays locked until the recharge is done or cancelled
    edt_AddMoney.enabled = true;
    BtnOk.enabled = true;
    BtnCancel.enabled = true;
    // Shows the member and narrows the grid to that card's bills before the operator types an
    // amount.
    member.show(*check.member);
    RechargeBillStore(ctx_.db).listForCard(*gridModel_, card);
    edt_AddMoney.clear();
    setFocus(edt_AddMoney);
}

void TAddMoney_Frm::edt_AddMoneyChange() {
    // A text with one bad character is cleared whole, for example "12a" becomes empty, and in that
    // case OK and Cancel keep their state.
    for (const QChar c : edt_AddMoney.text) {
        if (!isAmountChar(c)) {
            edt_AddMoney.clear();
            setFocus(edt_AddMoney);
            return;
        }
    }
    BtnOk.enabled = true;
    BtnCancel.enabled = true;
}

void TAddMoney_Frm::edt_AddMoneyExit() {
    // A text over 9 characters, for example "1234567890", is refused with a message.
    if (edt_AddMoney.text.size() > 9)
        refuseOnce(edt_AddMoney, QStringLiteral("充值金额长度不能超过9位!"));
}

bool TAddMoney_Frm::askToClose() {
    // Closing goes ahead without asking when no member is shown or no amount is typed; only a
    // member plus a pending amount triggers GiveUpQuestion.
    if (member.lbl_CardNo.text.trimmed().isEmpty() || edt_AddMoney.text.trimmed().isEmpty())
        return true;
    return ctx_.ui.askYesNo(QStringLiteral("Vantrel会员软件"), GiveUpQuestion);
}

void TAddMoney_Frm::refuseAmount(const QString& message) {
    ctx_.ui.showMessage(message);
    // Focus returns to the amount with its text selected, so the operator can type over it.
    setFocus(edt_AddMoney, true);
}

void TAddMoney_Frm::BtnOkClick() {
    // Checks run in this order: member shown, amount typed, store picked, amount parsed, amount
    // non-zero. The first failure stops with its own message.
    if (member.lbl_CardNo.text.trimmed().isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先刷卡!"));
        setFocus(edt_CardNo);
        return;
    }
    const QString amountText = edt_AddMoney.text.trimmed();
    if (amountText.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请输入充值金额!"));
        setFocus(edt_AddMoney);
        return;
    }
    // Guards the items.at call below, where an index of -1 (no stores loaded) or one past the end
    // would be out of range.
    if (cbStore.itemIndex < 0 || cbStore.itemIndex >= cbStore.items.size()) {
        ctx_.ui.showMessage(QStringLiteral("请指定门店!"));
        return;
    }
    // "-", "." or "1-2" pass the key filter but are no amount
    const std::optional<Money> amount = Money::parse(amountText);
    if (!amount)
        return refuseAmount(QStringLiteral("充值金额不是有效的数字，请重新输入!"));
    if (amount->isZero())
        return refuseAmount(QStringLiteral("充值金额不能为零!"));
    // A negative amount is a payout. For example, -50 asks for confirmation, and Cancel returns
    // without writing anything.
    if (*amount < Money() &&
        !ctx_.ui.askOkCancel(QStringLiteral("Vantrel会员软件"),
                             QStringLiteral("充值金额为负数, 此操作相当于提现, 是否继续操作?")))
        return;

    // The request carries the trimmed card, the picked store name, the amount, the operator name
    // and id, and the current time; the service answers with a refusal or a bill number.
    const RechargeService::Result done = RechargeService(ctx_.db).recharge(
        {edt_CardNo.text.trimmed(), cbStore.items.at(cbStore.itemIndex), *amount,
         ctx_.state.MyAdminName.trimmed(), ctx_.state.MyAdminID.toInt(), QDateTime::currentDateTime()});
    // This is written before the refusal switch, so a refused recharge still refreshes the shown
    // stored value whenever the service returns one.
    if (done.before)
        member.lbl_ChuZhiJinE.text = done.before->toShortest();
    switch (done.refusal) {
    // NoMember resets the whole screen; NoStore only reloads the store list and keeps the card and
    // the amount.
    case RechargeService::Refusal::NoMember:
        ctx_.ui.showMessage(QStringLiteral("录入的卡号不正确或不存在，请重新录入!"));
        resetScreen();
        return;
    case RechargeService::Refusal::NoStore:
        ctx_.ui.showMessage(QStringLiteral("请指定门店!"));
        loadStores();
        return;
    // A payout larger than the stored value; the amount stays selected for correction.
    case RechargeService::Refusal::NotCovered:
        return refuseAmount(QStringLiteral("提现金额不能大于储值金额!"));
    case RechargeService::Refusal::None:
        break;
    }
    lbl_BillNo.text = done.billNo;
    gridModel_->reload();
    // After the success message, the next bill number is fetched and the screen returns to the
    // empty state with all bills listed.
    ctx_.ui.showMessage(QStringLiteral("充值成功!"));
    showBillNo();
    resetScreen();
}

void TAddMoney_Frm::BtnCancelClick() {
    // Clears and unlocks the card field and resets the screen before closing, so the next showing
    // starts empty.
    edt_CardNo.clear();
    edt_CardNo.enabled = true;
    edt_AddMoney.clear();
    resetScreen();
    ctx_.ui.closeScreen(*this);
}

void TAddMoney_Frm::btnExcelClick() {
    // Exports whatever the bill grid currently holds, either all bills or one card's bills.
    ExportToSpreadsheet(ctx_, grdBills);
}

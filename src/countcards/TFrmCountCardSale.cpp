/*
 * Runs count-card consumption in three steps. An accepted member card fills the member panel and
 * the grid of that member's count-card records. A service code, typed, picked from the query
 * screen or double-clicked in the grid, is then scanned to show its uses left and points. Finally
 * btnSaleClick checks the salesperson, store and count and hands the take-off to
 * CardCountConsumption::consumeByCard. Every later step reads the card from member.lbl_CardNo
 * rather than edtUserCard, so scanning and selling both need an accepted card first. showCards and
 * clearSaleArea reset the two halves of the screen and are shared by most handlers.
 */
#include "countcards/TFrmCountCardSale.h"

#include "base/TextRules.h"
#include "countcards/CardCountConsumption.h"
#include "countcards/CountCardStore.h"
#include "countcards/ServiceItemStore.h"
#include "countcards/TFrmQueryService.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/MemberStore.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

TFrmCountCardSale::TFrmCountCardSale(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmCountCardSale"), ctx.ui), ctx_(ctx),
      cards_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次卡消费");
    edtUserCard.maxLength = 20;
    edtServiceCard.maxLength = 20;
    edtEnabledCount.readOnly = true;
    edtScore.readOnly = true;
    edtScore.visible = false;
    edtSaleCount.maxLength = 5;
    edtSaleCount.acceptKey = KeyFilter::digits();
    mmOther.maxLength = 250;
    grdCardRecords.model = cards_;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(edtUserCard, Event::Enter, [this] { btnOkClick(); });
    on(btnCancel, Event::Click, [this] { btnCancelClick(); });
    on(btnScan, Event::Click, [this] { btnScanClick(); });
    on(edtServiceCard, Event::Enter, [this] { btnScanClick(); });
    on(btnQuery, Event::Click, [this] { btnQueryClick(); });
    on(QStringLiteral("grdCardRecords"), Event::DoubleClick, [this] { grdCardRecordsDblClick(); });
    on(btnSale, Event::Click, [this] { btnSaleClick(); });
    on(btnCancelSale, Event::Click, [this] { btnCancelSaleClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

QString TFrmCountCardSale::nextBillNo() const {
    return CardCountConsumption::nextBillNo(ctx_.db);
}

// The combo lists are emptied before member.clear and clearSaleArea run, and refilled only
// afterwards. The bill number shown is the next one read from the database.
void TFrmCountCardSale::onShow() {
    member.setCaptions(QStringLiteral(":"));
    cbSalePerson.items.clear();
    cbSalePerson.itemIndex = -1;
    cbStore.items.clear();
    cbStore.itemIndex = -1;
    member.clear();
    clearSaleArea();
    showCards(-1);
    cbSalePerson.items = ShopLists::allGuides(ctx_.db);
    cbStore.items = ShopLists::allStores(ctx_.db);
    lblBillNo.text = nextBillNo();
    edtUserCard.clear();
    setFocus(edtUserCard);
}

// The store query still runs for -1 while the model has no columns yet, so the grid gets its
// header on first show. After that, -1 just clears the rows.
void TFrmCountCardSale::showCards(int memberId) {
    if (memberId < 0 && cards_->columnCount() > 0)
        cards_->clearRows(); // no member: nothing to ask for
    else // the item's code rides along hidden, for the double-click
        CountCardStore(ctx_.db).listWithCodesFor(*cards_, memberId);
    // The last column holds the item's code; for example, with 6 columns, column 5 is hidden.
    grdCardRecords.hiddenColumns = {cards_->columnCount() - 1};
    grdCardRecords.currentRow = cards_->rowCount() > 0 ? 0 : -1;
}

// Uses, points and count are reset to "0". The first salesperson and store are selected only when
// their lists have items.
void TFrmCountCardSale::clearSaleArea() {
    edtServiceCard.clear();
    edtEnabledCount.text = QStringLiteral("0");
    edtScore.text = QStringLiteral("0");
    edtSaleCount.text = QStringLiteral("0");
    if (!cbSalePerson.items.isEmpty())
        cbSalePerson.itemIndex = 0;
    if (!cbStore.items.isEmpty())
        cbStore.itemIndex = 0;
    mmOther.clear();
    setFocus(edtServiceCard);
}

void TFrmCountCardSale::btnOkClick() {
    const QString card = edtUserCard.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("会员卡卡号不能为空,请先输入会员卡号!"));
        setFocus(edtUserCard);
        showCards(-1);
        return;
    }
    const CardAcceptance::Result check = CardAcceptance::check(ctx_, card, CardAcceptance::lookUpOnly());
    if (!check.accepted()) {
        ctx_.ui.showMessage(QStringLiteral("录入的卡号不正确,请核对录入的卡号是否正确!"));
        member.clear();
        showCards(-1);
        setFocus(edtUserCard, true);
        return;
    }
    // Showing the member fills lbl_CardNo, which scanning and selling read from now on.
    member.show(*check.member);
    setFocus(edtServiceCard);
    showCards(int(check.member->id));
}

void TFrmCountCardSale::btnCancelClick() {
    member.clear();
    showCards(-1);
    clearSaleArea();
    setFocus(edtUserCard, true);
}

void TFrmCountCardSale::btnScanClick() {
    const QString card = member.lbl_CardNo.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先录入会员卡信息!"));
        setFocus(edtUserCard);
        return;
    }
    // The member id comes from the panel's card, not from the check result above.
    const int memberId = int(MemberStore(ctx_.db).idByCard(card));
    const QString code = edtServiceCard.text.trimmed();
    // Every refusal wipes the whole sale area, not just the code box.
    const auto refuse = [this](const QString& message) {
        ctx_.ui.showMessage(message);
        clearSaleArea();
        setFocus(edtServiceCard);
    };
    if (code.isEmpty())
        return refuse(QStringLiteral("服务项目代码不能为空,请先录入服务项目代码!"));
    // a hidden item can still be consumed by its code
    const int serviceId = ServiceItemStore(ctx_.db).idByCode(code);
    if (serviceId == 0)
        return refuse(
            QStringLiteral("录入的服务项目代码不存在,请查看服务项目定义屏幕中是否定义了该服务项目!"));
    const std::optional<CountCardStore::Record> record = CountCardStore(ctx_.db).find(memberId, serviceId);
    if (!record)
        return refuse(QStringLiteral("录入的服务项目没有充次记录!"));
    edtEnabledCount.text = QString::number(record->usesLeft);
    edtScore.text = QString::number(record->points);
    // The count defaults to one use.
    edtSaleCount.text = QStringLiteral("1");
}

void TFrmCountCardSale::btnQueryClick() {
    // The picker screen may be unavailable, in which case nothing happens.
    auto* picker = ctx_.screens.as<TFrmQueryService>(QStringLiteral("TFrmQueryService"));
    if (!picker)
        return;
    // the items loaded on the member on screen; the one chosen is scanned as if typed
    if (const std::optional<QString> code = picker->pickServiceCode(member.lbl_CardNo.text)) {
        edtServiceCard.text = *code;
        // Firing the scan button's click sends the chosen code down the same path as a typed one.
        fire(btnScan.name(), Event::Click);
    }
}

void TFrmCountCardSale::grdCardRecordsDblClick() {
    if (cards_->rowCount() == 0 || member.lbl_CardNo.text.trimmed().isEmpty())
        return;
    const int row = grdCardRecords.currentRow >= 0 ? grdCardRecords.currentRow : 0;
    // Rows with an empty item name are skipped. The code is taken from the hidden 计次项目代码 column.
    if (cards_->text(row, QStringLiteral("计次项目")).isEmpty())
        return;
    edtServiceCard.text = cards_->text(row, QStringLiteral("计次项目代码"));
    btnScanClick();
}

void TFrmCountCardSale::btnSaleClick() {
    const QString card = member.lbl_CardNo.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先录入会员卡信息!"));
        setFocus(edtUserCard);
        return;
    }
    if (cbSalePerson.itemIndex < 0 || cbSalePerson.itemIndex >= cbSalePerson.items.size()) {
        ctx_.ui.showMessage(QStringLiteral("请指定销售员!"));
        setFocus(cbSalePerson);
        return;
    }
    if (cbStore.itemIndex < 0 || cbStore.itemIndex >= cbStore.items.size()) {
        ctx_.ui.showMessage(QStringLiteral("请指定门店!"));
        setFocus(cbStore);
        return;
    }
    Database& db = ctx_.db;
    const QString code = edtServiceCard.text.trimmed();
    const auto refuseCode = [this] {
        ctx_.ui.showMessage(QStringLiteral("录入的服务项目代码不正确,请核对录入!"));
        setFocus(edtServiceCard, true);
    };
    const QString countText = edtSaleCount.text.trimmed();
    // When the count is empty or not digits, a bad code is reported first. For example, count ""
    // with a valid code gives "'' 不是有效的整数", while count "" with an unknown code gives the code
    // message.
    if (countText.isEmpty() || !IsDigitsText(countText)) {
        // the item's code is answered for first
        if (!CountCardStore(db).findByCardAndCode(card, code))
            refuseCode();
        else
            ctx_.ui.showError(QStringLiteral("'%1'不是有效的整数!").arg(countText));
        return;
    }
    const int uses = countText.toInt();
    // The ids come back in request order, so ids.at(0) is the salesperson and ids.at(1) is the
    // store.
    const QList<qint64> ids =
        NameIds::ids(db, {{NameIds::List::Guide, cbSalePerson.items.at(cbSalePerson.itemIndex).trimmed()},
                          {NameIds::List::Store, cbStore.items.at(cbStore.itemIndex).trimmed()}});
    const QString remark = mmOther.text.trimmed();
    // A login admin id that is not numeric becomes 0 through toInt.
    const int adminId = ctx_.state.MyAdminID.trimmed().toInt();

    // the record is found by card and code in the statement that takes the uses off it
    const CardCountConsumption::Result taken =
        CardCountConsumption::consumeByCard(db, card, code, {0, uses, ids.at(0), ids.at(1), adminId, remark});
    // A record not found gets the same message as a bad code.
    if (!taken.found) {
        refuseCode();
        return;
    }
    // The uses left are shown even when the sale is refused, so the operator sees how many remain.
    edtEnabledCount.text = QString::number(taken.usesLeft);
    if (!taken.done) {
        ctx_.ui.showMessage(QStringLiteral("您的消费次数不能超过可用次数,请及时充次!"));
        setFocus(edtSaleCount, true);
        return;
    }
    // The next bill number comes from the consumption result rather than a new query.
    lblBillNo.text = taken.nextBillNo;

    // Yes re-runs the card lookup so the grid shows the lowered uses, then readies a new code. No
    // resets the whole screen.
    if (ctx_.ui.askYesNo(QStringLiteral("Vantrel软件"), QStringLiteral("结算成功,是否继续消费？"))) {
        btnOkClick();
        clearSaleArea();
        setFocus(edtServiceCard, true);
    } else {
        btnCancelClick();
    }
}

// The member and the grid are kept; only the sale inputs are cleared.
void TFrmCountCardSale::btnCancelSaleClick() {
    clearSaleArea();
}

void TFrmCountCardSale::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

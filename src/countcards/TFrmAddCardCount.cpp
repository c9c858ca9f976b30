/*
 * Drives the count-card top-up screen. A member is found from a typed or picked card, and that
 * member's count-card records and top-up history fill two grids. Choosing a record copies its uses
 * left, points, date and memo into the inputs. btnOkClick checks the inputs in turn, resolves the
 * service, guide, store and member ids, and hands one Request to CardCountTopUp::load. On success
 * it reloads both grids for that member and resets the inputs. The two SqlGridModel members are
 * created with this screen as parent and are reused for every listing.
 */
#include "countcards/TFrmAddCardCount.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "countcards/CardCountTopUp.h"
#include "countcards/CountCardStore.h"
#include "countcards/ServiceItemStore.h"
#include "countcards/TopUpHistoryStore.h"
#include "db/Database.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/MemberPicker.h"
#include "shop/MemberStore.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

// The count and score fields accept signed digits, so a negative top-up can be typed. The
// after-count field stays hidden and read-only and is filled only when a record or service is
// chosen.
TFrmAddCardCount::TFrmAddCardCount(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmAddCardCount"), ctx.ui), ctx_(ctx),
      cards_(new SqlGridModel(ctx.db, this)), history_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次卡管理");
    edtUserCard.maxLength = 20;
    edtAddCount.maxLength = 5;
    edtAddCount.acceptKey = KeyFilter::signedDigits();
    edtPayMoney.maxLength = 20;
    edtPayMoney.acceptKey = KeyFilter::signedMoney(edtPayMoney);
    edtScore.acceptKey = KeyFilter::signedDigits();
    edtDate.readOnly = true;
    edtMemo.maxLength = 50;
    edtAfterCount.readOnly = true;
    edtAfterCount.visible = false;
    grdCardRecords.model = cards_;
    grdTopUps.model = history_;
    on(btnScan, Event::Click, [this] { btnScanClick(); });
    // Enter in the card field runs the same lookup as the scan button.
    on(edtUserCard, Event::Enter, [this] { btnScanClick(); });
    on(btnQuery, Event::Click, [this] { btnQueryClick(); });
    on(cbServiceName, Event::Change, [this] { cbServiceNameChange(); });
    // Any row change in the records grid, not only a click, loads that record's details.
    on(QStringLiteral("grdCardRecords"), Event::RowChange, [this] { grdCardRecordsCellClick(); });
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnCancel, Event::Click, [this] { btnCancelClick(); });
}

// resetInputs runs while the service list is still cleared, so it chooses no item; the lines below
// then fill the list and keep it unchosen. showAllHistory at the end replaces the listing drawn by
// showHistory(-1).
void TFrmAddCardCount::onShow() {
    cbServiceName.items.clear();
    cbSalePerson.items.clear();
    cbStore.items.clear();
    showCards(-1);
    resetInputs();
    showHistory(-1);
    cbServiceName.items = ServiceItemStore(ctx_.db).shownNames();
    cbServiceName.itemIndex = -1;
    cbServiceName.text.clear();
    cbSalePerson.items = ShopLists::guides(ctx_.db);
    // The sales person and store default to the first entry, or to none when the list is empty,
    // which btnOkClick then refuses.
    cbSalePerson.itemIndex = cbSalePerson.items.isEmpty() ? -1 : 0;
    cbStore.items = ShopLists::stores(ctx_.db, ctx_.state.MyDianMianID);
    cbStore.itemIndex = cbStore.items.isEmpty() ? -1 : 0;
    edtDate.text = DateText::formatDate(QDate::currentDate());
    // Query is enabled only when a MemberPicker screen is available, because btnQueryClick does
    // nothing without one.
    btnQuery.enabled = ctx_.screens.as<MemberPicker>(QLatin1String(MemberPicker::ScreenName)) != nullptr;
    setFocus(edtUserCard);
    showAllHistory();
}

void TFrmAddCardCount::resetInputs() {
    edtUserCard.clear();
    // After a top-up the first service is preselected; on first show the list is still empty at
    // this point, so none is.
    cbServiceName.itemIndex = cbServiceName.items.isEmpty() ? -1 : 0;
    edtAddCount.text = QStringLiteral("0");
    edtPayMoney.text = QStringLiteral("0.00");
    edtScore.text = QStringLiteral("0");
    edtAfterCount.text = QStringLiteral("0");
    edtMemo.clear();
}

void TFrmAddCardCount::showCards(int memberId) {
    CountCardStore(ctx_.db).listFor(*cards_, memberId);
    // the server's shorter list carries the record's id last, hidden: it is there for the row click
    grdCardRecords.hiddenColumns =
        ctx_.db.isServer() ? QList<int>{cards_->column(QStringLiteral("序号"))} : QList<int>{};
    // No row is selected after a reload; a later row change loads a record.
    grdCardRecords.currentRow = -1;
}

void TFrmAddCardCount::showHistory(int memberId, int serviceId) {
    TopUpHistoryStore(ctx_.db).listFor(*history_, memberId, serviceId);
    grdTopUps.currentRow = -1;
}

void TFrmAddCardCount::showAllHistory() {
    TopUpHistoryStore(ctx_.db).listAll(*history_);
    grdTopUps.currentRow = -1;
}

// Shows the message, moves the focus (optionally selecting the text) and returns false. Callers
// use it to exit early.
bool TFrmAddCardCount::refuse(const QString& message, const Field& focus, bool select) {
    ctx_.ui.showMessage(message);
    setFocus(focus, select);
    return false;
}

// The card is checked with CardAcceptance in look-up-only mode. A refused card and a card with no
// member both become id 0 and the same message.
void TFrmAddCardCount::btnScanClick() {
    const QString card = edtUserCard.text.trimmed();
    const CardAcceptance::Result check = CardAcceptance::check(ctx_, card, CardAcceptance::lookUpOnly());
    const int memberId = check.accepted() ? int(check.member->id) : 0;
    if (memberId == 0) {
        refuse(QStringLiteral("对不起, 没有找到相对应的会员信息，您录入的会员信息可能有误，请重新录入!"),
               edtUserCard, true);
        return;
    }
    showCards(memberId);
    showHistory(memberId);
    // When the member has top-up history, the after-count shows 0 until a record or service is
    // chosen.
    if (history_->rowCount() > 0)
        edtAfterCount.text = QStringLiteral("0");
}

void TFrmAddCardCount::btnQueryClick() {
    auto* picker = ctx_.screens.as<MemberPicker>(QLatin1String(MemberPicker::ScreenName));
    if (!picker)
        return;
    // the member chosen is looked up as if the card had been typed
    if (const std::optional<QString> card = picker->pickMemberCard()) {
        edtUserCard.text = *card;
        fire(btnScan.name(), Event::Click);
    }
}

// Runs only when both a card is typed and a service is chosen. The card goes straight to
// MemberStore::idByCard without CardAcceptance. An unknown member or item gives id 0, and with no
// record found the after-count shows 0.
void TFrmAddCardCount::cbServiceNameChange() {
    const QString card = edtUserCard.text.trimmed();
    // An index of -1 or one past the list gives an empty name, which ends the handler.
    const QString name = cbServiceName.itemIndex >= 0 && cbServiceName.itemIndex < cbServiceName.items.size()
                             ? cbServiceName.items.at(cbServiceName.itemIndex).trimmed()
                             : QString();
    if (card.isEmpty() || name.isEmpty())
        return;
    const int memberId = int(MemberStore(ctx_.db).idByCard(card));
    const int serviceId = ServiceItemStore(ctx_.db).idByName(name);
    const std::optional<CountCardStore::Record> record = CountCardStore(ctx_.db).find(memberId, serviceId);
    edtAfterCount.text = QString::number(record ? record->usesLeft : 0);
}

// Loads the chosen record into the inputs and narrows the history to that record's member and
// item.
void TFrmAddCardCount::grdCardRecordsCellClick() {
    if (cards_->rowCount() == 0 || grdCardRecords.currentRow < 0)
        return;
    // the record by its own id: members or items of one name stay apart
    const int recordId = cards_->value(grdCardRecords.currentRow, QStringLiteral("序号")).toInt();
    const std::optional<CountCardStore::Record> record = CountCardStore(ctx_.db).byId(recordId);
    if (!record)
        return;
    showHistory(int(record->memberId), int(record->serviceId));
    edtAfterCount.text = QString::number(record->usesLeft);
    edtScore.text = QString::number(record->points);
    // A stored date that does not parse leaves the date field empty.
    const QDateTime date = DateText::parse(record->date);
    edtDate.text = date.isValid() ? DateText::formatDate(date.date()) : QString();
    edtMemo.text = record->memo;
}

// The checks run in screen order, and each failure returns before any write. In turn: a service
// must be chosen, the count must be present and non-zero and an integer, the amount must be
// present, a sales person and a store must be chosen, the amount must parse, and the points must
// be an integer. Example: a count of -3 passes every check and reaches CardCountTopUp as a
// reduction.
void TFrmAddCardCount::btnOkClick() {
    if (cbServiceName.itemIndex < 0 || cbServiceName.itemIndex >= cbServiceName.items.size()) {
        refuse(QStringLiteral("请先选择服务项目!"), cbServiceName);
        return;
    }
    const QString countText = edtAddCount.text.trimmed();
    // Only the exact text 0 is refused here as missing. A zero written another way, such as 00 or
    // -0, passes toInt and is caught by the loaded == 0 check below.
    if (countText.isEmpty() || countText == QLatin1String("0")) {
        refuse(QStringLiteral("请录入充次次数!"), edtAddCount);
        return;
    }
    bool countOk = false;
    const int loaded = countText.toInt(&countOk);
    if (!countOk) {
        ctx_.ui.showError(QStringLiteral("'%1'不是有效的整数!").arg(countText));
        return;
    }
    if (loaded == 0) {
        refuse(QStringLiteral("充次次数不能为零!"), edtAddCount, true);
        return;
    }
    const QString amountText = edtPayMoney.text.trimmed();
    if (amountText.isEmpty()) {
        refuse(QStringLiteral("交费金额不能为空!"), edtPayMoney);
        return;
    }
    if (cbSalePerson.itemIndex < 0 || cbSalePerson.itemIndex >= cbSalePerson.items.size()) {
        refuse(QStringLiteral("请先指定销售员!"), cbSalePerson);
        return;
    }
    if (cbStore.itemIndex < 0 || cbStore.itemIndex >= cbStore.items.size()) {
        refuse(QStringLiteral("请先指定门店!"), cbStore);
        return;
    }
    const std::optional<Money> amount = Money::parse(amountText);
    if (!amount) {
        refuse(QStringLiteral("更新个人资料表异常!"), edtPayMoney, true);
        return;
    }
    const QString scoreText = edtScore.text.trimmed();
    bool scoreOk = false;
    // An empty score field fails toInt and is refused, so the field must hold a number;
    // resetInputs sets it to 0.
    const int points = scoreText.toInt(&scoreOk);
    if (!scoreOk) {
        ctx_.ui.showError(QStringLiteral("'%1'不是有效的整数!").arg(scoreText));
        return;
    }

    Database& db = ctx_.db;
    // The service is resolved by its trimmed name to the lowest matching id.
    const int serviceId =
        ServiceItemStore(db).idByName(cbServiceName.items.at(cbServiceName.itemIndex).trimmed());
    const int adminId = ctx_.state.MyAdminID.trimmed().toInt();
    const QString card = edtUserCard.text.trimmed();
    const QString remark = edtMemo.text.trimmed();
    // The ids are read by position, matching the order of the pairs: index 0 is the guide and
    // index 1 is the store.
    const QList<qint64> ids =
        NameIds::ids(db, {{NameIds::List::Guide, cbSalePerson.items.at(cbSalePerson.itemIndex).trimmed()},
                          {NameIds::List::Store, cbStore.items.at(cbStore.itemIndex).trimmed()}});
    const int guideId = int(ids.at(0));
    const int storeId = int(ids.at(1));
    // The card is looked up again here, so a top-up does not depend on an earlier scan; an unknown
    // card stops before any write.
    const int memberId = int(MemberStore(db).idByCard(card));
    if (memberId == 0) {
        refuse(QStringLiteral("录入的会员卡号在会员卡中不存在!"), edtUserCard, true);
        return;
    }

    // a later top-up dates the record with the screen's date field
    const QDateTime shownDate = DateText::parse(edtDate.text.trimmed());
    // A date field that does not parse sends an empty string as the date.
    const CardCountTopUp::Request request{
        memberId, serviceId, loaded,  *amount, points,
        adminId,  guideId,   storeId, remark,  shownDate.isValid() ? DateText::format(shownDate) : QString()};
    if (CardCountTopUp::load(db, request) != CardCountTopUp::Refusal::None) {
        // a negative count may lower the uses left, never below zero
        refuse(QStringLiteral("可用次数不能小于零!"), edtAddCount, true);
        return;
    }

    // The history and records are reloaded for the member just topped up, then the inputs are
    // cleared and focus returns to the card field for the next card.
    showHistory(memberId);
    showCards(memberId);
    resetInputs();
    setFocus(edtUserCard);
}

// Clears the inputs and reloads the history with -1 before closing.
void TFrmAddCardCount::btnCancelClick() {
    resetInputs();
    showHistory(-1);
    ctx_.ui.closeScreen(*this);
}

/*
 * Runs the sale screen shared by the plain and scanning variants. A card identifies a member.
 * Typed or scanned products are validated and stored as that member's pending order lines, and the
 * pay action hands the total to the payment screen. The grid model lines_ is the only view of the
 * pending lines: each change to the store is followed by loadLines, which reloads the grid and
 * recomputes the total and points labels in ShowOrderGrid. CurrentMemberID ties the screen to one
 * member, with 0 meaning none, and the virtual hooks let each variant supply its own brand,
 * category, product-entry and pay fields.
 */
#include "sales/ConsumptionScreen.h"

#include "base/TextRules.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/MemberHistory.h"
#include "shop/NameIds.h"
#include "shop/OrderStore.h"
#include "shop/PaymentScreen.h"
#include "shop/SalePricing.h"
#include "shop/ShopLists.h"

#include <algorithm>

namespace {
// Refusal shown when a different card is swiped while the member on screen still has lines in the
// store.
const QString kPendingOtherMember = QStringLiteral("当前会员还有未结帐的产品，请先收款结帐或放弃购买！");
const QString kQuestionTitle = QStringLiteral("Vantrel软件");

// the largest quantity a line takes: keeps price times quantity far inside the money range
constexpr qint64 kMaxQuantity = 99999;
} // namespace

const QString ConsumptionScreen::AbandonQuestion = QStringLiteral("当前会员还有未结帐的产品，是否放弃购买？");
const QString ConsumptionScreen::EntryQuestion = QStringLiteral("录入的产品还没有加入购买，是否放弃录入？");

// Field limits and starting texts are set once here. The quantity starts at 1 and both totals at
// 0, so the labels are never blank before the first load.
ConsumptionScreen::ConsumptionScreen(const QString& screenName, AppContext& ctx, bool scanning)
    : ScreenModel(screenName, ctx.ui), ctx_(ctx), scanning_(scanning),
      lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("消费");
    UserCard.maxLength = 18;
    EditProName.maxLength = 100;
    EditProPrice.maxLength = 9;
    // Only the list price gets the money key filter; the sale price, points and quantity are
    // checked again as text when the line is added.
    EditProPrice.acceptKey = KeyFilter::money(EditProPrice);
    EditProSalePrice.maxLength = 9;
    EditProJIfen.maxLength = 9;
    EditProShuliang.maxLength = 5;
    EditProShuliang.text = QStringLiteral("1");
    EditOrderOther.maxLength = 150;
    LabelMoneyAll.text = QStringLiteral("0");
    JifenAll.text = QStringLiteral("0");
    JifenAll.visible = false;
    DBGridOrder.model = lines_;
    // Editing the list price or the discount recomputes the sale price, which in turn recomputes
    // the points, so a change upstream cascades down to EditProJIfen.
    on(EditProPrice, Event::Change, [this] { EditProPriceChange(); });
    on(ComboBoxDiscount, Event::Change, [this] { EditProPriceChange(); });
    on(EditProSalePrice, Event::Change, [this] { ProSalePriceOnChange(); });
}

ConsumptionScreen::~ConsumptionScreen() = default;

// Every showing starts with no member, so a swipe is needed before anything can be bought.
void ConsumptionScreen::FormOnShow() {
    UserCard.clear();
    setFocus(UserCard);
    CurrentMemberID = 0;
    member.clear();
    LabelMoneyAll.text = QStringLiteral("0");
    JifenAll.text = QStringLiteral("0");
    EditProShuliang.text = QStringLiteral("1");
    if (scanning_) {
        clearScannedProduct();
        clearEntry();
    }

    member.setCaptions(QStringLiteral("："));
    // A field is editable only when its login-state flag equals exactly 1; any other value makes
    // it read-only.
    EditProJIfen.readOnly = ctx_.state.JifenModiYesOrNo != 1;
    EditProSalePrice.readOnly = ctx_.state.JinEModiYesOrNo != 1;

    loadLines(0); // lines that belong to no member
    fillLists();
}

void ConsumptionScreen::fillLists() {
    fillProductLists();
    fillList(ComboBoxGuide, ShopLists::guides(ctx_.db));
    const QStringList stores = storeNames();
    fillList(ComboBoxStore, stores);

    int selected = 0;
    const QStringList factors = ShopLists::discountFactors(ctx_.db, &selected);
    fillList(ComboBoxDiscount, factors, selected);

    // The scanning screen lists only the login's store, so an empty list means that store is
    // missing; the plain screen lists every store and stays silent.
    if (scanning_ && stores.isEmpty())
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
}

QStringList ConsumptionScreen::storeNames() {
    // The scanning screen passes the login's store id; the plain screen passes an empty string.
    return ShopLists::stores(ctx_.db, scanning_ ? ctx_.state.MyDianMianID : QString());
}

void ConsumptionScreen::fillList(Field& list, const QStringList& items, int index) {
    list.items = items;
    // The index is clamped into range, and an empty list gives -1 with empty text. Example: 3
    // items with index 5 selects item 2.
    list.itemIndex = items.isEmpty() ? -1 : std::clamp(index, 0, int(items.size()) - 1);
    list.text = list.itemIndex < 0 ? QString() : items.at(list.itemIndex);
}

void ConsumptionScreen::clearEntry() {
    for (Field* f : {&EditProName, &EditProPrice, &EditProSalePrice, &EditProJIfen, &EditOrderOther})
        f->clear();
    EditProShuliang.text = QStringLiteral("1");
}

// Points the grid at memberId's lines and refreshes the totals. Every change to the stored lines
// is followed by this call, so the labels match the store.
void ConsumptionScreen::loadLines(int memberId) {
    OrderStore(ctx_.db).listForMember(*lines_, memberId);
    ShowOrderGrid();
}

// Rereads the grid's current query and sums 总价格 and 总积分 over all fetched rows. Example: lines of
// 12.50 and 7.5 give LabelMoneyAll "20.00".
void ConsumptionScreen::ShowOrderGrid() {
    lines_->reload();
    lines_->fetchAll();
    Money total;
    Money points;
    for (int r = 0; r < lines_->rowCount(); ++r) {
        total += Money::fromVariant(lines_->value(r, QStringLiteral("总价格")));
        points += Money::fromVariant(lines_->value(r, QStringLiteral("总积分")));
    }
    // The cursor goes to the first row, or -1 when the grid is empty; deleteItem reads this row.
    DBGridOrder.currentRow = lines_->rowCount() > 0 ? 0 : -1;
    LabelMoneyAll.text = total.toFixed2();
    JifenAll.text = points.toFixed2();
}

// Member 0 means no member, so it never blocks another card.
bool ConsumptionScreen::membersLinesPending(int memberId) {
    if (memberId == 0)
        return false;
    return OrderStore(ctx_.db).memberHasLines(memberId);
}

// The checks run in this order: the store exists, the card is not empty, the card is accepted
// without a password, no other member has pending lines, and then the password. Only after all of
// them does the member become current.
void ConsumptionScreen::identifyMember() {
    if (scanning_ && storeNames().isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
        ctx_.ui.closeScreen(*this);
        return;
    }
    const QString card = CleanText(UserCard.text);
    if (card.isEmpty()) {
        ctx_.ui.showMessage(scanning_ ? QStringLiteral("卡号不能为空！") : QStringLiteral("卡号不能为空!"));
        setFocus(UserCard);
        return;
    }
    // the password is asked last, once the member may take this screen
    CardAcceptance::Rules rules;
    rules.askPassword = false;
    const CardAcceptance::Result check = CardAcceptance::check(ctx_, card, rules);
    // A refusal clears the card so the next swipe starts from an empty field.
    const auto refuse = [this](const QString& message) {
        ctx_.ui.showMessage(message);
        UserCard.clear();
        setFocus(UserCard);
    };
    switch (check.reason) {
    case CardAcceptance::Reason::Accepted:
        break;
    case CardAcceptance::Reason::Unknown:
    // A duplicated card gets the same message as an unknown one.
    case CardAcceptance::Reason::Duplicate:
        return refuse(QStringLiteral("没有找到该用户"));
    case CardAcceptance::Reason::Locked:
        return refuse(QStringLiteral("该用户已被锁定!"));
    case CardAcceptance::Reason::Expired:
        return refuse(QStringLiteral("该卡已过期!"));
    case CardAcceptance::Reason::ExpiryUnreadable:
        return refuse(QStringLiteral("该卡的有效日期无法识别!"));
    case CardAcceptance::Reason::WrongPassword:
        break;
    }
    const Member& m = *check.member;
    const int memberId = int(m.id);
    // the lines on the screen belong to the member shown: another member waits until they are
    // paid or abandoned
    if (memberId != CurrentMemberID && membersLinesPending(CurrentMemberID))
        return refuse(kPendingOtherMember);
    // On a wrong password the card text is kept, unlike a refusal, so the operator can retry.
    if (!CardAcceptance::passwordGiven(ctx_, m)) {
        ctx_.ui.showMessage(scanning_ ? QStringLiteral("录入的卡密码不正确!")
                                      : QStringLiteral("录入的卡密码不正确, 请重新录入!"));
        setFocus(UserCard);
        return;
    }

    UserCard.clear();
    member.show(m);
    // kept only once the card is accepted: the receipt prints it for the member whose lines are paid
    CurrentCardNo = card;
    CurrentMemberID = memberId;
    loadLines(memberId); // his own pending lines, if any were left
    setFocus(productEntryField());
}

// Derives the sale price from the list price and the discount factor, using the login state's
// price decimals, then chains to the points. It returns early, leaving the sale price as it was,
// while the list price is empty or not yet a number.
void ConsumptionScreen::EditProPriceChange() {
    const QString price = EditProPrice.text.trimmed();
    if (price.isEmpty())
        return;
    const std::optional<Money> listPrice = SalePricing::parseTyped(price);
    if (!listPrice)
        return;                        // not a number yet (a lone full stop); adding the line says so
    Money factor = Money::fromYuan(1); // no discount list: no discount
    // Once a discount list exists or the box has text, the factor must parse; otherwise the sale
    // price is not recomputed.
    if (!ComboBoxDiscount.items.isEmpty() || !ComboBoxDiscount.text.trimmed().isEmpty()) {
        const std::optional<Money> f = SalePricing::parseTyped(ComboBoxDiscount.text.trimmed());
        if (!f)
            return;
        factor = *f;
    }
    EditProSalePrice.text =
        SalePricing::discountedPrice(*listPrice, factor, ctx_.state.priceDecimals()).toShortest();
    ProSalePriceOnChange();
}

// Sets the points of one unit from the sale price and the points-per-100 setting, which is read
// from the database on each change.
void ConsumptionScreen::ProSalePriceOnChange() {
    const QString price = EditProSalePrice.text.trimmed();
    if (price.isEmpty())
        return;
    // Non-numeric text is reported at once and keeps focus here, while a lone full stop passes
    // this check and is skipped quietly below.
    if (!IsNumericText(price)) {
        ctx_.ui.showMessage(QStringLiteral("打折价只能为数字!"));
        setFocus(EditProSalePrice);
        return;
    }
    const std::optional<Money> salePrice = SalePricing::parseTyped(price);
    if (!salePrice)
        return; // a lone full stop while typing
    EditProJIfen.text =
        QString::number(SalePricing::unitPoints(*salePrice, SalePricing::pointsPer100(ctx_.db)));
}

// The checks run in the screen's order and stop at the first failure, so the cursor lands on the
// earliest wrong field. A line is stored only when every check passes.
bool ConsumptionScreen::joinBuy() {
    const QString brand = brandField().text;
    const QString category = categoryField().text;
    const QString guide = ComboBoxGuide.text;
    const QString store = ComboBoxStore.text;
    const QString name = EditProName.text;
    const QString price = EditProPrice.text;
    const QString salePrice = EditProSalePrice.text;
    const QString points = EditProJIfen.text;
    const QString quantity = EditProShuliang.text;
    const QString remark = EditOrderOther.text;
    const auto refuse = [this](const QString& message, Field& focus) {
        ctx_.ui.showMessage(message);
        setFocus(focus);
        return false;
    };

    if (member.lbl_CardNo.text.trimmed().isEmpty())
        return refuse(QStringLiteral("请先刷卡！"), UserCard);
    if (brand.isEmpty())
        return refuse(scanning_ ? QStringLiteral("请先扫码！") : QStringLiteral("请选择品牌！"),
                      productEntryField());
    if (category.isEmpty())
        return refuse(QStringLiteral("请选择分类！"), categoryField());
    if (guide.isEmpty())
        return refuse(QStringLiteral("请选择导购！"), ComboBoxGuide);
    if (store.isEmpty())
        return refuse(QStringLiteral("请选择店名！"), ComboBoxStore);
    if (name.isEmpty())
        return refuse(QStringLiteral("产品不能为空！"), EditProName);
    if (price.isEmpty())
        return refuse(QStringLiteral("价格不能为空！"), EditProPrice);
    const std::optional<Money> listValue = SalePricing::parseTyped(price);
    if (!listValue)
        return refuse(QStringLiteral("价格只能为数字!"), EditProPrice);
    if (salePrice.isEmpty())
        return refuse(QStringLiteral("打折价不能为空！"), EditProSalePrice);
    const std::optional<Money> saleValue = SalePricing::parseTyped(salePrice);
    if (!saleValue)
        return refuse(QStringLiteral("打折价只能为数字!"), EditProSalePrice);
    // A sale price equal to the list price is allowed; only a higher one is refused.
    if (*saleValue > *listValue)
        return refuse(QStringLiteral("打折价不能大于价格!"), EditProSalePrice);
    if (points.isEmpty())
        return refuse(QStringLiteral("积分不能为空！"), EditProJIfen);
    const std::optional<Money> pointsValue = SalePricing::parseTyped(points);
    if (!pointsValue)
        return refuse(QStringLiteral("积分只能为数字!"), EditProJIfen);
    if (quantity.isEmpty())
        return refuse(QStringLiteral("数量不能为空！"), EditProShuliang);
    bool isCount = false;
    // Digits are checked before conversion, so signed or non-digit text leaves isCount false and
    // is refused. Example: "12a" is refused, and "100000" exceeds kMaxQuantity and is refused.
    const qint64 count = IsDigitsText(quantity) ? quantity.toLongLong(&isCount) : 0;
    if (!isCount || count > kMaxQuantity)
        return refuse(QStringLiteral("数量只能为正整数!"), EditProShuliang);

    // points are whole: those of one unit are truncated before the quantity applies
    OrderLine line;
    line.memberId = CurrentMemberID;
    // The chosen names are turned into ids only at save time.
    line.storeId = NameIds::id(ctx_.db, NameIds::List::Store, store);
    line.brandId = NameIds::id(ctx_.db, NameIds::List::Brand, brand);
    line.sortId = NameIds::id(ctx_.db, NameIds::List::Category, category);
    line.guideId = NameIds::id(ctx_.db, NameIds::List::Guide, guide);
    line.adminId = ctx_.state.MyAdminID.toInt();
    line.name = name;
    line.listPrice = *listValue;
    line.salePrice = *saleValue;
    line.quantity = count;
    // Integer division of the raw value by Money::kScale drops the fraction, so 12.99 points per
    // unit is stored as 12.
    line.unitPoints = pointsValue->raw() / Money::kScale;
    line.remark = remark;
    // After the store write the grid is reloaded, the entry is cleared for the next product and
    // focus moves to the pay button.
    OrderStore(ctx_.db).addForMember(line);
    loadLines(CurrentMemberID);
    clearEntry();
    clearScannedProduct();
    setFocus(payButton());
    return true;
}

// With no row selected the 序号 text is empty and nothing is deleted. The delete also passes the
// member id, so it only removes the current member's line.
void ConsumptionScreen::deleteItem() {
    const QString id = lines_->text(DBGridOrder.currentRow, QStringLiteral("序号"));
    if (id.isEmpty())
        return;
    OrderStore(ctx_.db).removeMemberLine(id.toInt(), CurrentMemberID);
    loadLines(CurrentMemberID);
}

// Does nothing without a member. Otherwise it deletes all the member's lines, reloads the
// now-empty grid and only then forgets the card and member.
void ConsumptionScreen::cancelBuy() {
    if (CurrentMemberID == 0)
        return;
    OrderStore(ctx_.db).removeMemberLines(CurrentMemberID);
    loadLines(CurrentMemberID);
    CurrentCardNo.clear();
    CurrentMemberID = 0;
    UserCard.clear();
    member.clear();
    LabelMoneyAll.text = QStringLiteral("0");
    JifenAll.text = QStringLiteral("0");
    if (scanning_)
        setFocus(UserCard);
}

// Needs a member on screen, a total and at least one line. The payment screen is looked up by name
// and does nothing if it is absent.
void ConsumptionScreen::payMoney() {
    if (member.lbl_CardNo.text.trimmed().isEmpty() || LabelMoneyAll.text.trimmed().isEmpty() ||
        lines_->rowCount() == 0)
        return;
    auto* payment = ctx_.screens.as<PaymentScreen>(QStringLiteral("TPayType_Frm"));
    if (!payment)
        return;
    PaymentOrder order;
    order.amountDue = LabelMoneyAll.text;
    order.cardNo = member.lbl_CardNo.text.trimmed();
    order.storedValue = member.lbl_ChuZhiJinE.text;
    order.storeName = ComboBoxStore.text;
    // Lets the payment screen refresh this grid when it changes the lines.
    order.linesChanged = [this] { ShowOrderGrid(); };
    if (!payment->collect(order))
        return;
    // The screen is reset only when the payment screen reports the sale collected.
    ResetSaleScreen();
    setFocus(UserCard);
}

void ConsumptionScreen::viewHistory() {
    const QString card = member.lbl_CardNo.text.trimmed();
    if (card.isEmpty())
        return;
    if (auto* history = ctx_.screens.as<MemberHistory>(QLatin1String(MemberHistory::ScreenName)))
        history->showMemberHistory(card);
}

void ConsumptionScreen::closeSale() {
    ctx_.ui.closeScreen(*this);
}

// The unpaid basket is asked about first, and a yes deletes it through cancelBuy. Otherwise a
// product name or price typed but not added asks the entry question; an empty entry closes without
// asking.
bool ConsumptionScreen::askToClose() {
    if (CurrentMemberID != 0 && lines_->rowCount() > 0) {
        // the basket: giving it up is 放弃购买
        if (!ctx_.ui.askYesNo(kQuestionTitle, AbandonQuestion))
            return false;
        cancelBuy();
        return true;
    }
    // a product typed (or scanned) that has not been added yet
    if (!CleanText(EditProName.text).isEmpty() || !CleanText(EditProPrice.text).isEmpty())
        return ctx_.ui.askYesNo(kQuestionTitle, EntryQuestion);
    return true;
}

// Clears the whole entry, including the quantity. While a member is shown, it deletes that
// member's lines.
void ConsumptionScreen::SaleFormOnClose() {
    LabelMoneyAll.text = QStringLiteral("0");
    JifenAll.text = QStringLiteral("0");
    for (Field* f :
         {&EditProName, &EditProPrice, &EditProSalePrice, &EditProJIfen, &EditProShuliang, &EditOrderOther})
        f->clear();
    if (!member.lbl_CardNo.text.trimmed().isEmpty()) {
        // closing abandons the sale in progress
        OrderStore(ctx_.db).removeMemberLines(CurrentMemberID);
        loadLines(CurrentMemberID);
    }
}

// The plain screen clears only the name, price and remark, keeping the sale price, points and
// quantity; the scanning screen clears the whole entry.
void ConsumptionScreen::ResetSaleScreen() {
    UserCard.clear();
    member.clear();
    if (scanning_) {
        clearScannedProduct();
        clearEntry();
    } else {
        EditProName.clear();
        EditProPrice.clear();
        EditOrderOther.clear();
    }
    LabelMoneyAll.text = QStringLiteral("0");
    ShowOrderGrid();
}

/*
 * Runs the till screen on which one bill is built and paid. The operator first names the customer:
 * either a member card, which CardAcceptance checks, or a walk-in number made up here. Then the
 * operator scans or searches a product, adjusts discount and quantity, and adds lines that
 * OrderStore keeps under the number in lbl_BillNo; the grid and totals are always reread from the
 * store. Paying hands a PaymentOrder to the payment screen and, once it is collected, starts a new
 * bill number. lastScanned_ ties each added line to the product last looked up.
 */
#include "bills/BillEntryScreen.h"

#include "base/DateText.h"
#include "db/BillCounter.h"
#include "db/DbError.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/PickList.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/GoodsPicker.h"
#include "shop/MemberHistory.h"
#include "shop/MemberStore.h"
#include "shop/NameIds.h"
#include "shop/OrderStore.h"
#include "shop/PaymentScreen.h"
#include "shop/SalePricing.h"
#include "shop/ShopLists.h"

namespace {
// The counter series from which NewBillNumber takes this screen's bill numbers.
const QString kBillSeries = QStringLiteral("S_Order");

// A typed quantity: a whole number above zero, nothing else.
std::optional<qint64> quantity(const QString& text) {
    // toLongLong fails on "2.5" or "2x". With the range test, only 1 to 999,999,999 pass, which is
    // the most nine typed characters can hold.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n <= 0 || n > 999999999)
        return std::nullopt;
    return n;
}

// Whole units of an amount, truncated toward zero.
qint64 whole(Money m) {
    // Raw 129999 (12.9999 yuan) gives 12, and raw -129999 gives -12.
    return m.raw() / Money::kScale;
}
} // namespace

const QString BillEntryScreen::AbandonQuestion = QStringLiteral("当前单据中的产品还没有收款,确实需要放弃吗?");

BillEntryScreen::BillEntryScreen(AppContext& ctx, const QString& screenName, const QString& paymentScreen)
    : ScreenModel(screenName, ctx.ui), ctx_(ctx), grid_(new SqlGridModel(ctx.db, this)),
      paymentScreen_(paymentScreen) {
    grd_BillLines.model = grid_;
    RB_CardNo.checked = true;
    edt_CardNo.maxLength = 9;
    edt_ProdTiao.maxLength = 9;
    edt_Price.maxLength = 9;
    edt_DisCountPrice.maxLength = 9;
    edt_Num.maxLength = 9;
    // These boxes show the looked-up product and its derived points. The operator types only the
    // bar code, sale price, quantity and memo.
    for (Field* f : {&edt_SortName, &edt_Brand, &edt_ProdName, &edt_Price, &edt_JiFen})
        f->readOnly = true;
    // The rates are decimal text that Money::parse reads as factors. Entry 0, "1", means no
    // discount and is what every reset selects.
    cb_DisCount.items = DiscountRates();
    PickList::select(cb_DisCount, 0);
    edt_DisCountPrice.acceptKey = KeyFilter::money(edt_DisCountPrice);
    edt_Num.text = QStringLiteral("1");
    edt_Price.text = QStringLiteral("0");
    edt_DisCountPrice.text = QStringLiteral("0");
    edt_JiFen.text = QStringLiteral("0");
    lbl_TotalPrice.text = QStringLiteral("0.00");
    lbl_TotalNum.text = QStringLiteral("0");
    lblJiFen.visible = false;
    lblJiFen.text = QStringLiteral("0");

    // Enter in the card box acts as the OK button, and Enter in the bar-code box acts as the scan
    // button.
    on(RB_CardNo, Event::Click, [this] { selectMode(true); });
    on(RB_ClientRetail, Event::Click, [this] { selectMode(false); });
    on(btnok, Event::Click, [this] { btnokClick(); });
    on(edt_CardNo, Event::Enter, [this] { btnokClick(); });
    on(BtnScanCode, Event::Click, [this] { BtnScanCodeClick(); });
    on(edt_ProdTiao, Event::Enter, [this] { BtnScanCodeClick(); });
    on(btnQuery, Event::Click, [this] { btnQueryClick(); });
    on(edt_Price, Event::Change, [this] { edt_PriceChange(); });
    on(cb_DisCount, Event::Change, [this] { cb_DisCountChange(); });
    on(edt_DisCountPrice, Event::Change, [this] { edt_DisCountPriceChange(); });
    on(btnJoinIn, Event::Click, [this] { btnJoinInClick(); });
    on(btnDeletItem, Event::Click, [this] { btnDeletItemClick(); });
    on(btnPayMoney, Event::Click, [this] { btnPayMoneyClick(); });
    on(BtnView, Event::Click, [this] { BtnViewClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
}

BillEntryScreen::~BillEntryScreen() = default;

const QStringList& BillEntryScreen::DiscountRates() {
    static const QStringList rates{"1",    "0.95", "0.90", "0.85", "0.80", "0.75", "0.70",
                                   "0.65", "0.60", "0.55", "0.50", "0.45", "0.40", "0.35",
                                   "0.30", "0.25", "0.20", "0.15", "0.10"};
    return rates;
}

// ---- opening, modes and the customer ----

void BillEntryScreen::FormShow() {
    // Each opening shows an empty grid, reloads the guide and store lists, takes a new bill number
    // and starts in member mode.
    lblJiFen.text = QStringLiteral("0");
    ShowEmptyBillGrid();
    LoadGuides();
    LoadStores();
    NewBillNumber();
    selectMode(true);
    setFocus(edt_CardNo);
}

void BillEntryScreen::selectMode(bool memberMode) {
    RB_CardNo.checked = memberMode;
    RB_ClientRetail.checked = !memberMode;
    // The radio buttons always follow the argument, but the mode's handler runs only on a change.
    // Clicking the mode already chosen keeps the customer and the bill.
    if (memberMode == memberMode_)
        return;
    memberMode_ = memberMode;
    if (memberMode)
        RB_CardNoClick();
    else
        RB_ClientRetailClick();
}

void BillEntryScreen::RB_CardNoClick() {
    // Switching to member mode drops the shown member and any walk-in number and opens the card
    // box for typing.
    if (!memberMode_)
        return;
    member.clear();
    edt_CardNo.enabled = true;
    edt_CardNo.clear();
    lbl_RetailNo.clear();
    BtnView.visible = true;
    setFocus(edt_CardNo);
}

void BillEntryScreen::RB_ClientRetailClick() {
    if (!memberMode_) {
        // a bill that already holds lines stays what it is: its lines and totals go with it
        if (!billHasLines())
            NewBillNumber();
        member.clear();
        edt_CardNo.clear();
        edt_CardNo.enabled = false;
        BtnView.visible = false;
    }
    // Called in both modes. In walk-in mode btnokClick only assigns a walk-in number and moves
    // focus to the bar code.
    btnokClick();
}

void BillEntryScreen::btnokClick() {
    if (!memberMode_) {
        lbl_RetailNo.text = walkInNumber();
        setFocus(edt_ProdTiao);
        return;
    }
    // In member mode the typed card must pass CardAcceptance with default rules before a member is
    // shown.
    const QString card = edt_CardNo.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("会员卡卡号不能为空,请先输入会员卡号!"));
        setFocus(edt_CardNo);
        return;
    }
    const CardAcceptance::Result check = CardAcceptance::check(ctx_, card, CardAcceptance::Rules{});
    // The shared refusal for locked, expired and unreadable cards: show the message, empty the
    // card box and put focus back on it.
    const auto refuse = [this](const QString& message) {
        ctx_.ui.showMessage(message);
        edt_CardNo.clear();
        setFocus(edt_CardNo);
    };
    switch (check.reason) {
    case CardAcceptance::Reason::Accepted:
        break;
    case CardAcceptance::Reason::Unknown:
    case CardAcceptance::Reason::Duplicate:
        ctx_.ui.showMessage(QStringLiteral("录入的卡号不正确,请核对录入的卡号是否正确!"));
        // An unknown or duplicated number resets the whole screen, as ResetBillScreen does with
        // any lines on the bill. The typed number is then put back, selected, for correction.
        ResetBillScreen();
        edt_CardNo.text = card;
        setFocus(edt_CardNo, true);
        return;
    case CardAcceptance::Reason::Locked:
        return refuse(lockedText());
    case CardAcceptance::Reason::Expired:
        return refuse(expiredText());
    case CardAcceptance::Reason::ExpiryUnreadable:
        return refuse(unreadableExpiryText());
    case CardAcceptance::Reason::WrongPassword:
        // A wrong password keeps the card number and the bill as they are.
        ctx_.ui.showMessage(QStringLiteral("录入的卡密码不正确,请重新录入!"));
        return;
    }
    // Only the Accepted case reaches this line, and the member it carries fills the member panel.
    // Its lbl_CardNo is what later steps treat as a chosen customer.
    member.show(*check.member);
    setFocus(edt_ProdTiao);
}

QString BillEntryScreen::walkInNumber() {
    const QDate today = QDate::currentDate();
    // The number is "XX", then the year, month and day without leading zeros, then one more than
    // the count of card numbers containing "XX" as MemberStore reports it.
    const qint64 n = MemberStore(ctx_.db).countCardsContaining(QStringLiteral("XX"));
    return QStringLiteral("XX") + QString::number(today.year()) + QString::number(today.month()) +
           QString::number(today.day()) + QString::number(n + 1);
}

// ---- the item ----

void BillEntryScreen::BtnScanCodeClick() {
    // A customer must be chosen first: either a member shown in the panel or a walk-in number.
    if (member.lbl_CardNo.text.trimmed().isEmpty() && lbl_RetailNo.text.trimmed().isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先录入会员卡信息!"));
        return;
    }
    const QString code = edt_ProdTiao.text.trimmed();
    if (code.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("产品条码不能为空!"));
        setFocus(edt_ProdTiao);
        return;
    }
    scanProduct(code);
}

// Shows a looked-up product at no discount, so the sale price starts equal to the list price and
// the points follow from it. Guide, store and quantity go back to their first values.
void BillEntryScreen::showProduct(const QString& name, Money price, const QString& memo) {
    edt_ProdName.text = name;
    edt_Price.text = price.toShortest();
    PickList::select(cb_DisCount, 0);
    edt_DisCountPrice.text = price.toShortest();
    edt_JiFen.text = PointsForPrice(ctx_.db, edt_DisCountPrice.text);
    edt_Memo.text = memo;
    PickList::select(cb_DaoGou, 0);
    PickList::select(cb_Store, 0);
    edt_Num.text = QStringLiteral("1");
}

void BillEntryScreen::clearProductBoxes() {
    edt_SortName.clear();
    edt_Brand.clear();
    edt_ProdName.clear();
    edt_Price.text = QStringLiteral("0");
    PickList::select(cb_DisCount, 0);
    edt_DisCountPrice.text = QStringLiteral("0");
    PickList::select(cb_DaoGou, 0);
    PickList::select(cb_Store, 0);
    edt_JiFen.text = QStringLiteral("0");
    edt_Memo.clear();
    edt_Num.text = QStringLiteral("1");
    // Forgetting the last scan makes the next add look the bar code up again before any line is
    // made.
    lastScanned_.clear();
}

void BillEntryScreen::clearItemBoxes() {
    edt_ProdTiao.clear();
    clearProductBoxes();
}

void BillEntryScreen::btnQueryClick() {
    // the product chosen in the goods search is scanned as if its bar code had been typed
    auto* search = ctx_.screens.as<GoodsPicker>(QLatin1String(GoodsPicker::ScreenName));
    if (!search)
        return;
    if (const std::optional<QString> code = search->pickProductCode()) {
        edt_ProdTiao.text = *code;
        // Firing the click runs BtnScanCodeClick with its customer and empty-code checks, just as
        // a typed code would.
        fire(BtnScanCode.name(), Event::Click);
    }
}

void BillEntryScreen::edt_PriceChange() {
    cb_DisCountChange();
}

void BillEntryScreen::cb_DisCountChange() {
    if (edt_Price.text.trimmed().isEmpty())
        return;
    // The sale price is recomputed from the list price and the rate. For example, 88 at 0.85 gives
    // 880000 × 8500 / 10000 = 748000 raw, shown as "74.8", and the points follow.
    const auto price = Money::parse(edt_Price.text);
    const auto rate = Money::parse(PickList::text(cb_DisCount));
    // Text that is not an amount leaves the sale price as it was.
    if (!price || !rate)
        return;
    edt_DisCountPrice.text = price->times(*rate).toShortest();
    edt_DisCountPriceChange();
}

void BillEntryScreen::edt_DisCountPriceChange() {
    if (edt_DisCountPrice.text.trimmed().isEmpty())
        return;
    edt_JiFen.text = PointsForPrice(ctx_.db, edt_DisCountPrice.text);
}

QString BillEntryScreen::PointsForPrice(Database& db, const QString& price) {
    const qint64 setting = SalePricing::pointsPer100(db);
    const auto p = Money::parse(price);
    if (!p)
        return QStringLiteral("0");
    // whole yuan × setting / 100, exact: the raw value of (whole × setting) yuan over 100
    const Money points = Money::fromRaw(whole(*p) * setting * (Money::kScale / 100));
    // Worked through: 250.80 with a setting of 5 gives whole 250, and 250 × 5 × 100 = raw 125000,
    // which is 12.5 points. A result below 10 shows as "0".
    return points >= Money::fromYuan(10) ? points.toShortest() : QStringLiteral("0");
}

// ---- the lines ----

void BillEntryScreen::btnJoinInClick() {
    if (member.lbl_CardNo.text.trimmed().isEmpty() && lbl_RetailNo.text.trimmed().isEmpty())
        return;
    const QString code = edt_ProdTiao.text.trimmed();
    if (code.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("产品条码不能为空!"));
        setFocus(edt_ProdTiao);
        return;
    }
    // a bar code typed after the last scan is looked up first, so the line is that product's
    if (code != lastScanned_) {
        scanProduct(code);
        // The lookup did not take this code, so no line is added.
        if (code != lastScanned_)
            return;
    }
    const auto count = quantity(edt_Num.text);
    if (!count) {
        ctx_.ui.showMessage(QStringLiteral("数量必须是大于0的整数,请重新录入!"));
        setFocus(edt_Num, true);
        return;
    }
    const auto salePrice = Money::parse(edt_DisCountPrice.text);
    // A negative or unreadable sale price is refused; zero passes.
    if (!salePrice || *salePrice < Money()) {
        ctx_.ui.showMessage(QStringLiteral("折扣价必须是有效的金额,请重新录入!"));
        setFocus(edt_DisCountPrice, true);
        return;
    }
    // Brand, sort and bar-code ids are needed for the code; without them no line is made.
    const std::optional<LineKeys> keys = lineKeys(code);
    if (!keys)
        return;
    // An empty bill number is taken now, so every line carries one.
    if (lbl_BillNo.text.trimmed().isEmpty())
        NewBillNumber();
    OrderLine line;
    line.storeId = NameIds::id(ctx_.db, NameIds::List::Store, PickList::text(cb_Store).trimmed());
    line.brandId = keys->brandId;
    line.sortId = keys->sortId;
    line.adminId = ctx_.state.MyAdminID.trimmed().toLongLong();
    line.guideId = NameIds::id(ctx_.db, NameIds::List::Guide, PickList::text(cb_DaoGou).trimmed());
    line.name = edt_ProdName.text.trimmed();
    // The list price and unit points fall back to zero when their boxes hold no amount, and points
    // keep whole units only.
    line.listPrice = Money::parse(edt_Price.text).value_or(Money());
    line.salePrice = *salePrice;
    line.unitPoints = whole(Money::parse(edt_JiFen.text).value_or(Money()));
    line.barCodeId = keys->tiaoId;
    line.quantity = *count;
    line.remark = edt_Memo.text.trimmed();
    line.billNo = lbl_BillNo.text.trimmed();
    line.billDate = lbl_BillDate.text.trimmed();
    try {
        OrderStore(ctx_.db).addToBill(line);
    } catch (const DbError& e) {
        // The operator reads what the database said; the statement itself is no business of the till.
        ctx_.ui.showMessage(QStringLiteral("向销售临时表插入记录时出错,事务已回滚!\n") + e.text());
        // On failure the item boxes keep their values, so the operator can try again.
        return;
    }
    // The grid and totals are reread from the store rather than summed on screen.
    refreshBill();
    clearItemBoxes();
    setFocus(edt_ProdTiao);
}

void BillEntryScreen::btnDeletItemClick() {
    const QString id = grid_->text(grd_BillLines.currentRow, QStringLiteral("序号"));
    // An empty id means there is nothing to delete.
    if (id.isEmpty())
        return;
    try {
        OrderStore(ctx_.db).removeFromBill(id.toLongLong(), lbl_BillNo.text.trimmed());
    } catch (const DbError& e) {
        ctx_.ui.showMessage(QStringLiteral("删除当前记录时出错,事务已回滚!\n") + e.text());
        return;
    }
    refreshBill();
}

void BillEntryScreen::refreshBill() {
    const QString billNo = lbl_BillNo.text.trimmed();
    const OrderStore orders(ctx_.db);
    orders.listForBill(*grid_, billNo);
    grd_BillLines.currentRow = grid_->rowCount() > 0 ? 0 : -1;
    const OrderStore::BillTotals totals = orders.billTotals(billNo);
    lbl_TotalPrice.text = totals.amount.toShortest();
    lbl_TotalNum.text = QString::number(totals.quantity);
    lblJiFen.text = QString::number(totals.points);
}

bool BillEntryScreen::billHasLines() {
    return OrderStore(ctx_.db).billHasLines(lbl_BillNo.text.trimmed());
}

void BillEntryScreen::ShowEmptyBillGrid() {
    OrderStore(ctx_.db).listNoBill(*grid_);
    grd_BillLines.currentRow = -1;
}

// ---- paying, viewing, closing ----

void BillEntryScreen::btnPayMoneyClick() {
    // Member mode needs a member shown, with its stored-value label filled; walk-in mode needs a
    // walk-in number.
    if (memberMode_ ? member.lbl_ChuZhiJinE.text.trimmed().isEmpty() : lbl_RetailNo.text.trimmed().isEmpty())
        return;
    // Nothing is paid without a total, a bill number and at least one line in the grid.
    if (lbl_TotalPrice.text.trimmed().isEmpty() || lbl_BillNo.text.trimmed().isEmpty() ||
        grid_->rowCount() == 0)
        return;
    auto* payment = ctx_.screens.as<PaymentScreen>(paymentScreen_);
    if (!payment)
        return;
    PaymentOrder order;
    // The amount due is the total as displayed, passed on as text.
    order.amountDue = lbl_TotalPrice.text;
    order.member = memberMode_;
    order.cardNo = member.lbl_CardNo.text.trimmed();
    order.storedValue = member.lbl_ChuZhiJinE.text.trimmed();
    order.walkInNo = lbl_RetailNo.text.trimmed();
    order.storeName = PickList::text(cb_Store).trimmed();
    order.billNo = lbl_BillNo.text.trimmed();
    // The payment screen calls this back when it changes the bill's lines, so this grid and the
    // totals are reread.
    order.linesChanged = [this] { refreshBill(); };
    // A payment that was not collected leaves the bill, its lines and the customer as they were.
    if (!payment->collect(order))
        return;
    // paid: this number is never paid again; the screen is ready for the next customer
    lbl_BillNo.clear();
    NewBillNumber();
    ClearStatus();
    ResetBillScreen();
}

void BillEntryScreen::BtnViewClick() {
    const QString card = member.lbl_CardNo.text.trimmed();
    if (card.isEmpty())
        return;
    if (auto* history = ctx_.screens.as<MemberHistory>(QLatin1String(MemberHistory::ScreenName)))
        history->showMemberHistory(card);
}

void BillEntryScreen::ResetBillScreen() {
    member.clear();
    edt_CardNo.clear();
    clearItemBoxes();
    lbl_TotalPrice.text = QStringLiteral("0");
    lbl_TotalNum.text = QStringLiteral("0");
    lblJiFen.text = QStringLiteral("0");
    lbl_RetailNo.clear();
    // lines left on the bill are abandoned with it: the screen goes on with a bill of its own
    if (billHasLines())
        NewBillNumber();
    ShowEmptyBillGrid();
    // The screen returns to member mode with the card box focused for the next customer.
    selectMode(true);
    setFocus(edt_CardNo);
}

void BillEntryScreen::ClearStatus() {
    member.clear();
    clearItemBoxes();
    edt_Price.text = QStringLiteral("0.00");
    lbl_TotalPrice.text = QStringLiteral("0.00");
    lbl_TotalNum.text = QStringLiteral("0");
}

// Each call takes a new number from the S_Order counter and puts today's date in lbl_BillDate.
void BillEntryScreen::NewBillNumber() {
    const QDate today = QDate::currentDate();
    lbl_BillDate.text = DateText::formatDate(today);
    lbl_BillNo.text = BillCounter::plain(today, BillCounter::take(ctx_.db, kBillSeries));
}

void BillEntryScreen::LoadGuides() {
    cb_DaoGou.items = ShopLists::guides(ctx_.db);
    PickList::select(cb_DaoGou, 0);
}

void BillEntryScreen::LoadStores() {
    // Only the stores for the shop in the login state are listed. With none, the operator is
    // warned and the box stays empty.
    const QStringList names = ShopLists::stores(ctx_.db, ctx_.state.MyDianMianID);
    if (names.isEmpty())
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
    cb_Store.items = names;
    PickList::select(cb_Store, 0);
}

void BillEntryScreen::BtnCloseClick() {
    // Closing by the button asks nothing. ResetBillScreen moves to a new number when the bill has
    // lines, leaving those lines unpaid.
    ResetBillScreen();
    edt_CardNo.clear();
    lbl_RetailNo.clear();
    ctx_.ui.closeScreen(*this);
}

// Returning true lets the window close: at once when the bill has no lines, otherwise only if the
// operator confirms.
bool BillEntryScreen::askToClose() {
    // closing leaves an unpaid bill behind, as 关闭 does
    return !billHasLines() || ctx_.ui.askYesNo(QStringLiteral("Vantrel软件"), AbandonQuestion);
}

void BillEntryScreen::FormClose() {
    lbl_BillNo.clear(); // the next opening takes a number; an unpaid bill stays as it is
    ResetBillScreen();
    edt_CardNo.clear();
    lbl_RetailNo.clear();
    lblJiFen.text = QStringLiteral("0");
    // Both lists are emptied; the next FormShow loads them again.
    PickList::clear(cb_Store);
    PickList::clear(cb_DaoGou);
}

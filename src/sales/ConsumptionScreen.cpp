#include "sales/ConsumptionScreen.h"

#include "base/DateText.h"
#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/MemberHistory.h"
#include "shop/NameIds.h"
#include "shop/PaymentScreen.h"
#include "shop/SalePricing.h"
#include "shop/ShopLists.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {
const QString kLinesSql = QStringLiteral(
    "SELECT OrderID AS \"序号\", ProSortName AS \"类别\", ProName AS \"产品\", ProPrice AS \"价格\", "
    "ProSalePrice AS \"打折价\", ProJiFen AS \"积分\", ProShuLiang AS \"数量\", ProSalePrice2 AS \"总价格\", "
    "ProJifen2 AS \"总积分\", BrandName AS \"品牌\", DaoGouName AS \"导购\", StoreName AS \"店名\" "
    "FROM S_Order_All WHERE UserID = ? ORDER BY OrderID");

const QString kPendingOtherMember = QStringLiteral("当前会员还有未结帐的产品，请先收款结帐或放弃购买！");

// the largest quantity a line takes: keeps price times quantity far inside the money range
constexpr qint64 kMaxQuantity = 99999;
} // namespace

ConsumptionScreen::ConsumptionScreen(const QString& screenName, AppContext& ctx, bool scanning)
    : ScreenModel(screenName, ctx.ui), ctx_(ctx), scanning_(scanning),
      lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("消费");
    UserCard.maxLength = 18;
    EditProName.maxLength = 100;
    EditProPrice.maxLength = 9;
    EditProPrice.acceptKey = KeyFilter::money(EditProPrice);
    EditProSalePrice.maxLength = 9;
    EditProJIfen.maxLength = 9;
    EditProShuliang.maxLength = 5;
    EditProShuliang.text = QStringLiteral("1");
    EditOrderOther.maxLength = 150;
    LabelMoneyAll.text = QStringLiteral("0");
    JifenAll.text = QStringLiteral("0");
    JifenAll.visible = false;
    DBGrid2.model = lines_;
    on(EditProPrice, Event::Change, [this] { EditProPriceChange(); });
    on(ComboBox5, Event::Change, [this] { EditProPriceChange(); });
    on(EditProSalePrice, Event::Change, [this] { ProSalePriceOnChange(); });
}

ConsumptionScreen::~ConsumptionScreen() = default;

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
    EditProJIfen.readOnly = ctx_.state.JifenModiYesOrNo != 1;
    EditProSalePrice.readOnly = ctx_.state.JinEModiYesOrNo != 1;

    loadLines(0); // lines that belong to no member
    fillLists();
}

void ConsumptionScreen::fillLists() {
    fillProductLists();
    fillList(ComboBox3, ShopLists::guides(ctx_.db));
    const QStringList stores = storeNames();
    fillList(ComboBox4, stores);

    QStringList factors;
    int selected = 0;
    QSqlQuery q = ctx_.db.exec(
        QStringLiteral("SELECT ZhekouValue, ZhekouSelected FROM SL_Zhekou ORDER BY ZhekouOrder, ZhekouID"));
    while (q.next()) {
        if (q.value(1).toString().trimmed() == QLatin1String("1"))
            selected = int(factors.size());
        factors << Money::fromVariant(q.value(0)).toShortest();
    }
    fillList(ComboBox5, factors, selected);

    if (scanning_ && stores.isEmpty())
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
}

QStringList ConsumptionScreen::storeNames() {
    return ShopLists::stores(ctx_.db, scanning_ ? ctx_.state.MyDianMianID : QString());
}

void ConsumptionScreen::fillList(Field& list, const QStringList& items, int index) {
    list.items = items;
    list.itemIndex = items.isEmpty() ? -1 : std::clamp(index, 0, int(items.size()) - 1);
    list.text = list.itemIndex < 0 ? QString() : items.at(list.itemIndex);
}

void ConsumptionScreen::clearEntry() {
    for (Field* f : {&EditProName, &EditProPrice, &EditProSalePrice, &EditProJIfen, &EditOrderOther})
        f->clear();
    EditProShuliang.text = QStringLiteral("1");
}

void ConsumptionScreen::loadLines(int memberId) {
    lines_->load(kLinesSql, {memberId});
    ShowOrderGrid();
}

void ConsumptionScreen::ShowOrderGrid() {
    lines_->reload();
    lines_->fetchAll();
    Money total;
    Money points;
    for (int r = 0; r < lines_->rowCount(); ++r) {
        total += Money::fromVariant(lines_->value(r, QStringLiteral("总价格")));
        points += Money::fromVariant(lines_->value(r, QStringLiteral("总积分")));
    }
    DBGrid2.currentRow = lines_->rowCount() > 0 ? 0 : -1;
    LabelMoneyAll.text = total.toFixed2();
    JifenAll.text = points.toFixed2();
}

bool ConsumptionScreen::membersLinesPending(int memberId) {
    if (memberId == 0)
        return false;
    return ctx_.db.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE UserID = ?"), {memberId})
               .toInt() > 0;
}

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
    const auto refuse = [this](const QString& message) {
        ctx_.ui.showMessage(message);
        UserCard.clear();
        setFocus(UserCard);
    };
    switch (check.reason) {
    case CardAcceptance::Reason::Accepted:
        break;
    case CardAcceptance::Reason::Unknown:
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

void ConsumptionScreen::EditProPriceChange() {
    const QString price = EditProPrice.text.trimmed();
    if (price.isEmpty())
        return;
    const std::optional<Money> listPrice = SalePricing::parseTyped(price);
    if (!listPrice)
        return;                        // not a number yet (a lone full stop); adding the line says so
    Money factor = Money::fromYuan(1); // no discount list: no discount
    if (!ComboBox5.items.isEmpty() || !ComboBox5.text.trimmed().isEmpty()) {
        const std::optional<Money> f = SalePricing::parseTyped(ComboBox5.text.trimmed());
        if (!f)
            return;
        factor = *f;
    }
    EditProSalePrice.text =
        SalePricing::discountedPrice(*listPrice, factor, ctx_.state.priceDecimals()).toShortest();
    ProSalePriceOnChange();
}

void ConsumptionScreen::ProSalePriceOnChange() {
    const QString price = EditProSalePrice.text.trimmed();
    if (price.isEmpty())
        return;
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

void ConsumptionScreen::joinBuy() {
    const QString brand = brandField().text;
    const QString category = categoryField().text;
    const QString guide = ComboBox3.text;
    const QString store = ComboBox4.text;
    const QString name = EditProName.text;
    const QString price = EditProPrice.text;
    const QString salePrice = EditProSalePrice.text;
    const QString points = EditProJIfen.text;
    const QString quantity = EditProShuliang.text;
    const QString remark = EditOrderOther.text;
    const auto refuse = [this](const QString& message, Field& focus) {
        ctx_.ui.showMessage(message);
        setFocus(focus);
    };

    if (member.lbl_CardNo.text.trimmed().isEmpty())
        return refuse(QStringLiteral("请先刷卡！"), UserCard);
    if (brand.isEmpty())
        return refuse(scanning_ ? QStringLiteral("请先扫码！") : QStringLiteral("请选择品牌！"),
                      productEntryField());
    if (category.isEmpty())
        return refuse(QStringLiteral("请选择分类！"), categoryField());
    if (guide.isEmpty())
        return refuse(QStringLiteral("请选择导购！"), ComboBox3);
    if (store.isEmpty())
        return refuse(QStringLiteral("请选择店名！"), ComboBox4);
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
    const qint64 count = IsDigitsText(quantity) ? quantity.toLongLong(&isCount) : 0;
    if (!isCount || count > kMaxQuantity)
        return refuse(QStringLiteral("数量只能为正整数!"), EditProShuliang);

    // points are whole: those of one unit are truncated before the quantity applies
    const qint64 unitPoints = pointsValue->raw() / Money::kScale;
    const Money lineTotal = *saleValue * count;
    ctx_.db.exec(
        QStringLiteral("INSERT INTO S_Order (UserID, StoreID, BrandID, ProSortID, DaoGouID, AdminID, "
                       "ProName, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, ProSalePrice2, "
                       "ProJifen2, OrderOther) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {CurrentMemberID, NameIds::id(ctx_.db, NameIds::List::Store, store),
         NameIds::id(ctx_.db, NameIds::List::Brand, brand),
         NameIds::id(ctx_.db, NameIds::List::Category, category),
         NameIds::id(ctx_.db, NameIds::List::Guide, guide), ctx_.state.MyAdminID.toInt(), name,
         listValue->toVariant(), saleValue->toVariant(), count, unitPoints, lineTotal.toVariant(),
         unitPoints * count, remark});
    loadLines(CurrentMemberID);
    clearEntry();
    clearScannedProduct();
    setFocus(payButton());
}

void ConsumptionScreen::deleteItem() {
    const QString id = lines_->text(DBGrid2.currentRow, QStringLiteral("序号"));
    if (id.isEmpty())
        return;
    ctx_.db.exec(QStringLiteral("DELETE FROM S_Order WHERE OrderID = ? AND UserID = ?"),
                 {id.toInt(), CurrentMemberID});
    loadLines(CurrentMemberID);
}

void ConsumptionScreen::cancelBuy() {
    if (CurrentMemberID == 0)
        return;
    ctx_.db.exec(QStringLiteral("DELETE FROM S_Order WHERE UserID = ?"), {CurrentMemberID});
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
    order.storeName = ComboBox4.text;
    order.linesChanged = [this] { ShowOrderGrid(); };
    if (!payment->collect(order))
        return;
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

void ConsumptionScreen::SaleFormOnClose() {
    LabelMoneyAll.text = QStringLiteral("0");
    JifenAll.text = QStringLiteral("0");
    for (Field* f :
         {&EditProName, &EditProPrice, &EditProSalePrice, &EditProJIfen, &EditProShuliang, &EditOrderOther})
        f->clear();
    if (!member.lbl_CardNo.text.trimmed().isEmpty()) {
        // closing abandons the sale in progress
        ctx_.db.exec(QStringLiteral("DELETE FROM S_Order WHERE UserID = ?"), {CurrentMemberID});
        loadLines(CurrentMemberID);
    }
}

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

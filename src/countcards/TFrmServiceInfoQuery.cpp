#include "countcards/TFrmServiceInfoQuery.h"

#include "base/LikePattern.h"
#include "base/ShellTexts.h"
#include "db/Database.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/MemberPicker.h"

namespace {
QString memberColumnsTail() {
    return QStringLiteral(
               "User_Sex AS \"性别\", User_Num AS \"积分\", User_ChuZhi AS \"储值\", "
               "User_MoneyAll AS \"消费金额\", User_Brithday AS \"出生年月\", User_Tel AS \"固定电话\", "
               "User_Mobi AS \"手机\", User_Address AS \"家庭地址\", User_Work AS \"职业\", "
               "User_LikeColor AS \"%1\", User_Wenhua AS \"学历\", User_Date AS \"录入日期\", "
               "User_Other AS \"备注\" FROM User_Info ")
        .arg(ShellTexts::MemberFieldCaption1);
}

const QString kCards = QStringLiteral(
    "SELECT FID AS \"序号\", User_Name AS \"姓名\", User_Card AS \"卡号\", FServiceName AS \"计次项目\", "
    "FEnabledCount AS \"可用次数\", FCount AS \"总次数\", FMemo AS \"备注\", FServiceID AS \"项目序号\" "
    "FROM AddCardCountView WHERE FUserID = ? ORDER BY FID");

const QString kTopUps = QStringLiteral(
    "SELECT FID AS \"序号\", User_Name AS \"姓名\", User_Card AS \"卡号\", FServiceName AS \"计次项目\", "
    "FDate AS \"充次日期\", FCount AS \"充次次数\", FBeforeCount AS \"充次前次数\", FAfterCount AS "
    "\"充次后次数\", "
    "DaoGouName AS \"销售员\", StoreName AS \"门店\", Admin_Name AS \"操作员\", FPayMoney AS \"充次金额\", "
    "FScore AS \"积分\", FMemo AS \"备注\" FROM AddCardCountHistoryView WHERE ");

const QString kConsumptions = QStringLiteral(
    "SELECT FID AS \"序号\", User_Name AS \"姓名\", User_Card AS \"卡号\", FServiceName AS \"计次项目\", "
    "FCount AS \"消费次数\", DaoGouName AS \"销售员\", StoreName AS \"门店\", FDate AS \"消费日期\", "
    "Admin_Name AS \"操作员\", FMemo AS \"备注\" FROM CardCountSaleDView WHERE ");
} // namespace

TFrmServiceInfoQuery::TFrmServiceInfoQuery(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmServiceInfoQuery"), ctx.ui), ctx_(ctx),
      members_(new SqlGridModel(ctx.db, this)), cards_(new SqlGridModel(ctx.db, this)),
      history_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次信息查询");
    DisplayCardSale.checked = true;
    btnManual.visible = false;
    btnQuery.visible = false;
    DBGrid1.model = members_;
    DBGrid2.model = cards_;
    DBGrid3.model = history_;
    DBGrid2.hiddenColumns = {7}; // the item's id, for the double-click
    on(btnResult, Event::Click, [this] { btnResultClick(); });
    on(edt_UserCard, Event::Enter, [this] { btnResultClick(); });
    on(edt_UserName, Event::Enter, [this] { btnResultClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnManual, Event::Click, [this] { btnManualClick(); });
    on(btnQuery, Event::Click, [] {}); // the picker's hand-back: nothing to do here
    on(DisplayCardSale, Event::Click, [this] { DisplayAddCardCount.checked = !DisplayCardSale.checked; });
    on(DisplayAddCardCount, Event::Click, [this] { DisplayCardSale.checked = !DisplayAddCardCount.checked; });
    on(QStringLiteral("DBGrid1"), Event::RowChange, [this] { DBGrid1CellClick(); });
    on(QStringLiteral("DBGrid2"), Event::DoubleClick, [this] { DBGrid2DblClick(); });
}

void TFrmServiceInfoQuery::onShow() {
    showMembers(QStringLiteral("User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"客户名称\", "),
                QStringLiteral("User_ID = ?"), -1);
    cards_->load(kCards, {-1});
    history_->load(kTopUps + QStringLiteral("FID = ?"), {-1});
    edt_UserCard.clear();
    edt_UserName.clear();
    setFocus(edt_UserCard);
}

void TFrmServiceInfoQuery::showMembers(const QString& columnsHead, const QString& condition,
                                       const QVariant& value) {
    members_->load(QStringLiteral("SELECT ") + columnsHead + memberColumnsTail() + QStringLiteral("WHERE ") +
                       condition + QStringLiteral(" ORDER BY User_ID"),
                   {value});
    DBGrid1.currentRow = members_->rowCount() > 0 ? 0 : -1;
}

void TFrmServiceInfoQuery::showHistory(const QString& column, int id) {
    const QString head = DisplayAddCardCount.checked ? kTopUps : kConsumptions;
    history_->load(head + column + QStringLiteral(" = ? ORDER BY FID"), {id});
    DBGrid3.currentRow = -1;
}

void TFrmServiceInfoQuery::showMember(int memberId) {
    cards_->load(kCards, {memberId});
    DBGrid2.currentRow = cards_->rowCount() > 0 ? 0 : -1;
    showHistory(QStringLiteral("FUserID"), memberId);
}

void TFrmServiceInfoQuery::btnResultClick() {
    const QString card = edt_UserCard.text.trimmed();
    const QString name = edt_UserName.text.trimmed();
    edt_UserCard.clear();
    edt_UserName.clear();
    if (card.isEmpty() && name.isEmpty())
        return;
    const bool byCard = !card.isEmpty();
    const QString condition =
        byCard ? QStringLiteral("User_Card = ?") : QStringLiteral("User_Name LIKE ? ESCAPE '\\'");
    const QVariant value = byCard ? QVariant(card) : QVariant(LikePattern::contains(name));
    const QVariant first = ctx_.db.scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE ") + condition +
                                              QStringLiteral(" ORDER BY User_ID"),
                                          {value});
    if (!first.isValid()) {
        ctx_.ui.showMessage(QStringLiteral("没有找到该用户!"));
        showMembers(QStringLiteral("User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"名称\", "),
                    QStringLiteral("User_ID = ?"), -1);
        cards_->load(kCards, {-1});
        showHistory(QStringLiteral("FID"), -1);
        setFocus(edt_UserCard, true);
        return;
    }
    // in consumption mode the card number leads
    const QString head =
        DisplayCardSale.checked
            ? QStringLiteral("User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"名称\", ")
            : QStringLiteral("User_ID AS \"序号\", User_Name AS \"名称\", User_Card AS \"卡号\", ");
    showMembers(head, condition, value);
    showMember(first.toInt());
}

void TFrmServiceInfoQuery::DBGrid1CellClick() {
    if (members_->rowCount() == 0 || DBGrid1.currentRow < 0)
        return;
    showMember(members_->value(DBGrid1.currentRow, QStringLiteral("序号")).toInt());
}

void TFrmServiceInfoQuery::DBGrid2DblClick() {
    if (cards_->rowCount() == 0)
        return;
    const int row = DBGrid2.currentRow >= 0 ? DBGrid2.currentRow : 0;
    // a hidden item lists nothing
    const int serviceId =
        ctx_.db
            .scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FID = ? AND FShowed = 1"),
                    {cards_->value(row, QStringLiteral("项目序号"))})
            .toInt();
    showHistory(QStringLiteral("FServiceID"), serviceId);
}

void TFrmServiceInfoQuery::btnManualClick() {
    // the (hidden) manual search: the card chosen lands in the card box, and the hidden search
    // button it would press does nothing
    auto* picker = ctx_.screens.as<MemberPicker>(QLatin1String(MemberPicker::ScreenName));
    if (!picker)
        return;
    if (const std::optional<QString> card = picker->pickMemberCard())
        edt_UserCard.text = *card;
}

void TFrmServiceInfoQuery::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

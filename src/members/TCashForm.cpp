#include "members/TCashForm.h"

#include "base/TextRules.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/ExportToSpreadsheet.h"

#include <QSqlQuery>

namespace {
const QString GridColumns = QStringLiteral(
    "SELECT CashID AS \"序号\", UserCard AS \"卡号\", UserName AS \"姓名\", CashProName AS \"产品名\", "
    "CashProPrice AS \"价值\", CashNum AS \"兑分\", CashAddMoney AS \"加现金\", CashNumOld AS \"兑前积分\", "
    "CashNumNew AS \"兑后积分\", CashAdmin AS \"操作员\", CashDate AS \"时间\", CashOther AS \"备注\" "
    "FROM User_Cash");
} // namespace

TCashForm::TCashForm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TCashForm"), ctx.ui), ctx_(ctx),
      gridModel_(std::make_unique<SqlGridModel>(ctx.db)) {
    caption = QStringLiteral("兑分");
    DBGrid1.model = gridModel_.get();
    Edit1.maxLength = 18;
    Edit2.maxLength = 100;
    Edit3.maxLength = 9;
    Edit4.maxLength = 9;
    Edit5.maxLength = 9;
    Edit6.maxLength = 150;
    for (Field* f : member.values())
        f->readOnly = true;

    on(Edit1, Event::Enter, [this] { BtnMemberClick(); });
    on(BtnMember, Event::Click, [this] { BtnMemberClick(); });
    on(Edit2, Event::Enter, [this] { BtnOkClick(); });
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TCashForm::~TCashForm() = default;

QList<Field*> TCashForm::entryFields() {
    return {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
}

void TCashForm::clearDisplay() {
    member.clear();
    memberId_.clear();
}

void TCashForm::enableEntry(bool on) {
    for (Field* f : entryFields())
        f->enabled = on;
}

void TCashForm::loadGrid() {
    if (memberId_.isValid())
        gridModel_->load(GridColumns + QStringLiteral(" WHERE UserID = ? ORDER BY CashID DESC"), {memberId_});
    else
        gridModel_->load(GridColumns + QStringLiteral(" ORDER BY CashID DESC"));
}

void TCashForm::SashFormOnshow() {
    clearDisplay();
    enableEntry(false);
    for (Field* f : entryFields())
        f->clear();
    member.setCaptions(QStringLiteral("："));
    loadGrid();
}

void TCashForm::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TCashForm::BtnMemberClick() {
    const QString card = CleanText(Edit1.text);
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请输入卡号!"));
        setFocus(Edit1);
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
        setFocus(Edit1);
        return;
    }
    const Member& m = *check.member;
    if (ctx_.state.CashSeting >= m.points) {
        ctx_.ui.showMessage(QStringLiteral("积分不够%1分，不能兑分！").arg(ctx_.state.CashSeting));
        dropMember();
        return;
    }
    enableEntry(true);
    setFocus(Edit2);
    memberId_ = m.id;
    member.show(m);
    Edit1.clear();
    loadGrid();
}

std::nullopt_t TCashForm::refuse(const QString& message, const Field& focus) {
    ctx_.ui.showMessage(message);
    setFocus(focus);
    return std::nullopt;
}

std::optional<TCashForm::Entry> TCashForm::checkEntry() {
    Entry e;
    e.item = CleanText(Edit2.text);
    const QString value = CleanText(Edit3.text);
    const QString points = CleanText(Edit4.text);
    e.cash = CleanText(Edit5.text);
    e.remark = CleanText(Edit6.text);

    if (e.item.isEmpty())
        return refuse(QStringLiteral("物品不能为空！"), Edit2);
    if (value.isEmpty())
        return refuse(QStringLiteral("价值不能为空！"), Edit3);
    // "1.2." passes the character test but is no number
    const std::optional<Money> v = IsNumericText(value) ? Money::parse(value) : std::nullopt;
    if (!v)
        return refuse(QStringLiteral("价值只能输入数字！"), Edit3);
    e.value = *v;
    if (points.isEmpty())
        return refuse(QStringLiteral("所兑积分不能为空！"), Edit4);
    if (!IsDigitsText(points))
        return refuse(QStringLiteral("所兑积分必须是整数！"), Edit4);
    bool ok = false;
    e.points = points.toLongLong(&ok);
    if (ok && e.points <= 0)
        return refuse(QStringLiteral("所兑积分必须是大于0的正整数！"), Edit4);
    if (!ok || e.points > member.lbl_JiFen.text.trimmed().toLongLong())
        return refuse(QStringLiteral("所兑积分不能大于当前积分！"), Edit4);
    if (Money::fromYuan(e.points) > e.value)
        return refuse(QStringLiteral("所兑积分不能大于价值！"), Edit4);
    return e;
}

void TCashForm::Edit5Enter() {
    if (const auto e = checkEntry())
        Edit5.text = (e->value - Money::fromYuan(e->points)).toShortest();
}

void TCashForm::BtnOkClick() {
    if (member.lbl_CardNo.text.trimmed().isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请先刷卡！"));
        return;
    }
    const auto e = checkEntry();
    if (!e)
        return;
    if (e->cash.isEmpty()) {
        refuse(QStringLiteral("加现金不能为空！"), Edit5);
        return;
    }
    const std::optional<Money> cash = IsNumericText(e->cash) ? Money::parse(e->cash) : std::nullopt;
    if (!cash) {
        refuse(QStringLiteral("加现金必须是数字！"), Edit5);
        return;
    }
    if (*cash < Money()) {
        refuse(QStringLiteral("加现金不能是负数！"), Edit5);
        return;
    }
    if (*cash != e->value - Money::fromYuan(e->points)) {
        ctx_.ui.showMessage(QStringLiteral("加现金数值不对，请点击加现金输入框，程序自动运算！"));
        return;
    }

    qint64 left = 0;
    switch (writeRedemption(*e, *cash, &left)) {
    case Outcome::NoMember:
        ctx_.ui.showMessage(QStringLiteral("没有查到此用户!"));
        clearDisplay();
        enableEntry(false);
        setFocus(Edit1);
        return;
    case Outcome::NotEnough:
        member.lbl_JiFen.text = QString::number(left);
        refuse(QStringLiteral("所兑积分不能大于当前积分！"), Edit4);
        return;
    case Outcome::Done:
        break;
    }
    member.lbl_JiFen.text = QString::number(left);
    if (left <= 0)
        enableEntry(false);
    ctx_.ui.showMessage(QStringLiteral("兑分成功！"));
    for (Field* f : entryFields())
        f->clear();
    if (left > 0)
        setFocus(Edit2);
    loadGrid();
}

// One transaction: the member's points as stored now are read and locked, checked, the redemption
// row written and the points lowered, all or nothing. No message is shown while it is open.
TCashForm::Outcome TCashForm::writeRedemption(const Entry& e, Money cash, qint64* pointsLeft) {
    Database& db = ctx_.db;
    Transaction tx(db);
    // SQLite's write transaction already excludes the other tills; the server locks the member row
    const QString lock = db.isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?") + lock, {memberId_});
    if (!stored.isValid())
        return Outcome::NoMember;
    const qint64 before = stored.toLongLong();
    *pointsLeft = before;
    if (e.points > before)
        return Outcome::NotEnough;
    db.exec(QStringLiteral(
                "INSERT INTO User_Cash (UserID, UserCard, UserName, CashProName, CashProPrice, CashNum, "
                "CashAddMoney, CashNumOld, CashNumNew, CashAdmin, CashOther) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {memberId_, member.lbl_CardNo.text.trimmed(), member.lbl_Name.text.trimmed(), e.item,
             e.value.toVariant(), e.points, cash.toVariant(), before, before - e.points,
             ctx_.state.MyAdminName, e.remark});
    db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num - ? WHERE User_ID = ?"),
            {e.points, memberId_});
    tx.commit();
    *pointsLeft = before - e.points;
    return Outcome::Done;
}

void TCashForm::btnExcelClick() {
    ExportToSpreadsheet(ctx_, DBGrid1);
}

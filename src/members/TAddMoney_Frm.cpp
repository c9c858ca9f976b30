#include "members/TAddMoney_Frm.h"

#include "base/DateText.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/KeyFilter.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/CardAcceptance.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {
const QString BillColumns = QStringLiteral(
    "SELECT FBillNo AS \"单据号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FAddMoney AS \"充值金额\", "
    "FBeforeMoney AS \"充值前金额\", FAfterMoney AS \"充值后金额\", FDate AS \"充值日期\", "
    "StoreName AS \"门店\", FMaker AS \"操作人\" FROM AddMoneyView ");
const QString NewestFirst = QStringLiteral(" ORDER BY FDate DESC, FID DESC");

bool isAmountChar(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.');
}
} // namespace

TAddMoney_Frm::TAddMoney_Frm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TAddMoney_Frm"), ctx.ui), ctx_(ctx),
      gridModel_(std::make_unique<SqlGridModel>(ctx.db)) {
    caption = QStringLiteral("充值单");
    DBGrid1.model = gridModel_.get();
    edt_AddMoney.maxLength = 9;
    edt_AddMoney.acceptKey = KeyFilter::signedMoney(edt_AddMoney);
    for (Field* f : member.values())
        f->readOnly = true;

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
    lbl_BillNo.text = BillCounter::padded(QDate::currentDate(), BillCounter::peek(ctx_.db, Series));
}

void TAddMoney_Frm::loadStores() {
    const QStringList names = ShopLists::stores(ctx_.db, ctx_.state.MyDianMianID);
    if (names.isEmpty())
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
    cbStore.items = names;
    cbStore.itemIndex = names.isEmpty() ? -1 : 0;
}

void TAddMoney_Frm::loadAllBills() {
    gridModel_->load(BillColumns + NewestFirst);
}

void TAddMoney_Frm::resetScreen() {
    member.clear();
    loadAllBills();
    edt_CardNo.clear();
    edt_AddMoney.clear();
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
    member.show(*check.member);
    gridModel_->load(BillColumns + QStringLiteral("WHERE User_Card = ?") + NewestFirst, {card});
    edt_AddMoney.clear();
    setFocus(edt_AddMoney);
}

void TAddMoney_Frm::edt_AddMoneyChange() {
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
    if (edt_AddMoney.text.size() > 9) {
        ctx_.ui.showMessage(QStringLiteral("充值金额长度不能超过9位!"));
        setFocus(edt_AddMoney, true);
    }
}

void TAddMoney_Frm::refuseAmount(const QString& message) {
    ctx_.ui.showMessage(message);
    setFocus(edt_AddMoney, true);
}

void TAddMoney_Frm::BtnOkClick() {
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
    if (*amount < Money() &&
        !ctx_.ui.askOkCancel(QStringLiteral("Vantrel会员软件"),
                             QStringLiteral("充值金额为负数, 此操作相当于提现, 是否继续操作?")))
        return;

    QString billNo;
    switch (writeRecharge(edt_CardNo.text.trimmed(), cbStore.items.at(cbStore.itemIndex), *amount, &billNo)) {
    case Outcome::NoMember:
        ctx_.ui.showMessage(QStringLiteral("录入的卡号不正确或不存在，请重新录入!"));
        resetScreen();
        return;
    case Outcome::NoStore:
        ctx_.ui.showMessage(QStringLiteral("请指定门店!"));
        loadStores();
        return;
    case Outcome::NotCovered:
        return refuseAmount(QStringLiteral("提现金额不能大于储值金额!"));
    case Outcome::Done:
        break;
    }
    lbl_BillNo.text = billNo;
    gridModel_->reload();
    ctx_.ui.showMessage(QStringLiteral("充值成功!"));
    showBillNo();
    resetScreen();
}

// One transaction: the balance is read and locked, the bill number taken, the bill written and the
// balance changed, all or nothing. No message is shown while it is open.
TAddMoney_Frm::Outcome TAddMoney_Frm::writeRecharge(const QString& card, const QString& storeName,
                                                    Money amount, QString* billNo) {
    Database& db = ctx_.db;
    Transaction tx(db);
    // SQLite's write transaction already excludes the other tills; the server locks the member row
    const QString lock = db.isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT User_ID, User_ChuZhi FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 2") +
            lock,
        {card});
    QVariant memberId;
    Money before;
    int rows = 0;
    while (q.next()) {
        if (++rows == 1) {
            memberId = q.value(0);
            before = Money::fromVariant(q.value(1));
        }
    }
    if (rows != 1)
        return Outcome::NoMember;
    member.lbl_ChuZhiJinE.text = before.toShortest();
    const qint64 storeId = NameIds::id(db, NameIds::List::Store, storeName);
    if (storeId == 0)
        return Outcome::NoStore;
    const Money after = before + amount;
    if (amount < Money() && after < Money())
        return Outcome::NotCovered;

    const QDateTime now = QDateTime::currentDateTime();
    *billNo = BillCounter::padded(now.date(), BillCounter::take(db, Series));
    db.exec(QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                           "FAfterMoney, FDate, FMaker, FAdminID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {*billNo, memberId, storeId, amount.toVariant(), before.toVariant(), after.toVariant(),
             DateText::format(now), ctx_.state.MyAdminName.trimmed(), ctx_.state.MyAdminID.toInt()});
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4) WHERE User_ID = ?"),
            {amount.toVariant(), memberId});
    tx.commit();
    return Outcome::Done;
}

void TAddMoney_Frm::BtnCancelClick() {
    edt_CardNo.clear();
    edt_CardNo.enabled = true;
    edt_AddMoney.clear();
    resetScreen();
    ctx_.ui.closeScreen(*this);
}

void TAddMoney_Frm::btnExcelClick() {
    ExportToSpreadsheet(ctx_, DBGrid1);
}

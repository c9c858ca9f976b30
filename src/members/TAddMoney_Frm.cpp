#include "members/TAddMoney_Frm.h"

#include "base/DateText.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"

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

QString cellText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString momentText(const QVariant& v) {
    const QDateTime d = DateText::parse(v);
    return d.isValid() ? DateText::format(d) : cellText(v);
}
} // namespace

TAddMoney_Frm::TAddMoney_Frm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TAddMoney_Frm"), ctx.ui), ctx_(ctx),
      gridModel_(std::make_unique<SqlGridModel>(ctx.db)) {
    caption = QStringLiteral("充值单");
    DBGrid1.model = gridModel_.get();
    edt_AddMoney.maxLength = 9;
    edt_AddMoney.acceptKey = [this](QChar c) {
        if (c == QLatin1Char('.'))
            return !edt_AddMoney.text.contains(QLatin1Char('.'));
        return isAmountChar(c);
    };
    for (Field* f : memberArea())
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

QList<Field*> TAddMoney_Frm::memberArea() {
    return {&edt_Card,         &edt_UserName, &edt_Gender, &edt_Birthday, &edt_Score,   &edt_CardMoney,
            &edt_ConsumeMoney, &edt_xueli,    &edt_tel,    &edt_mobi,     &edt_address, &edt_memo};
}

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
    const QString store = ctx_.state.MyDianMianID.trimmed();
    QSqlQuery q = store.isEmpty() || store == QLatin1String("0")
                      ? ctx_.db.exec(QStringLiteral("SELECT StoreName FROM SL_Store WHERE StoreShow = '1' "
                                                    "ORDER BY StoreID"))
                      : ctx_.db.exec(QStringLiteral("SELECT StoreName FROM SL_Store WHERE StoreShow = '1' "
                                                    "AND StoreID = ? ORDER BY StoreID"),
                                     {store.toLongLong()});
    QStringList names;
    while (q.next())
        names << q.value(0).toString().trimmed();
    if (names.isEmpty())
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
    cbStore.items = names;
    cbStore.itemIndex = names.isEmpty() ? -1 : 0;
    cbStore.text = names.isEmpty() ? QString() : names.first();
}

void TAddMoney_Frm::loadAllBills() {
    gridModel_->load(BillColumns + NewestFirst);
}

void TAddMoney_Frm::resetScreen() {
    for (Field* f : memberArea())
        f->clear();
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
    QSqlQuery q = ctx_.db.exec(
        QStringLiteral("SELECT User_Card, User_Name, User_Sex, User_InputDate, User_Num, User_ChuZhi, "
                       "User_MoneyAll, User_WenHua, User_Tel, User_Mobi, User_Address, User_Other "
                       "FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 2"),
        {card});
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 12; ++i)
            row << q.value(i);
        rows << row;
    }
    if (rows.size() != 1) {
        ctx_.ui.showMessage(QStringLiteral("录入的卡号不正确或不存在，请重新录入!"));
        edt_CardNo.clear();
        setFocus(edt_CardNo);
        edt_AddMoney.enabled = false;
        BtnOk.enabled = false;
        BtnCancel.enabled = false;
        return;
    }
    const QVariantList& m = rows.first();
    edt_CardNo.enabled = false; // the card stays locked until the recharge is done or cancelled
    edt_AddMoney.enabled = true;
    BtnOk.enabled = true;
    BtnCancel.enabled = true;
    edt_Card.text = cellText(m[0]);
    edt_UserName.text = cellText(m[1]);
    edt_Gender.text = cellText(m[2]);
    edt_Birthday.text = momentText(m[3]);
    edt_Score.text = QString::number(m[4].toLongLong());
    edt_CardMoney.text = Money::fromVariant(m[5]).toShortest();
    edt_ConsumeMoney.text = Money::fromVariant(m[6]).toShortest();
    edt_xueli.text = cellText(m[7]);
    edt_tel.text = cellText(m[8]);
    edt_mobi.text = cellText(m[9]);
    edt_address.text = cellText(m[10]);
    edt_memo.text = cellText(m[11]);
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
    if (edt_Card.text.trimmed().isEmpty()) {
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
    edt_CardMoney.text = before.toShortest();
    const QVariant storeId =
        db.scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE trim(StoreName) = ? ORDER BY StoreID"),
                  {storeName});
    if (!storeId.isValid())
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

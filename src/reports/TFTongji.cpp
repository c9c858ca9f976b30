#include "reports/TFTongji.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>

namespace {
const QString kAll = QStringLiteral("全部");

// Money is summed as whole ten-thousandths of a yuan, so that both engines add exactly.
#define RAW(x) "CAST(round(" x " * 10000) AS BIGINT)"
// A line is a return when its quantity or its amount is negative; its quantity then counts negative.
#define RETURNED "(d.ProShuliang < 0 OR d.ProSalePrice * d.ProShuliang < 0)"
#define SIGNED_QUANTITY "(CASE WHEN " RETURNED " THEN -abs(d.ProShuliang) ELSE abs(d.ProShuliang) END)"

const QString kLineFigures = QStringLiteral("SELECT sum(abs(" RAW(
    "d.ProSalePrice") " * d.ProShuliang)), sum(" SIGNED_QUANTITY "), "
                      "sum(CASE WHEN " RETURNED " THEN abs(" RAW(
                          "d.ProSalePrice") " * d.ProShuliang) END) "
                                            "FROM S_Sale s INNER JOIN S_SaleDetail d ON d.SaleID = s.SaleID");

const QString kSaleFigures = QStringLiteral(
    "SELECT sum(" RAW("s.FCashAll") "), sum(" RAW("s.FCardAll") "), sum(s.JiFenAll) FROM S_Sale s");

const QString kBalance = QStringLiteral("SELECT sum(" RAW("User_ChuZhi") ") FROM User_Info");

const QString kRechargeTotal = QStringLiteral("SELECT sum(" RAW("t.FAddMoney") ") FROM TblAddMoney t");

const QString kSaleList = QStringLiteral(
    "SELECT s.SaleID AS \"序号\", u.User_Card AS \"卡号\", u.User_Name AS \"姓名\", st.StoreName AS "
    "\"门店\", "
    "a.Admin_Name AS \"操作员\", s.PriceAll AS \"总金额\", s.JiFenAll AS \"总积分\", s.SaleDate AS "
    "\"销售日期\", "
    "s.SaleInputDate AS \"销售录入日期\", s.FCashAll AS \"总现金\", s.FCardAll AS \"总储值\" "
    "FROM S_Sale s LEFT JOIN User_Info u ON s.UserID = u.User_ID "
    "LEFT JOIN SL_Store st ON s.StoreID = st.StoreID LEFT JOIN admin a ON s.AdminID = a.Admin_ID");
const QString kSaleOrder = QStringLiteral(" ORDER BY s.SaleDate DESC, s.SaleID DESC");

const QString kLineList = QStringLiteral(
    "SELECT d.SaleDetailID AS \"序号\", u.User_Card AS \"卡号\", u.User_Name AS \"姓名\", d.ProName AS "
    "\"产品名\", "
    "abs(d.ProSalePrice) AS \"销售价\", " SIGNED_QUANTITY " AS \"数量\", "
    "round(abs(d.ProSalePrice) * " SIGNED_QUANTITY ", 4) AS \"金额\", "
    "abs(d.ProJifen) * " SIGNED_QUANTITY " AS \"积分\", s.SaleDate AS \"时间\", p.ProSortName AS \"分类\", "
    "st.StoreName AS \"门店\", g.DaoGouName AS \"销售员\", a.Admin_Name AS \"操作员\" "
    "FROM S_Sale s INNER JOIN S_SaleDetail d ON d.SaleID = s.SaleID "
    "LEFT JOIN User_Info u ON d.UserID = u.User_ID LEFT JOIN SL_ProSort p ON d.ProSortID = p.ProSortID "
    "LEFT JOIN SL_Store st ON s.StoreID = st.StoreID LEFT JOIN SL_DaoGou g ON d.DaoGouID = g.DaoGouID "
    "LEFT JOIN admin a ON s.AdminID = a.Admin_ID");

const QString kRechargeList = QStringLiteral(
    "SELECT t.FBillNo AS \"单据号\", u.User_Card AS \"卡号\", u.User_Name AS \"姓名\", t.FAddMoney AS "
    "\"充值金额\", "
    "t.FBeforeMoney AS \"充值前金额\", t.FAfterMoney AS \"充值后金额\", t.FDate AS \"充值日期\", "
    "st.StoreName AS \"门店\", t.FMaker AS \"操作人\" "
    "FROM TblAddMoney t LEFT JOIN User_Info u ON t.UserID = u.User_ID "
    "LEFT JOIN SL_Store st ON t.FStoreID = st.StoreID");
const QString kRechargeOrder = QStringLiteral(" ORDER BY t.FDate DESC, t.FID DESC");

#undef SIGNED_QUANTITY
#undef RETURNED
#undef RAW

void fillWithAll(Field& list, const QStringList& names) {
    list.items = QStringList{kAll} + names;
    list.itemIndex = 0;
}

QString selected(const Field& list) {
    return list.itemIndex >= 0 && list.itemIndex < list.items.size() ? list.items.at(list.itemIndex).trimmed()
                                                                     : QString();
}

// A filter takes part unless its list is on "全部" (the first entry).
bool filters(const Field& list) {
    return list.itemIndex > 0;
}

// An amount with exactly this many decimals (0 to 4), rounded half away from zero.
QString fixedText(Money m, int decimals) {
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t scale = 1;
    for (int i = decimals; i < 4; ++i)
        scale *= 10;
    const std::int64_t raw = m.raw();
    const std::int64_t magnitude = (std::llabs(raw) + scale / 2) / scale; // in units of the last decimal
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString text = QString::number(magnitude / unit);
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
    return raw < 0 && magnitude != 0 ? QLatin1Char('-') + text : text;
}

QString count(const QVariant& sum) {
    return sum.isNull() ? QStringLiteral("0") : Money::fromVariant(sum).toShortest();
}
} // namespace

TFTongji::TFTongji(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFTongji"), ctx.ui), ctx_(ctx), list_(new SqlGridModel(ctx.db, this)),
      lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("销售统计");
    DBGrid1.model = list_;
    DBGrid2.model = lines_;
    cbSalePerson.visible = false;
    rbSaleQuery.checked = true;
    btnExcel.text = QStringLiteral("导出Excel");
    btnExportDetail.text = QStringLiteral("导出明细");
    for (Field* f : {&Label5, &lbl_TotalCash, &lbl_TotalSaleCard, &lbl_TotalAddCardMoney,
                     &lbl_TotalEnabledMoney, &lbl_TotalReturnMoney, &lbl_TotalSaleJiFenAll, &Label10})
        f->readOnly = true;

    on(BitBtn1, Event::Click, [this] { BitBtn1Click(); });
    on(BitBtn2, Event::Click, [this] { BitBtn2Click(); });
    on(rbSaleQuery, Event::Click, [this] { rbSaleQueryClick(); });
    on(rbAddQuery, Event::Click, [this] { rbAddQueryClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
    on(btnExportDetail, Event::Click, [this] { btnExportDetailClick(); });
}

void TFTongji::resetTotals() {
    Label5.text = QStringLiteral("0.00");
    for (Field* f : {&lbl_TotalCash, &lbl_TotalSaleCard, &lbl_TotalAddCardMoney, &lbl_TotalEnabledMoney,
                     &lbl_TotalReturnMoney, &lbl_TotalSaleJiFenAll, &Label10})
        f->text = QStringLiteral("0");
}

void TFTongji::FormShow() {
    resetTotals();
    const QString today = DateText::formatDate(QDate::currentDate());
    DateTimePicker1.text = today;
    DateTimePicker2.text = today;
    Database& db = ctx_.db;
    fillWithAll(cbStore, ShopLists::allStores(db));
    fillWithAll(cbAdmin, ShopLists::allOperators(db));
    fillWithAll(cbSalePerson, ShopLists::allGuides(db));
    rbSaleQuery.checked = true;
    rbAddQuery.checked = false;
    BitBtn1Click();
}

void TFTongji::rbSaleQueryClick() {
    rbSaleQuery.checked = true;
    rbAddQuery.checked = false;
    btnExcel.text = QStringLiteral("导出销售记录");
    btnExportDetail.visible = true;
    btnExportDetail.text = QStringLiteral("导出明细记录");
}

void TFTongji::rbAddQueryClick() {
    rbAddQuery.checked = true;
    rbSaleQuery.checked = false;
    btnExportDetail.visible = false;
    btnExcel.text = QStringLiteral("导出充值记录");
}

TFTongji::Period TFTongji::period(const QString& dateColumn, const QString& storeColumn,
                                  const QString& guideColumn, const QString& adminColumn) const {
    const QDate first = QDate::fromString(DateTimePicker1.text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(DateTimePicker2.text.left(10), QStringLiteral("yyyy-MM-dd"));
    // whole days: from the first day's start up to the start of the day after the last (a
    // second date before the first gives an empty range); a date that cannot be read, none
    QDateTime from = first.startOfDay();
    QDateTime to = last.addDays(1).startOfDay();
    if (!first.isValid() || !last.isValid())
        from = to = QDate(2000, 1, 1).startOfDay();
    Period p;
    p.where = QStringLiteral(" WHERE %1 >= ? AND %1 < ?").arg(dateColumn);
    p.values = {DateText::format(from), DateText::format(to)};
    const struct {
        const Field& list;
        const QString& column;
        int id;
    } conditions[] = {{cbStore, storeColumn, storeId_},
                      {cbSalePerson, guideColumn, guideId_},
                      {cbAdmin, adminColumn, adminId_}};
    for (const auto& c : conditions) {
        if (c.column.isEmpty() || !filters(c.list))
            continue;
        p.where += QStringLiteral(" AND %1 = ?").arg(c.column);
        p.values << c.id;
    }
    return p;
}

QString TFTongji::money(const QVariant& rawSum) const {
    if (rawSum.isNull())
        return QStringLiteral("0");
    return fixedText(Money::fromRaw(rawSum.toLongLong()), ctx_.state.priceDecimals());
}

void TFTongji::showBalance() {
    const QVariant balance = ctx_.db.scalar(kBalance);
    lbl_TotalEnabledMoney.text = balance.isValid() ? money(balance) : QStringLiteral("0");
}

void TFTongji::BitBtn1Click() {
    Database& db = ctx_.db;
    // the first id of each chosen name (0 when none matches, as for "全部")
    storeId_ = NameIds::id(db, NameIds::List::Store, selected(cbStore));
    guideId_ = NameIds::id(db, NameIds::List::Guide, selected(cbSalePerson));
    adminId_ = NameIds::id(db, NameIds::List::Operator, selected(cbAdmin));
    if (rbAddQuery.checked)
        computeRecharges();
    else
        computeSales();
}

void TFTongji::computeSales() {
    Database& db = ctx_.db;
    DBGrid2.visible = true;
    const QString none;
    const Period lines = period(QStringLiteral("s.SaleDate"), QStringLiteral("s.StoreID"),
                                QStringLiteral("d.DaoGouID"), QStringLiteral("s.AdminID"));
    const Period sales =
        period(QStringLiteral("s.SaleDate"), QStringLiteral("s.StoreID"), none, QStringLiteral("s.AdminID"));

    QSqlQuery q = db.exec(kLineFigures + lines.where, lines.values);
    if (q.next()) {
        Label5.text = money(q.value(0));
        Label10.text = count(q.value(1));
        lbl_TotalReturnMoney.text = money(q.value(2));
    }
    q = db.exec(kSaleFigures + sales.where, sales.values);
    if (q.next()) {
        lbl_TotalCash.text = money(q.value(0));
        lbl_TotalSaleCard.text = money(q.value(1));
        lbl_TotalSaleJiFenAll.text = count(q.value(2));
    }
    lbl_TotalAddCardMoney.text = QStringLiteral("0.00");
    showBalance();

    list_->load(kSaleList + sales.where + kSaleOrder, sales.values);
    lines_->load(kLineList + lines.where + kSaleOrder, lines.values);
    DBGrid1.currentRow = -1;
    DBGrid2.currentRow = -1;
}

void TFTongji::computeRecharges() {
    Database& db = ctx_.db;
    DBGrid2.visible = false;
    for (Field* f : {&Label5, &lbl_TotalCash, &lbl_TotalSaleCard, &lbl_TotalReturnMoney})
        f->text = QStringLiteral("0.00");
    lbl_TotalSaleJiFenAll.text = QStringLiteral("0");
    Label10.text = QStringLiteral("0");
    const Period p = period(QStringLiteral("t.FDate"), QStringLiteral("t.FStoreID"), QString(),
                            QStringLiteral("t.FAdminID"));
    const QVariant total = db.scalar(kRechargeTotal + p.where, p.values);
    lbl_TotalAddCardMoney.text = total.isValid() ? money(total) : QStringLiteral("0");
    showBalance();
    list_->load(kRechargeList + p.where + kRechargeOrder, p.values);
    DBGrid1.currentRow = -1;
}

void TFTongji::BitBtn2Click() {
    ctx_.ui.closeScreen(*this);
}

void TFTongji::btnExcelClick() {
    ExportToSpreadsheet(ctx_, DBGrid1);
}

void TFTongji::btnExportDetailClick() {
    ExportToSpreadsheet(ctx_, DBGrid2);
}

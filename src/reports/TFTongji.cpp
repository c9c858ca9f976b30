/*
 * Drives the sales statistics screen. FormShow resets the totals, sets both dates to today, fills
 * the store, operator and salesperson lists, and counts at once. btnCountClick resolves the chosen
 * names into storeId_, guideId_ and adminId_; then computeSales or computeRecharges, chosen by the
 * checked radio button, takes the totals, grid rows and chart points (days_, kinds_) from
 * SalesStatistics. filter() reads those stored ids, so it reflects the lists as of the last count.
 * Saving a chart is split: the screen picks the file and emits chartSaveRequested, and chartSaved
 * reports the outcome.
 */
#include "reports/TFTongji.h"


#include "base/DateText.h"
#include "base/Money.h"
#include "receipt/ReceiptReprint.h"
#include "reports/SalesStatistics.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

#include <algorithm>
#include <cstdlib>

namespace {
const QString kAll = QStringLiteral("全部");

void fillWithAll(Field& list, const QStringList& names) {
    list.items = QStringList{kAll} + names;
    list.itemIndex = 0;
}

// Unlike filtered(), index 0 is a valid pick here and yields "全部" itself; an out-of-range index
// yields an empty name.
QString selected(const Field& list) {
    return list.itemIndex >= 0 && list.itemIndex < list.items.size() ? list.items.at(list.itemIndex).trimmed()
                                                                     : QString();
}

// The id a list filters on: none while it is on "全部" (the first entry).
std::optional<qint64> filtered(const Field& list, qint64 id) {
    // Goes by the list's position, not by the id: on "全部" the id is dropped, and on any other
    // entry it is used even when it is 0.
    return list.itemIndex > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// An amount with exactly this many decimals (0 to 4), rounded half away from zero.
QString fixedText(Money m, int decimals) {
    // Money holds ten-thousandths, so scale is the number of raw units that one last decimal
    // spans: 2 decimals gives a scale of 100.
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t scale = 1;
    for (int i = decimals; i < 4; ++i)
        scale *= 10;
    const std::int64_t raw = m.raw();
    // Rounding the magnitude and applying the sign afterwards makes halves round away from zero.
    // For example, raw -12345 at 2 decimals gives (12345 + 50) / 100 = 123, shown as -1.23.
    const std::int64_t magnitude = (std::llabs(raw) + scale / 2) / scale; // in units of the last decimal
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    // unit is 10^decimals and splits the magnitude into whole and zero-padded fractional digits:
    // 123 with a unit of 100 gives "1" and "23".
    QString text = QString::number(magnitude / unit);
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
    // A negative amount that rounds to zero prints without a minus sign.
    return raw < 0 && magnitude != 0 ? QLatin1Char('-') + text : text;
}

// A count, or the points, as the database added them up.
QString count(const QVariant& sum) {
    // A null sum (nothing added up) shows as 0.
    return sum.isNull() ? QStringLiteral("0") : Money::fromVariant(sum).toShortest();
}
} // namespace

TFTongji::TFTongji(AppContext& ctx, ReceiptOutput& receipts)
    : ScreenModel(QStringLiteral("TFTongji"), ctx.ui), ctx_(ctx), receipts_(receipts),
      list_(new SqlGridModel(ctx.db, this)),
      lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("销售统计");
    grdList.model = list_;
    grdLines.model = lines_;
    // The salesperson list is hidden, yet FormShow still fills it and btnCountClick still reads
    // it.
    cbSalePerson.visible = false;
    rbSaleQuery.checked = true;
    btnExcel.text = QStringLiteral("导出Excel");
    btnExportDetail.text = QStringLiteral("导出明细");
    for (Field* f : {&lbl_TotalSaleMoney, &lbl_TotalCash, &lbl_TotalSaleCard, &lbl_TotalAddCardMoney,
                     &lbl_TotalEnabledMoney, &lbl_TotalReturnMoney, &lbl_TotalSaleJiFenAll, &lbl_TotalSaleCount})
        f->readOnly = true;

    on(btnCount, Event::Click, [this] { btnCountClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(rbSaleQuery, Event::Click, [this] { rbSaleQueryClick(); });
    on(rbAddQuery, Event::Click, [this] { rbAddQueryClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
    on(btnExportDetail, Event::Click, [this] { btnExportDetailClick(); });
    on(btnReprint, Event::Click, [this] { btnReprintClick(); });
    on(btnSaveChart, Event::Click, [this] { btnSaveChartClick(); });
}

void TFTongji::resetTotals() {
    lbl_TotalSaleMoney.text = QStringLiteral("0.00");
    for (Field* f : {&lbl_TotalCash, &lbl_TotalSaleCard, &lbl_TotalAddCardMoney, &lbl_TotalEnabledMoney,
                     &lbl_TotalReturnMoney, &lbl_TotalSaleJiFenAll, &lbl_TotalSaleCount})
        f->text = QStringLiteral("0");
}

void TFTongji::FormShow() {
    resetTotals();
    const QString today = DateText::formatDate(QDate::currentDate());
    dtpFrom.text = today;
    dtpTo.text = today;
    Database& db = ctx_.db;
    fillWithAll(cbStore, ShopLists::allStores(db));
    fillWithAll(cbAdmin, ShopLists::allOperators(db));
    fillWithAll(cbSalePerson, ShopLists::allGuides(db));
    rbSaleQuery.checked = true;
    rbAddQuery.checked = false;
    // Counts the default filter (today, every list on "全部") as soon as the screen opens.
    btnCountClick();
}

void TFTongji::rbSaleQueryClick() {
    rbSaleQuery.checked = true;
    rbAddQuery.checked = false;
    btnExcel.text = QStringLiteral("导出销售记录");
    btnExportDetail.visible = true;
    btnExportDetail.text = QStringLiteral("导出明细记录");
    btnReprint.visible = true;
}

void TFTongji::rbAddQueryClick() {
    rbAddQuery.checked = true;
    rbSaleQuery.checked = false;
    btnExportDetail.visible = false;
    btnReprint.visible = false; // recharges have no receipt
    btnExcel.text = QStringLiteral("导出充值记录");
}

SalesStatistics::Filter TFTongji::filter() const {
    // Only the first ten characters of each date field are parsed; unparsable text gives an
    // invalid date.
    return {QDate::fromString(dtpFrom.text.left(10), QStringLiteral("yyyy-MM-dd")),
            QDate::fromString(dtpTo.text.left(10), QStringLiteral("yyyy-MM-dd")),
            filtered(cbStore, storeId_), filtered(cbSalePerson, guideId_), filtered(cbAdmin, adminId_)};
}

QString TFTongji::money(const std::optional<Money>& sum) const {
    // A missing sum shows as a bare "0"; otherwise the amount takes the login state's price
    // decimals.
    return sum ? fixedText(*sum, ctx_.state.priceDecimals()) : QStringLiteral("0");
}

void TFTongji::showBalance() {
    lbl_TotalEnabledMoney.text = money(SalesStatistics(ctx_.db).storedValue());
}

void TFTongji::btnCountClick() {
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
    grdLines.visible = true;
    const SalesStatistics::SaleFigures figures = SalesStatistics(ctx_.db).sales(*list_, *lines_, filter());
    lbl_TotalSaleMoney.text = money(figures.amount);
    lbl_TotalSaleCount.text = count(figures.quantity);
    lbl_TotalReturnMoney.text = money(figures.returned);
    lbl_TotalCash.text = money(figures.cash);
    lbl_TotalSaleCard.text = money(figures.card);
    lbl_TotalSaleJiFenAll.text = count(figures.points);
    // The recharge total does not belong to a sales count and shows as 0.00.
    lbl_TotalAddCardMoney.text = QStringLiteral("0.00");
    days_ = SalesStatistics(ctx_.db).takingsByDay(filter());
    // The kind chart shows the cash and card totals; a missing sum is charted as zero.
    kinds_ = {{QStringLiteral("现金"), figures.cash.value_or(Money())},
              {QStringLiteral("储值"), figures.card.value_or(Money())}};
    showBalance();
    // Clears both selections, so a reprint cannot pick up a row of the previous result.
    grdList.currentRow = -1;
    grdLines.currentRow = -1;
}

void TFTongji::computeRecharges() {
    // A hidden lines grid marks the list as holding recharges, which btnReprintClick checks.
    grdLines.visible = false;
    for (Field* f : {&lbl_TotalSaleMoney, &lbl_TotalCash, &lbl_TotalSaleCard, &lbl_TotalReturnMoney})
        f->text = QStringLiteral("0.00");
    lbl_TotalSaleJiFenAll.text = QStringLiteral("0");
    lbl_TotalSaleCount.text = QStringLiteral("0");
    lbl_TotalAddCardMoney.text = money(SalesStatistics(ctx_.db).recharges(*list_, filter()));
    days_ = SalesStatistics(ctx_.db).rechargesByDay(filter());
    kinds_ = SalesStatistics(ctx_.db).rechargesByKind(filter());
    showBalance();
    grdList.currentRow = -1;
}

void TFTongji::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TFTongji::btnExcelClick() {
    ExportToSpreadsheet(ctx_, grdList);
}

void TFTongji::btnExportDetailClick() {
    ExportToSpreadsheet(ctx_, grdLines);
}

void TFTongji::btnReprintClick() {
    // the list shows recharges until the sales are counted again
    const bool sales = rbSaleQuery.checked && grdLines.visible && grdList.currentRow >= 0;
    // Takes the sale id from the 序号 column of the selected row.
    const qint64 saleId = sales ? list_->value(grdList.currentRow, QStringLiteral("序号")).toLongLong() : 0;
    ReceiptReprint(ctx_, receipts_).reprint(saleId);
}

QString TFTongji::dayChartTitle() const {
    return rbAddQuery.checked ? QStringLiteral("每日充值金额") : QStringLiteral("每日消费金额");
}

QString TFTongji::kindChartTitle() const {
    return rbAddQuery.checked ? QStringLiteral("充值与提现") : QStringLiteral("现金与储值");
}

void TFTongji::btnSaveChartClick() {
    const QString suggested =
        QStringLiteral("销售统计图表_%1.png").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QString file = ctx_.ui.chooseSaveFile(QStringLiteral("保存图表"), suggested, QStringLiteral("PNG图片 (*.png)"));
    if (file.isEmpty())
        return;
    // Adds the extension when the chosen name lacks it, in any letter case.
    if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        file += QStringLiteral(".png");
    Q_EMIT chartSaveRequested(file);
}

void TFTongji::chartSaved(const QString& fileName, bool ok) {
    ctx_.ui.showMessage(ok ? QStringLiteral("图表已保存到") + fileName
                           : QStringLiteral("图表保存失败，请检查文件夹能否写入：") + fileName);
}

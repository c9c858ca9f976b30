/*
 * Drives the count-card statistics screen. Four filter lists each start on 全部, and a date range is
 * set. A pair of radio buttons chooses between top-up totals and consumption totals.
 * btnStaticsClick fills the grid and the total labels through CountCardStatistics. Each filter
 * becomes an id only while its list is off 全部, so the first entry means no filter.
 */
#include "countcards/TFrmCardCountStatics.h"

#include "base/DateText.h"
#include "countcards/CountCardStatistics.h"
#include "countcards/ServiceItemStore.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/NameIds.h"
#include "shop/ShopLists.h"

namespace {
const QString kAll = QStringLiteral("全部");

// Prepends 全部 and selects it, so index 0 is the no-filter entry and every name sits one place
// after its position in the source list.
void fillWithAll(Field& list, const QStringList& names) {
    list.items = QStringList{kAll} + names;
    list.itemIndex = 0;
}

// The id a list filters on; none while it is on "全部" (the first entry).
std::optional<qint64> filtered(const Field& list, qint64 id) {
    // Any index other than 0 filters, including -1, where the id comes from looking up an empty
    // name.
    return list.itemIndex == 0 ? std::nullopt : std::optional<qint64>(id);
}

// The trimmed text of the chosen entry, or empty when nothing is chosen.
QString selected(const Field& list) {
    return list.itemIndex >= 0 && list.itemIndex < list.items.size() ? list.items.at(list.itemIndex).trimmed()
                                                                     : QString();
}
} // namespace

TFrmCardCountStatics::TFrmCardCountStatics(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmCardCountStatics"), ctx.ui), ctx_(ctx),
      list_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("计次统计");
    grdStatistics.model = list_;
    on(btnStatics, Event::Click, [this] { btnStaticsClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
    // The two radio buttons are kept opposite by hand: clicking one sets the other to the inverse
    // of its state.
    on(rbAddCardCount, Event::Click, [this] { rbCardSaleCount.checked = !rbAddCardCount.checked; });
    on(rbCardSaleCount, Event::Click, [this] { rbAddCardCount.checked = !rbCardSaleCount.checked; });
}

// The totals return to zero before each run, so any total the statistics leave empty shows 0.
void TFrmCardCountStatics::resetTotals() {
    lblTotalCardCount.text = QStringLiteral("0.00");
    lblTotalAddCardCount.text = QStringLiteral("0");
    lblTotalAddCountScore.text = QStringLiteral("0");
    lblTotalSaleCount.text = QStringLiteral("0");
}

void TFrmCardCountStatics::onShow() {
    // Both dates default to today, so a first run covers the current day only.
    const QString today = DateText::formatDate(QDate::currentDate());
    BeginDate.text = today;
    EndDate.text = today;
    rbAddCardCount.checked = true;
    rbCardSaleCount.checked = false;
    resetTotals();
    CountCardStatistics(ctx_.db).listNone(*list_);
    Database& db = ctx_.db;
    fillWithAll(cbService, ServiceItemStore(db).shownNames());
    fillWithAll(cbSalePerson, ShopLists::guides(db));
    const QStringList stores = ShopLists::stores(db, ctx_.state.MyDianMianID);
    fillWithAll(cbStore, stores);
    fillWithAll(cbAdmin, ShopLists::allOperators(db));
    if (stores.isEmpty()) {
        cbStore.itemIndex = -1; // every figure is then filtered on a store that does not exist
        ctx_.ui.showMessage(QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。"));
    }
}

void TFrmCardCountStatics::btnStaticsClick() {
    resetTotals();
    // Only the first ten characters are read as yyyy-MM-dd, so any time part is ignored. A date in
    // another layout is invalid and is refused below.
    const QDate first = QDate::fromString(BeginDate.text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(EndDate.text.left(10), QStringLiteral("yyyy-MM-dd"));
    Database& db = ctx_.db;
    // the first id of each chosen name (0 when none matches)
    const qint64 serviceId = ServiceItemStore(db).idByName(selected(cbService));
    const qint64 guideId = NameIds::id(db, NameIds::List::Guide, selected(cbSalePerson));
    const qint64 storeId = NameIds::id(db, NameIds::List::Store, selected(cbStore));
    const qint64 adminId = NameIds::id(db, NameIds::List::Operator, selected(cbAdmin));
    // An invalid date gets the same message as a reversed range. Example: a begin date on the 10th
    // and an end date on the 9th of one month are refused, while equal dates pass.
    if (!first.isValid() || !last.isValid() || last < first) {
        ctx_.ui.showMessage(QStringLiteral("开始日期不能大于结束日期!"));
        return;
    }
    const CountCardStatistics::Filter filter{first,
                                             last,
                                             filtered(cbService, serviceId),
                                             filtered(cbSalePerson, guideId),
                                             filtered(cbStore, storeId),
                                             filtered(cbAdmin, adminId)};
    const CountCardStatistics statistics(db);
    // For top-ups, each of the three totals is set only when the statistics return a value for it.
    // Otherwise consumptions are counted and only the used total is filled.
    if (rbAddCardCount.checked) {
        const CountCardStatistics::TopUpTotals totals = statistics.topUps(*list_, filter);
        if (totals.amount)
            lblTotalCardCount.text = totals.amount->toFixed2();
        if (totals.uses)
            lblTotalAddCardCount.text = QString::number(*totals.uses);
        if (totals.points)
            lblTotalAddCountScore.text = QString::number(*totals.points);
    } else if (const std::optional<qint64> used = statistics.consumptions(*list_, filter)) {
        lblTotalSaleCount.text = QString::number(*used);
    }
    // No row is selected after the grid is refilled.
    grdStatistics.currentRow = -1;
}

void TFrmCardCountStatics::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TFrmCardCountStatics::btnExcelClick() {
    ExportToSpreadsheet(ctx_, grdStatistics);
}

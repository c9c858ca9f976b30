/*
 * Runs the goods search as a modal pick. pickProductCode clears the last choice, shows the screen
 * modally and returns the code that a double-click stored, or nothing. Each time the screen is
 * shown, FormShow reads the sales mode, refills the category and brand lists behind a leading "全部"
 * entry, and fills the grid. An edit in the name field or either list runs the search again
 * through showGoods, which sends it to the catalogue, the inventory or the other vendor's listing
 * according to the mode. FormClose empties the three filter fields.
 */
#include "sales/TFrmGoodsQuery.h"

#include "sales/ProductStore.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"
#include "shop/InventoryProducts.h"
#include "shop/SalesMode.h"
#include "shop/ShopLists.h"
#include "shop/ThirdPartyProducts.h"

#include <utility>

TFrmGoodsQuery::TFrmGoodsQuery(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmGoodsQuery"), ctx.ui), ctx_(ctx),
      grid_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("产品搜索");
    grd_Goods.model = grid_;
    // All three filters share one handler, so each keystroke or list pick runs the whole search
    // again with all of them.
    for (Field* f : {&edt_ProCard, &cb_ProSort, &cb_ProBrand})
        on(*f, Event::Change, [this] { cb_ProSortChange(); });
    on(grd_Goods.name(), Event::DoubleClick, [this] { grd_GoodsDblClick(); });
}

TFrmGoodsQuery::~TFrmGoodsQuery() = default;

std::optional<QString> TFrmGoodsQuery::pickProductCode() {
    // Cleared first so that a search closed without a double-click returns nothing rather than an
    // earlier pick.
    chosen_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    // std::exchange hands back the stored choice and clears it in one step.
    return std::exchange(chosen_, std::nullopt);
}

void TFrmGoodsQuery::FormShow() {
    const QString mode = SalesMode::current(ctx_.db);
    // Any stored value other than "1", "2" or "3", including an empty one, gives Other, which
    // leaves the grid empty and turns off searching.
    mode_ = mode == QLatin1String("1")   ? QueryMode::Catalogue
            : mode == QLatin1String("2") ? QueryMode::Inventory
            : mode == QLatin1String("3") ? QueryMode::ThirdParty
                                         : QueryMode::Other;
    grid_->setSecondary(mode_ == QueryMode::ThirdParty);

    // Index 0 holds the "全部" entry, which cb_ProSortChange reads as no filter; the third-party
    // search ignores the category.
    cb_ProSort.items = QStringList{QStringLiteral("全部分类")} + ShopLists::allCategoriesAsStored(ctx_.db);
    QStringList brands{QStringLiteral("全部品牌")};
    if (mode_ == QueryMode::Catalogue || mode_ == QueryMode::Inventory)
        brands += ShopLists::allBrandsAsStored(ctx_.db);
    else if (mode_ == QueryMode::ThirdParty)
        brands += ThirdPartyProducts::categoryNames(ctx_.db);
    cb_ProBrand.items = brands;
    PickList::select(cb_ProSort, 0);
    PickList::select(cb_ProBrand, 0);

    // In Other mode currentRow -1 makes grd_GoodsDblClick return without choosing anything.
    if (mode_ == QueryMode::Other) {
        grid_->clear();
        grd_Goods.currentRow = -1;
    } else {
        showGoods(QString(), std::nullopt, std::nullopt);
    }
    setFocus(edt_ProCard);
}

void TFrmGoodsQuery::cb_ProSortChange() {
    if (mode_ == QueryMode::Other)
        return;
    // a list filters only while an item other than its first ("全部...") is selected
    const auto chosen = [](const Field& list) {
        // For example, itemIndex 0 gives nullopt and itemIndex 2 gives that item's trimmed text.
        return list.itemIndex > 0 ? std::optional<QString>(PickList::text(list).trimmed()) : std::nullopt;
    };
    showGoods(edt_ProCard.text.trimmed(), chosen(cb_ProSort), chosen(cb_ProBrand));
}

void TFrmGoodsQuery::showGoods(const QString& name, const std::optional<QString>& sort,
                               const std::optional<QString>& brand) {
    switch (mode_) {
    case QueryMode::Catalogue:
        ProductStore(ctx_.db).listForSale(*grid_, name, sort, brand);
        break;
    case QueryMode::Inventory:
        InventoryProducts(ctx_.db).listForSearch(*grid_, name, sort, brand);
        break;
    case QueryMode::ThirdParty:
        // the category plays no part here
        ThirdPartyProducts::listForSearch(*grid_, name, brand.value_or(QString()));
        break;
    case QueryMode::Other:
        return;
    }
    grd_Goods.currentRow = grid_->rowCount() > 0 ? 0 : -1;
}

void TFrmGoodsQuery::grd_GoodsDblClick() {
    const int row = grd_Goods.currentRow;
    if (row < 0 || row >= grid_->rowCount())
        return; // nothing chosen: the search stays open
    // Catalogue rows are keyed by 编码; inventory and third-party rows are keyed by 条码.
    const QString code =
        grid_->text(row, mode_ == QueryMode::Catalogue ? QStringLiteral("编码") : QStringLiteral("条码"));
    // Stored before closing, so that pickProductCode can return it.
    chosen_ = code;
    ctx_.ui.closeScreen(*this);
}

void TFrmGoodsQuery::FormClose() {
    edt_ProCard.clear();
    PickList::clear(cb_ProSort);
    PickList::clear(cb_ProBrand);
}

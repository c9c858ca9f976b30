/*
 * Runs the product management screen over ProductStore. A grid lists products by a filter,
 * selecting a row copies that product into the edit area, and the append and modify buttons open
 * the edit area for a new product or the selected one. AllEnabledTrue switches between browsing
 * and editing, and in browsing it clears modifyingId_, the id a save writes to. shown_ remembers
 * the last filter so a save can refresh the same list, and opened_ holds the edit area's texts
 * when editing begins, so closing asks only if they changed.
 */
#include "sales/TFPro2.h"

#include "base/TextRules.h"
#include "screen/KeyFilter.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/ShopLists.h"
#include "shop/TMyFunctionForm.h"

namespace {
const QString kAllSorts = QStringLiteral("全部分类");
const QString kAllBrands = QStringLiteral("全部品牌");
const QString kNothingToModify = QStringLiteral("没有选中要修改的产品，不能保存！");

// No price shows as an empty field.
QString priceText(const std::optional<Money>& price) {
    return price ? price->toShortest() : QString();
}
} // namespace

const QString TFPro2::GiveUpQuestion = QStringLiteral("录入的产品资料还没有保存，是否放弃？");

TFPro2::TFPro2(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFPro2"), ctx.ui), ctx_(ctx), products_(ctx.db),
      grid_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("产品管理");
    grdProducts.model = grid_;

    cbSearchField.items = {QStringLiteral("编码"), QStringLiteral("产品名"), QStringLiteral("拼音首字母")};
    // The search defaults to the product name, item 1.
    PickList::select(cbSearchField, 1);
    cbSortFilter.items = {kAllSorts};
    PickList::select(cbSortFilter, 0);
    cbBrandFilter.items = {kAllBrands};
    PickList::select(cbBrandFilter, 0);
    edtCode.maxLength = 50;
    edtPurchasePrice.acceptKey = KeyFilter::money(edtPurchasePrice);
    edtRetailPrice.acceptKey = KeyFilter::money(edtRetailPrice);
    edtWholesalePrice.acceptKey = KeyFilter::money(edtWholesalePrice);
    LSql.visible = false;
    // The hidden label later carries the statement of the list shown.
    LSql.text = QStringLiteral("这儿放查询的sql");
    // The screen starts in browsing, with the edit area disabled.
    AllEnabledTrue(Browsing);

    on(BtnFind, Event::Click, [this] { BtnFindClick(); });
    on(BtnAll, Event::Click, [this] { BtnAllClick(); });
    on(BtnSpecialPrice, Event::Click, [this] { Tejia(); });
    on(grdProducts.name(), Event::RowChange, [this] { grdProductsCellClick(); });
    on(BtnAppend, Event::Click, [this] { BtnAppendClick(); });
    on(BtnPostAppend, Event::Click, [this] { BtnPostAppendClick(); });
    on(BtnCancelAppend, Event::Click, [this] { BtnCancelAppendClick(); });
    on(BtnModify, Event::Click, [this] { BtnModifyClick(); });
    on(BtnPost, Event::Click, [this] { BtnPostClick(); });
    on(BtnCancelModify, Event::Click, [this] { BtnCancelModifyClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TFPro2::~TFPro2() = default;

// Selects the first entry of each pick list and clears the texts. For-sale starts checked, as in
// Product's defaults.
void TFPro2::AllStart() {
    for (Field* box : {&cbSort, &cbBrand, &cbUnit})
        PickList::select(*box, 0);
    for (Field* edit : {&edtCode, &edtName, &edtPinYin, &edtPurchasePrice, &edtRetailPrice,
                        &edtWholesalePrice, &edtOrigin, &edtRemark})
        edit->clear();
    chkSpecialPrice.checked = false;
    chkForSale.checked = true;
}

// Hides all four save and cancel buttons; callers that open editing show their own pair
// afterwards. Browsing resets modifyingId_, so a save after a cancel finds nothing to modify.
void TFPro2::AllEnabledTrue(int mode) {
    const bool editing = mode == Editing;
    for (Field* f :
         {&cbSort, &cbBrand, &cbUnit, &edtCode, &edtName, &edtPinYin, &edtPurchasePrice, &edtRetailPrice,
          &edtWholesalePrice, &edtOrigin, &edtRemark, &chkSpecialPrice, &chkForSale})
        f->enabled = editing;
    BtnAppend.visible = !editing;
    BtnModify.visible = !editing;
    for (Field* f : {&BtnPostAppend, &BtnCancelAppend, &BtnPost, &BtnCancelModify})
        f->visible = false;
    if (!editing)
        modifyingId_ = 0;
}

// Remembers the filter so RefreshGrid can rerun it, and selects the first row or -1 when the list
// is empty.
void TFPro2::ShowGrid(const ProductStore::Filter& filter) {
    products_.list(*grid_, filter);
    shown_ = filter;
    LSql.text = grid_->statement();
    grdProducts.currentRow = grid_->rowCount() > 0 ? 0 : -1;
}

void TFPro2::RefreshGrid() {
    if (!shown_)
        return showDefaultGrid(); // nothing shown yet to refresh
    ShowGrid(*shown_);
}

void TFPro2::showDefaultGrid() {
    ProductStore::Filter filter;
    filter.includeNotForSale = chkIncludeNotForSale.checked;
    ShowGrid(filter);
}

// Only the filter lists get the leading "all" entry; the edit lists hold real names only.
void TFPro2::FormShow() {
    const QStringList sorts = ShopLists::categoriesByOrder(ctx_.db);
    const QStringList brands = ShopLists::brandsByOrder(ctx_.db);
    cbSortFilter.items = QStringList{kAllSorts} + sorts;
    cbBrandFilter.items = QStringList{kAllBrands} + brands;
    cbSort.items = sorts;
    cbBrand.items = brands;
    cbUnit.items = ShopLists::unitsByOrder(ctx_.db);
    showDefaultGrid();
}

// A filter box left on its "all" entry adds no condition. Example: 全部分类 with brand X narrows by
// brand only.
void TFPro2::BtnFindClick() {
    ProductStore::Filter filter;
    filter.includeNotForSale = chkIncludeNotForSale.checked;
    const QString sort = PickList::text(cbSortFilter);
    if (sort != kAllSorts)
        filter.sortName = sort;
    const QString brand = PickList::text(cbBrandFilter);
    if (brand != kAllBrands)
        filter.brandName = brand;
    const QString by = PickList::text(cbSearchField);
    using By = ProductStore::Filter::By;
    // The search text is used only for one of the three known choices; otherwise the filter has no
    // text and no text condition.
    if (by == QStringLiteral("编码") || by == QStringLiteral("产品名") ||
        by == QStringLiteral("拼音首字母")) {
        filter.by = by == QStringLiteral("编码")     ? By::Code
                    : by == QStringLiteral("产品名") ? By::Name
                                                     : By::PinYin;
        filter.text = CleanText(edtSearchText.text);
    }
    AllEnabledTrue(Browsing);
    ShowGrid(filter);
}

void TFPro2::BtnAllClick() {
    showDefaultGrid();
    AllEnabledTrue(Browsing);
}

void TFPro2::Tejia() {
    // the special prices, whether for sale or not
    ProductStore::Filter filter;
    filter.includeNotForSale = true;
    filter.specialOnly = true;
    ShowGrid(filter);
    AllEnabledTrue(Browsing);
}

// An empty grid or a blank 序号 converts to 0, an id no product has.
qint64 TFPro2::currentId() const {
    return grid_->text(grdProducts.currentRow, QStringLiteral("序号")).toLongLong();
}

// Returns false without touching the fields when the product is not found.
bool TFPro2::fillEditArea(qint64 id) {
    const std::optional<ProductStore::Product> p = products_.byId(id);
    if (!p)
        return false;
    PickList::selectText(cbSort, p->sortName);
    PickList::selectText(cbBrand, p->brandName);
    PickList::selectText(cbUnit, p->unitName);
    edtCode.text = p->card;
    edtName.text = p->name;
    edtPinYin.text = p->pinyin;
    edtPurchasePrice.text = priceText(p->purchasePrice);
    edtRetailPrice.text = priceText(p->retailPrice);
    edtWholesalePrice.text = priceText(p->wholesalePrice);
    edtOrigin.text = p->origin;
    edtRemark.text = p->remark;
    chkSpecialPrice.checked = p->special;
    chkForSale.checked = p->forSale;
    return true;
}

// Selecting a found product also ends any editing in progress.
void TFPro2::grdProductsCellClick() {
    if (fillEditArea(currentId()))
        AllEnabledTrue(Browsing);
}

void TFPro2::BtnAppendClick() {
    AllEnabledTrue(Editing);
    AllStart();
    BtnPostAppend.visible = true;
    BtnCancelAppend.visible = true;
    opened_ = editArea();
    setFocus(edtCode);
}

void TFPro2::BtnCancelAppendClick() {
    AllEnabledTrue(Browsing);
}

// On an empty grid the id is 0, the fill fails and modifyingId_ stays 0, so 保存 later refuses.
void TFPro2::BtnModifyClick() {
    const qint64 id = currentId();
    fillEditArea(id);
    AllEnabledTrue(Editing);
    BtnPost.visible = true;
    BtnCancelModify.visible = true;
    modifyingId_ = id;
    opened_ = editArea();
    setFocus(edtCode);
}

// A snapshot of the edit area; askToClose compares it with opened_.
QStringList TFPro2::editArea() const {
    return entryOf({&cbSort, &cbBrand, &cbUnit, &edtCode, &edtName, &edtPinYin, &edtPurchasePrice,
                    &edtRetailPrice, &edtWholesalePrice, &edtOrigin, &edtRemark, &chkSpecialPrice,
                    &chkForSale});
}

// Asks only while a save button is shown and the edit area differs from when editing began.
bool TFPro2::askToClose() {
    const bool editing = BtnPostAppend.visible || BtnPost.visible;
    if (!editing || editArea() == opened_)
        return true;
    return ctx_.ui.askYesNo(QStringLiteral("Vantrel软件"), GiveUpQuestion);
}

void TFPro2::BtnCancelModifyClick() {
    AllEnabledTrue(Browsing);
}

void TFPro2::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TFPro2::refuse(const QString& message, const Field& focus) {
    ctx_.ui.showMessage(message);
    setFocus(focus, true);
}

// Cleans every text, then requires a code, a name, pinyin and a retail price. Purchase and
// wholesale prices may stay empty and become nullopt. Names are mapped to ids only after all
// checks pass.
std::optional<ProductStore::Product> TFPro2::readEditArea() {
    ProductStore::Product p;
    p.card = CleanText(edtCode.text);
    p.name = CleanText(edtName.text);
    p.pinyin = CleanText(edtPinYin.text);
    const QString purchase = CleanText(edtPurchasePrice.text);
    const QString retail = CleanText(edtRetailPrice.text);
    const QString wholesale = CleanText(edtWholesalePrice.text);
    p.origin = CleanText(edtOrigin.text);
    p.remark = CleanText(edtRemark.text);
    p.special = chkSpecialPrice.checked;
    p.forSale = chkForSale.checked;

    const auto fail = [this](const char* message, const Field& focus) {
        refuse(QString::fromUtf8(message), focus);
        return std::optional<ProductStore::Product>();
    };
    if (p.card.isEmpty())
        return fail("编码不能为空！", edtCode);
    if (p.name.isEmpty())
        return fail("产品名不能为空！", edtName);
    if (p.pinyin.isEmpty())
        return fail("拼音首字母不能为空！", edtPinYin);
    if (retail.isEmpty())
        return fail("零售价不能为空！", edtRetailPrice);
    // the key filter lets a lone full stop through, and pasted text passes no filter at all
    const struct {
        const QString& text;
        std::optional<Money>& value;
        const Field& field;
        const char* message;
    } prices[] = {{purchase, p.purchasePrice, edtPurchasePrice, "进货价必须是数字！"},
                  {retail, p.retailPrice, edtRetailPrice, "零售价必须是数字！"},
                  {wholesale, p.wholesalePrice, edtWholesalePrice, "批发价必须是数字！"}};
    for (const auto& price : prices) {
        if (price.text.isEmpty())
            continue;
        // The entry holds references, so this assignment fills the Product's own price. Text must
        // pass IsNumericText and also parse, or the save is refused at that field.
        price.value = IsNumericText(price.text) ? Money::parse(price.text) : std::nullopt;
        if (!price.value)
            return fail(price.message, price.field);
    }

    TMyFunctionForm lookups(ctx_.db);
    p.sortId = lookups.SortIdByName(CleanText(PickList::text(cbSort)));
    p.brandId = lookups.BrandIdByName(CleanText(PickList::text(cbBrand)));
    p.unitId = lookups.UnitIdByName(CleanText(PickList::text(cbUnit)));
    return p;
}

// On success the entry is cleared for the next product and the default list is redrawn, while the
// append buttons stay shown.
void TFPro2::BtnPostAppendClick() {
    const std::optional<ProductStore::Product> p = readEditArea();
    if (!p)
        return;
    if (products_.add(*p) == ProductStore::Saved::CardTaken)
        return refuse(QStringLiteral("此产品编码已经存在，不能重复，请换一个试试！"), edtCode);
    ctx_.ui.showMessage(QStringLiteral("添加成功！暂不销售的产品，只有选中上面的选择框才能显示。"));
    AllStart();
    showDefaultGrid();
    setFocus(edtCode);
}

void TFPro2::BtnPostClick() {
    // 修改 on an empty grid opens no product: there is no row to save into
    if (modifyingId_ <= 0)
        return ctx_.ui.showMessage(kNothingToModify);
    const std::optional<ProductStore::Product> p = readEditArea();
    if (!p)
        return;
    // Missing means the row was deleted after it was opened.
    switch (products_.modify(modifyingId_, *p)) {
    case ProductStore::Saved::Saved:
        break;
    case ProductStore::Saved::CardTaken:
        return refuse(QStringLiteral("这个编码已经存在，不能为重复，请换一个！"), edtCode);
    case ProductStore::Saved::Missing:
        return ctx_.ui.showMessage(kNothingToModify);
    }
    ctx_.ui.showMessage(QStringLiteral("修改成功！"));
    // Reruns the last filter, so the list keeps its search.
    RefreshGrid();
    AllEnabledTrue(Browsing);
}

// Exports the grid as it is shown.
void TFPro2::btnExcelClick() {
    ExportToSpreadsheet(ctx_, grdProducts);
}

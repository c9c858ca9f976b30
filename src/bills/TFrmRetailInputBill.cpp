/*
 * Retail bill entry for the inventory mode. scanProduct looks a scanned bar code up through
 * InventoryProducts, shows its category, brand, name, price and remark, and passes the code to
 * productFound on the shared bill screen. When a line is added, lineKeys resolves the bar code id
 * again. It also turns the category and brand box texts into ids through NameIds, so whatever
 * those boxes hold when the line is added decides the ids.
 */
#include "bills/TFrmRetailInputBill.h"

#include "shop/InventoryProducts.h"
#include "shop/NameIds.h"

TFrmRetailInputBill::TFrmRetailInputBill(AppContext& ctx)
    : BillEntryScreen(ctx, QStringLiteral("TFrmRetailInputBill"), QStringLiteral("TFrmPayType")) {
    caption = QStringLiteral("零售录单");
}

void TFrmRetailInputBill::scanProduct(const QString& code) {
    const InventoryProducts::Product product = InventoryProducts(ctx_.db).byBarCode(code);
    // Each missing case returns before any box is filled, and only the Style case leaves the focus
    // where it was.
    switch (product.missing) {
    case InventoryProducts::Product::Missing::None:
        break;
    case InventoryProducts::Product::Missing::BarCode:
        ctx_.ui.showMessage(QStringLiteral("录入的产品条码不正确, 请验证录入的产品条码是否正确!"));
        setFocus(edt_ProdTiao, true);
        return;
    case InventoryProducts::Product::Missing::Style:
        ctx_.ui.showMessage(QStringLiteral("根据录入的产品条码,没有找到对应的货号!"));
        return;
    case InventoryProducts::Product::Missing::Article:
        ctx_.ui.showMessage(QStringLiteral("根据录入的产品条码,没有找到对应的货号!"));
        setFocus(edt_ProdTiao, true);
        return;
    }

    // a category or brand that is not on file leaves its box empty: the line then carries no id
    const QString missing = QStringLiteral("根据录入的产品条码在产品类中没有找到对应的产品类别!");
    // The category and brand are checked separately, so a product that lacks both shows the same
    // message twice.
    edt_SortName.text = product.categoryName.value_or(QString());
    if (!product.categoryName)
        ctx_.ui.showMessage(missing);
    edt_Brand.text = product.brandName.value_or(QString());
    if (!product.brandName)
        ctx_.ui.showMessage(missing);
    showProduct(product.name, product.price, product.remark);
    productFound(code);
}

std::optional<BillEntryScreen::LineKeys> TFrmRetailInputBill::lineKeys(const QString& code) {
    const std::optional<qint64> barCodeId = InventoryProducts(ctx_.db).barCodeId(code);
    if (!barCodeId) {
        ctx_.ui.showMessage(QStringLiteral("录入的产品条码不正确!"));
        setFocus(edt_ProdTiao, true);
        return std::nullopt;
    }
    LineKeys keys;
    keys.tiaoId = *barCodeId;
    keys.sortId = NameIds::id(ctx_.db, NameIds::List::Category, edt_SortName.text.trimmed());
    keys.brandId = NameIds::id(ctx_.db, NameIds::List::Brand, edt_Brand.text.trimmed());
    return keys;
}

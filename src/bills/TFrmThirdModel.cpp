/*
 * Sales bill entry for the third-party mode. A scanned code is looked up in the other vendor's
 * product tables, and its category name goes into the brand box. lineKeys later maps that name
 * back to the category code, which is stored as the line's brand id. Database errors from either
 * lookup are shown and stop that step.
 */
#include "bills/TFrmThirdModel.h"

#include "shop/ShopLists.h"
#include "shop/ThirdPartyProducts.h"

#include <cstdlib>

TFrmThirdModel::TFrmThirdModel(AppContext& ctx)
    : BillEntryScreen(ctx, QStringLiteral("TFrmThirdModel"), QStringLiteral("TFrmThirdModelPayType")) {
    caption = QStringLiteral("销售");
    edt_CardNo.maxLength = 20;
}

void TFrmThirdModel::scanProduct(const QString& code) {
    std::optional<ThirdPartyProducts::Product> product;
    std::optional<QString> category;
    try {
        product = ThirdPartyProducts::byBarCode(ctx_.db, code);
        if (product)
            category = ThirdPartyProducts::categoryName(ctx_.db, std::llabs(product->category));
    } catch (const DbError& e) {
        ctx_.ui.showMessage(e.text());
        setFocus(edt_ProdTiao, true);
        return;
    }
    if (!product) {
        ctx_.ui.showMessage(QStringLiteral("根据录入的产品条码,没有找到对应的产品!"));
        clearProductBoxes();
        setFocus(edt_ProdTiao, true);
        return;
    }
    // the category box shows the till's first category, whatever the product
    edt_SortName.text = ShopLists::allCategoriesAsStored(ctx_.db).value(0).trimmed();
    // the brand box holds the other vendor's category; empty when that category is not on file
    edt_Brand.text = category.value_or(QString());
    showProduct(product->fullName, product->retailPrice, product->comment);
    productFound(code);
    // After a product is found, focus moves to 加入 so the line can be added at once.
    setFocus(btnJoinIn);
}

std::optional<BillEntryScreen::LineKeys> TFrmThirdModel::lineKeys(const QString& code) {
    std::optional<ThirdPartyProducts::Product> product;
    std::optional<qint64> brand;
    try {
        product = ThirdPartyProducts::byBarCode(ctx_.db, code);
        if (product)
            brand = ThirdPartyProducts::categoryCode(ctx_.db, edt_Brand.text.trimmed());
    } catch (const DbError& e) {
        ctx_.ui.showMessage(e.text());
        setFocus(edt_ProdTiao, true);
        return std::nullopt;
    }
    if (!product) {
        ctx_.ui.showMessage(QStringLiteral("录入的产品条码不正确!"));
        setFocus(edt_ProdTiao, true);
        return std::nullopt;
    }
    LineKeys keys;
    keys.tiaoId = product->typeId;
    keys.brandId = brand.value_or(0);
    // Every third-party line gets category id 1.
    keys.sortId = 1;
    return keys;
}

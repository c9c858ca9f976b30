/*
 * A consumption screen driven by product codes. BtnScanCodeClick looks the code up among the
 * products for sale, fills in category, brand, name and retail price, then lets ConsumptionScreen
 * recompute the discounted price and points. btnQueryHandClick opens the goods search and passes
 * its pick back through that same scan click. Member lookup, lines and payment come from
 * ConsumptionScreen through the button handlers wired in the constructor.
 */
#include "sales/TSale3Form.h"

#include "base/Money.h"
#include "sales/ProductStore.h"
#include "screen/ScreenOpener.h"
#include "shop/GoodsPicker.h"

TSale3Form::TSale3Form(AppContext& ctx) : ConsumptionScreen(QStringLiteral("TSale3Form"), ctx, true) {
    edtCode.maxLength = 20;
    // The product fields are filled only by a scan, so the operator cannot change a line's product
    // details by hand.
    edtMark.readOnly = true;
    edtSort.readOnly = true;
    EditProName.readOnly = true;
    EditProPrice.readOnly = true;
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
    on(BtnJoinBuy, Event::Click, [this] { BtnJoinBuyClick(); });
    on(BtnCancelBuy, Event::Click, [this] { BtnCancelBuyClick(); });
    on(BtnDeleteItem, Event::Click, [this] { BtnDeleteItemClick(); });
    on(BtnPayMoney, Event::Click, [this] { BtnPayMoneyClick(); });
    on(BtnView, Event::Click, [this] { BtnViewClick(); });
    on(BtnScanCode, Event::Click, [this] { BtnScanCodeClick(); });
    on(btnQueryHand, Event::Click, [this] { btnQueryHandClick(); });
}

void TSale3Form::clearScannedProduct() {
    edtCode.clear();
    edtSort.clear();
    edtMark.clear();
}

void TSale3Form::BtnScanCodeClick() {
    const QString code = edtCode.text;
    // A blank or whitespace-only code only refocuses the field; a non-blank code is passed to the
    // lookup untrimmed.
    if (code.trimmed().isEmpty()) {
        setFocus(edtCode);
        return;
    }
    // Cleared before the lookup so that a failed scan leaves none of the previous product's
    // details showing.
    edtSort.clear();
    edtMark.clear();
    clearEntry();
    const std::optional<ProductStore::Product> product = ProductStore(ctx_.db).forSaleByCard(code);
    if (!product) {
        ctx_.ui.showMessage(QStringLiteral("没有找到该编码的产品！"));
        setFocus(edtCode);
        return;
    }
    edtSort.text = product->sortName;
    edtMark.text = product->brandName;
    EditProName.text = product->name.trimmed();
    EditProPrice.text = product->retailPrice.value_or(Money()).toShortest();
    EditProPriceChange(); // the discounted price and the points follow the new price
    // The code is cleared only after a hit; after a miss it stays in the field so it can be
    // corrected.
    edtCode.clear();
    setFocus(BtnJoinBuy);
    // scanning one article after another: each scan is a line, and only the pay key ends the sale
    if (ctx_.state.LianXuSaoMa && joinBuy())
        setFocus(edtCode);
}

void TSale3Form::btnQueryHandClick() {
    // a product chosen in the goods search arrives as a code followed by a scan
    auto* search = ctx_.screens.as<GoodsPicker>(QLatin1String(GoodsPicker::ScreenName));
    // If no screen is registered under the picker's name, the button does nothing.
    if (!search)
        return;
    if (const std::optional<QString> code = search->pickProductCode()) {
        edtCode.text = *code;
        // Firing the click sends the pick through the same handlers as a typed code.
        fire(BtnScanCode.name(), Event::Click);
    }
}

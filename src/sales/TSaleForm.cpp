/*
 * The plain consumption screen. The constructor wires each button to a shared ConsumptionScreen
 * action, and fillProductLists loads the brand and category lists the operator picks from.
 */
#include "sales/TSaleForm.h"

#include "shop/ShopLists.h"

TSaleForm::TSaleForm(AppContext& ctx) : ConsumptionScreen(QStringLiteral("TSaleForm"), ctx, false) {
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
    on(BtnJoinBuy, Event::Click, [this] { BtnJoinBuyClick(); });
    on(BtnCancelBuy, Event::Click, [this] { BtnCancelBuyClick(); });
    on(BtnDeleteItem, Event::Click, [this] { BtnDeleteItemClick(); });
    on(BtnPayMoney, Event::Click, [this] { BtnPayMoneyClick(); });
    on(BtnView, Event::Click, [this] { BtnViewClick(); });
}

void TSaleForm::fillProductLists() {
    // Brands and categories here come from the ShopLists lists, not the stored-value lists used by
    // the goods search.
    fillList(ComboBoxBrand, ShopLists::brands(ctx_.db));
    fillList(ComboBoxSort, ShopLists::categories(ctx_.db));
}

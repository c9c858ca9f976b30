#include "sales/TSale3Form.h"

#include "base/Money.h"
#include "db/Database.h"
#include "screen/ScreenOpener.h"
#include "shop/GoodsPicker.h"

#include <QSqlQuery>

TSale3Form::TSale3Form(AppContext& ctx) : ConsumptionScreen(QStringLiteral("TSale3Form"), ctx, true) {
    Edit1.maxLength = 20;
    edtMark.readOnly = true;
    Edit2.readOnly = true;
    EditProName.readOnly = true;
    EditProPrice.readOnly = true;
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
    on(BtnJoinBuy, Event::Click, [this] { BtnJoinBuyClick(); });
    on(BtnCancelBuy, Event::Click, [this] { BtnCancelBuyClick(); });
    on(BtnDeleteItem, Event::Click, [this] { BtnDeleteItemClick(); });
    on(BtnPayMoney, Event::Click, [this] { BtnPayMoneyClick(); });
    on(BitBtn1, Event::Click, [this] { BitBtn1Click(); });
    on(BtnScanCode, Event::Click, [this] { BitBtn8Click(); });
    on(btnQueryHand, Event::Click, [this] { btnQueryHandClick(); });
}

void TSale3Form::clearScannedProduct() {
    Edit1.clear();
    Edit2.clear();
    edtMark.clear();
}

void TSale3Form::BitBtn8Click() {
    const QString code = Edit1.text;
    if (code.trimmed().isEmpty()) {
        setFocus(Edit1);
        return;
    }
    Edit2.clear();
    edtMark.clear();
    clearEntry();
    QSqlQuery q =
        ctx_.db.exec(QStringLiteral("SELECT ProSortName, BrandName, Pro2Name, Pro2ShouJia FROM Pro2_View_All "
                                    "WHERE Pro2Card = ? AND Pro2Show = '1' ORDER BY Pro2ID"),
                     {code});
    if (!q.next()) {
        ctx_.ui.showMessage(QStringLiteral("没有找到该编码的产品！"));
        setFocus(Edit1);
        return;
    }
    Edit2.text = q.value(0).toString().trimmed();
    edtMark.text = q.value(1).toString().trimmed();
    EditProName.text = q.value(2).toString().trimmed();
    EditProPrice.text = Money::fromVariant(q.value(3)).toShortest();
    q.finish();
    EditProPriceChange(); // the discounted price and the points follow the new price
    Edit1.clear();
    setFocus(BtnJoinBuy);
}

void TSale3Form::btnQueryHandClick() {
    // a product chosen in the goods search arrives as a code followed by a scan
    auto* search = ctx_.screens.as<GoodsPicker>(QLatin1String(GoodsPicker::ScreenName));
    if (!search)
        return;
    if (const std::optional<QString> code = search->pickProductCode()) {
        Edit1.text = *code;
        fire(BtnScanCode.name(), Event::Click);
    }
}

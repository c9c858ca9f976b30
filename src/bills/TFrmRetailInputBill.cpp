#include "bills/TFrmRetailInputBill.h"

#include "db/Database.h"
#include "shop/NameIds.h"

#include <QSqlQuery>

TFrmRetailInputBill::TFrmRetailInputBill(AppContext& ctx)
    : BillEntryScreen(ctx, QStringLiteral("TFrmRetailInputBill"), QStringLiteral("TFrmPayType")) {
    caption = QStringLiteral("零售录单");
}

void TFrmRetailInputBill::scanProduct(const QString& code) {
    Database& db = ctx_.db;
    const QVariant kuanId = db.scalar(
        QStringLiteral("SELECT Pro_KuanID FROM Pro_Tiao WHERE Pro_TiaoTiaoMa = ? ORDER BY Pro_TiaoID"),
        {code});
    if (!kuanId.isValid()) {
        ctx_.ui.showMessage(QStringLiteral("录入的产品条码不正确, 请验证录入的产品条码是否正确!"));
        setFocus(edt_ProdTiao, true);
        return;
    }
    const QVariant huoId = db.scalar(QStringLiteral("SELECT Pro_HuoID FROM Pro_Kuan WHERE Pro_KuanID = ?"),
                                     {kuanId.toLongLong()});
    if (!huoId.isValid()) {
        ctx_.ui.showMessage(QStringLiteral("根据录入的产品条码,没有找到对应的货号!"));
        return;
    }
    QSqlQuery huo =
        db.exec(QStringLiteral("SELECT Pro_HuoName, Pro_ShouJia, Pro_SordID, Pro_BrankID, Pro_Other "
                               "FROM Pro_Huo WHERE Pro_HuoID = ?"),
                {huoId.toLongLong()});
    if (!huo.next()) {
        ctx_.ui.showMessage(QStringLiteral("根据录入的产品条码,没有找到对应的货号!"));
        setFocus(edt_ProdTiao, true);
        return;
    }
    const QString name = huo.value(0).toString();
    const Money price = Money::fromVariant(huo.value(1));
    const qint64 sortId = huo.value(2).toLongLong();
    const qint64 brandId = huo.value(3).toLongLong();
    const QString memo = huo.value(4).toString();

    // a category or brand that is not on file leaves its box empty: the line then carries no id
    const QString missing = QStringLiteral("根据录入的产品条码在产品类中没有找到对应的产品类别!");
    const QVariant sort =
        db.scalar(QStringLiteral("SELECT ProSortName FROM SL_ProSort WHERE ProSortID = ?"), {sortId});
    edt_SortName.text = sort.toString().trimmed();
    if (!sort.isValid())
        ctx_.ui.showMessage(missing);
    const QVariant brand =
        db.scalar(QStringLiteral("SELECT BrandName FROM SL_Brand WHERE BrandID = ?"), {brandId});
    edt_Brand.text = brand.toString().trimmed();
    if (!brand.isValid())
        ctx_.ui.showMessage(missing);
    showProduct(name, price, memo);
    productFound(code);
}

std::optional<BillEntryScreen::LineKeys> TFrmRetailInputBill::lineKeys(const QString& code) {
    const QVariant tiaoId = ctx_.db.scalar(
        QStringLiteral("SELECT Pro_TiaoID FROM Pro_Tiao WHERE Pro_TiaoTiaoMa = ? ORDER BY Pro_TiaoID"),
        {code});
    if (!tiaoId.isValid()) {
        ctx_.ui.showMessage(QStringLiteral("录入的产品条码不正确!"));
        setFocus(edt_ProdTiao, true);
        return std::nullopt;
    }
    LineKeys keys;
    keys.tiaoId = tiaoId.toLongLong();
    keys.sortId = NameIds::id(ctx_.db, NameIds::List::Category, edt_SortName.text.trimmed());
    keys.brandId = NameIds::id(ctx_.db, NameIds::List::Brand, edt_Brand.text.trimmed());
    return keys;
}

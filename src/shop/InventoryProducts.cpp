/*
 * Reads inventory products from the barcode, style and article tables. byBarCode follows a barcode
 * to its style and then to its article, stopping with the Missing value of the step that found
 * nothing. It then fills name, price and remark, plus optional category and brand names. barCodeId
 * gives the barcode's own id. listForSearch loads a grid from one joined query, filtered by name
 * prefix, category and brand.
 */
#include "shop/InventoryProducts.h"

#include "base/LikePattern.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// Colour, size, brand and category are left joins, so a barcode without them is still listed with
// empty cells. Style and article are inner joins, so a barcode that lacks either is not listed.
const QString kSearch = QStringLiteral(
    "SELECT PH.Pro_HuoCard AS \"货号\", PH.Pro_HuoName AS \"货名\", PK.Pro_KuanCard AS \"款号\", "
    "PK.Pro_KuanXing AS \"款型\", SP.ProSortName AS \"类名\", SB.BrandName AS \"品牌\", "
    "SC.ColorName AS \"颜色\", SS.SizeName AS \"尺码\", PT.Pro_TiaoTiaoMa AS \"条码\" "
    "FROM Pro_Tiao PT INNER JOIN Pro_Kuan PK ON PT.Pro_KuanID = PK.Pro_KuanID "
    "INNER JOIN Pro_Huo PH ON PH.Pro_HuoID = PK.Pro_HuoID "
    "LEFT JOIN SL_Color SC ON PT.Pro_TiaoColorID = SC.ColorID "
    "LEFT JOIN SL_Size SS ON SS.SizeID = PT.Pro_TiaoSizeID "
    "LEFT JOIN SL_Brand SB ON PH.Pro_BrankID = SB.BrandID "
    "LEFT JOIN SL_ProSort SP ON SP.ProSortID = PH.Pro_SordID");

std::optional<QString> trimmedName(const QVariant& v) {
    // An invalid value gives nullopt, which keeps it apart from a name stored as empty text.
    return v.isValid() ? std::optional<QString>(v.toString().trimmed()) : std::nullopt;
}
} // namespace

InventoryProducts::Product InventoryProducts::byBarCode(const QString& barCode) const {
    Product p;
    // When one barcode has several rows, the lowest Pro_TiaoID is used, the same row that
    // barCodeId returns.
    const QVariant kuanId = db_.scalar(
        QStringLiteral("SELECT Pro_KuanID FROM Pro_Tiao WHERE Pro_TiaoTiaoMa = ? ORDER BY Pro_TiaoID"),
        {barCode});
    if (!kuanId.isValid()) {
        p.missing = Product::Missing::BarCode;
        return p;
    }
    const QVariant huoId = db_.scalar(QStringLiteral("SELECT Pro_HuoID FROM Pro_Kuan WHERE Pro_KuanID = ?"),
                                      {kuanId.toLongLong()});
    if (!huoId.isValid()) {
        p.missing = Product::Missing::Style;
        return p;
    }
    QSqlQuery huo =
        db_.exec(QStringLiteral("SELECT Pro_HuoName, Pro_ShouJia, Pro_SordID, Pro_BrankID, Pro_Other "
                                "FROM Pro_Huo WHERE Pro_HuoID = ?"),
                 {huoId.toLongLong()});
    if (!huo.next()) {
        p.missing = Product::Missing::Article;
        return p;
    }
    p.name = huo.value(0).toString();
    p.price = Money::fromVariant(huo.value(1));
    const qint64 sortId = huo.value(2).toLongLong();
    const qint64 brandId = huo.value(3).toLongLong();
    p.remark = huo.value(4).toString();
    // The article query is finished before the two look-ups that follow run on the same database.
    huo.finish();
    p.categoryName = trimmedName(
        db_.scalar(QStringLiteral("SELECT ProSortName FROM SL_ProSort WHERE ProSortID = ?"), {sortId}));
    p.brandName = trimmedName(
        db_.scalar(QStringLiteral("SELECT BrandName FROM SL_Brand WHERE BrandID = ?"), {brandId}));
    return p;
}

std::optional<qint64> InventoryProducts::barCodeId(const QString& barCode) const {
    const QVariant id = db_.scalar(
        QStringLiteral("SELECT Pro_TiaoID FROM Pro_Tiao WHERE Pro_TiaoTiaoMa = ? ORDER BY Pro_TiaoID"),
        {barCode});
    return id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
}

void InventoryProducts::listForSearch(SqlGridModel& grid, const QString& name,
                                      const std::optional<QString>& category,
                                      const std::optional<QString>& brand) const {
    QStringList conditions;
    QVariantList values;
    if (!name.isEmpty()) {
        // Both sides are lowered, so the name prefix matches regardless of letter case.
        conditions << QStringLiteral("lower(PH.Pro_HuoName) LIKE lower(?) ESCAPE '\\'");
        values << LikePattern::prefix(name);
    }
    // An empty category string is still a condition and keeps only rows whose category name is
    // empty. nullopt leaves the category unfiltered; brand works the same way.
    if (category) {
        conditions << QStringLiteral("SP.ProSortName = ?");
        values << *category;
    }
    if (brand) {
        conditions << QStringLiteral("SB.BrandName = ?");
        values << *brand;
    }
    const QString where = conditions.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Rows come in barcode id order, whatever filters apply.
    grid.load(kSearch + where + QStringLiteral(" ORDER BY PT.Pro_TiaoID"), values);
}

/*
 * Reads and writes the product catalogue. List queries start from a fixed select, add conditions
 * whose values travel as bound parameters, and load the result into a grid model. Single-product
 * reads map one view row into Product through read. Writes map Product back through columns, in
 * the column order the INSERT and UPDATE both name. Prices absent in the database come back as
 * nullopt and are written as a null string value, flags are stored as the texts 1 and 0, and add
 * and modify check a code's uniqueness inside the same transaction they write in.
 */
#include "sales/ProductStore.h"

#include "base/LikePattern.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// The column aliases become the grid headers that screens look values up by, such as 序号.
const QString kList = QStringLiteral(
    "SELECT Pro2ID AS \"序号\", Pro2Card AS \"编码\", Pro2Name AS \"产品名\", ProSortName AS \"分类\", "
    "BrandName AS \"品牌\", DanweiName AS \"单位\", Pro2ShouJia AS \"零售价\", Pro2PifaJia AS \"批发价\", "
    "Pro2TejiaYes AS \"是否特价\", Pro2Show AS \"是否销售\" FROM Pro2_View_All");
const QString kForSaleList =
    QStringLiteral("SELECT Pro2ID AS \"序号\", Pro2Card AS \"编码\", Pro2Name AS \"产品名\", "
                   "ProSortName AS \"分类\", BrandName AS \"品牌\" FROM Pro2_View_All WHERE Pro2Show = '1'");
// Ends with a space so a WHERE clause can be appended. Its column order matches read's indices 0
// to 15.
const QString kProduct = QStringLiteral(
    "SELECT ProSortName, BrandName, DanweiName, Pro2Card, Pro2Name, Pro2PinYing, Pro2JinJia, Pro2ShouJia, "
    "Pro2PifaJia, Pro2Chandi, Pro2Other, Pro2TejiaYes, Pro2Show, Pro2SortID, Pro2BrandID, Pro2DanweiID "
    "FROM Pro2_View_All ");
// finds the typed characters literally, the same on both engines
const QString kLike = QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '\\'");

// NULL becomes nullopt, so a missing price is not mistaken for zero.
std::optional<Money> price(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(v));
}

QVariant priceValue(const std::optional<Money>& m) {
    // A missing price is bound as a null of string type.
    return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Names are trimmed, and a flag is true only when its trimmed text is exactly "1".
ProductStore::Product read(const QSqlQuery& q) {
    ProductStore::Product p;
    p.sortName = q.value(0).toString().trimmed();
    p.brandName = q.value(1).toString().trimmed();
    p.unitName = q.value(2).toString().trimmed();
    p.card = q.value(3).toString();
    p.name = q.value(4).toString();
    p.pinyin = q.value(5).toString();
    p.purchasePrice = price(q.value(6));
    p.retailPrice = price(q.value(7));
    p.wholesalePrice = price(q.value(8));
    p.origin = q.value(9).toString();
    p.remark = q.value(10).toString();
    p.special = q.value(11).toString().trimmed() == QLatin1String("1");
    p.forSale = q.value(12).toString().trimmed() == QLatin1String("1");
    p.sortId = q.value(13).toLongLong();
    p.brandId = q.value(14).toLongLong();
    p.unitId = q.value(15).toLongLong();
    return p;
}

// The order must match the column lists of both the INSERT and the UPDATE; modify appends the id
// for its WHERE.
QVariantList columns(const ProductStore::Product& p) {
    return {p.card,
            p.name,
            p.pinyin,
            priceValue(p.purchasePrice),
            priceValue(p.retailPrice),
            priceValue(p.wholesalePrice),
            p.origin,
            p.remark,
            flag(p.special),
            flag(p.forSale),
            p.sortId,
            p.brandId,
            p.unitId};
}

bool exists(Database& db, const QString& sql, const QVariantList& values) {
    return db.scalar(sql, values).toInt() > 0;
}
} // namespace

// Conditions are joined with AND. Example: specialOnly with text "ab" by Name gives WHERE
// Pro2TejiaYes = '1' AND Pro2Show = '1' AND lower(Pro2Name) LIKE lower(?) ESCAPE '\', bound to
// LikePattern::contains("ab").
void ProductStore::list(SqlGridModel& grid, const Filter& f) const {
    QStringList conditions;
    QVariantList values;
    if (f.specialOnly)
        conditions << QStringLiteral("Pro2TejiaYes = '1'");
    if (!f.includeNotForSale)
        conditions << QStringLiteral("Pro2Show = '1'");
    if (f.sortName) {
        conditions << QStringLiteral("ProSortName = ?");
        values << *f.sortName;
    }
    if (f.brandName) {
        conditions << QStringLiteral("BrandName = ?");
        values << *f.brandName;
    }
    if (!f.text.isEmpty()) {
        // Any value other than Code or Name searches the pinyin column.
        const char* column = f.by == Filter::By::Code   ? "Pro2Card"
                             : f.by == Filter::By::Name ? "Pro2Name"
                                                        : "Pro2PinYing";
        conditions << kLike.arg(QLatin1String(column));
        values << LikePattern::contains(f.text);
    }
    const QString where = conditions.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    grid.load(kList + where + QStringLiteral(" ORDER BY Pro2ID"), values);
}

// The base select already has a WHERE, so every condition is appended with AND. The name uses a
// prefix pattern, unlike the contains search in list.
void ProductStore::listForSale(SqlGridModel& grid, const QString& name,
                               const std::optional<QString>& sortName,
                               const std::optional<QString>& brandName) const {
    QString sql = kForSaleList;
    QVariantList values;
    if (!name.isEmpty()) {
        sql += QStringLiteral(" AND ") + kLike.arg(QStringLiteral("Pro2Name"));
        values << LikePattern::prefix(name);
    }
    if (sortName) {
        sql += QStringLiteral(" AND ProSortName = ?");
        values << *sortName;
    }
    if (brandName) {
        sql += QStringLiteral(" AND BrandName = ?");
        values << *brandName;
    }
    grid.load(sql + QStringLiteral(" ORDER BY Pro2ID"), values);
}

std::optional<ProductStore::Product> ProductStore::byId(qint64 id) const {
    QSqlQuery q = db_.exec(kProduct + QStringLiteral("WHERE Pro2ID = ?"), {id});
    return q.next() ? std::optional<Product>(read(q)) : std::nullopt;
}

// When several products for sale share a code, ordering by id returns the lowest id.
std::optional<ProductStore::Product> ProductStore::forSaleByCard(const QString& card) const {
    QSqlQuery q =
        db_.exec(kProduct + QStringLiteral("WHERE Pro2Card = ? AND Pro2Show = '1' ORDER BY Pro2ID"), {card});
    return q.next() ? std::optional<Product>(read(q)) : std::nullopt;
}

// A taken code returns before commit, so nothing is written.
ProductStore::Saved ProductStore::add(const Product& p) const {
    Transaction tx(db_);
    if (exists(db_, QStringLiteral("SELECT count(*) FROM Pro2 WHERE Pro2Card = ?"), {p.card}))
        return Saved::CardTaken;
    db_.exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2PinYing, Pro2JinJia, Pro2ShouJia, "
                            "Pro2PifaJia, Pro2Chandi, Pro2Other, Pro2TejiaYes, Pro2Show, Pro2SortID, "
                            "Pro2BrandID, Pro2DanweiID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             columns(p));
    tx.commit();
    return Saved::Saved;
}

ProductStore::Saved ProductStore::modify(qint64 id, const Product& p) const {
    Transaction tx(db_);
    // The product's own row is excluded, so saving it with an unchanged code is allowed. A code
    // clash is reported before a missing row.
    if (exists(db_, QStringLiteral("SELECT count(*) FROM Pro2 WHERE Pro2Card = ? AND Pro2ID <> ?"),
               {p.card, id}))
        return Saved::CardTaken;
    if (!exists(db_, QStringLiteral("SELECT count(*) FROM Pro2 WHERE Pro2ID = ?"), {id}))
        return Saved::Missing;
    db_.exec(QStringLiteral("UPDATE Pro2 SET Pro2Card = ?, Pro2Name = ?, Pro2PinYing = ?, Pro2JinJia = ?, "
                            "Pro2ShouJia = ?, Pro2PifaJia = ?, Pro2Chandi = ?, Pro2Other = ?, "
                            "Pro2TejiaYes = ?, Pro2Show = ?, Pro2SortID = ?, Pro2BrandID = ?, "
                            "Pro2DanweiID = ? WHERE Pro2ID = ?"),
             columns(p) + QVariantList{id});
    tx.commit();
    return Saved::Saved;
}

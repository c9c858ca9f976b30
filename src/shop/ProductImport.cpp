/*
 * Reads product rows into Record values and writes them to Pro2 through the RowImport course.
 * loadExisting gathers the codes already stored, and parse checks one row into a Record whose code
 * is the row's key. Index i in records_ is the i-th parsed row, so insert(i) and update(i) write
 * the record that parse built for that row. value maps a field to the value bound for it, in the
 * column order of productColumn. prepareWrites builds the statements once per run, and the
 * category, brand and unit names are looked up once each and kept in ids_.
 */
#include "shop/ProductImport.h"

#include "base/TextRules.h"
#include "db/Database.h"

using ProductCol = ImportFields::ProductField;

namespace {
// Field index to Pro2 column. The order must follow the ProductField numbering, because
// prepareWrites and insert pair columns with values by index; field must lie in [0,
// ProductFieldCount).
const char* productColumn(int field) {
    static const char* const columns[ProductCol::ProductFieldCount] = {
        "Pro2Card",  "Pro2Name",     "Pro2PinYing", "Pro2JinJia", "Pro2ShouJia", "Pro2PifaJia", "Pro2Chandi",
        "Pro2Other", "Pro2TejiaYes", "Pro2Show",    "Pro2SortID", "Pro2BrandID", "Pro2DanweiID"};
    return columns[field];
}

// An absent price becomes a null QVariant typed as QString, so the column gets NULL rather than 0.
QVariant importedPrice(const std::optional<Money>& m) {
    return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}
} // namespace

ProductImport::ProductImport(Database& db, const QList<QStringList>& rows, const QList<int>& columns)
    : RowImport(db, ImportFields::Kind::Products, rows, columns) {}

ProductImport::~ProductImport() = default;

// Also clears the per-run records and the cached list ids, because check() calls this again on
// each run and names must be looked up against the database as it stands now.
void ProductImport::loadExisting() {
    codes_.clear();
    records_.clear();
    for (auto& ids : ids_)
        ids.clear();
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Pro2Card FROM Pro2"));
    while (q.next())
        codes_.insert(q.value(0).toString());
}

// An empty cell gives nullopt with no problem, since purchase and wholesale prices may be left
// out. Text that IsNumericText refuses or Money::parse cannot read is reported and also gives
// nullopt.
std::optional<Money> ProductImport::price(const QStringList& cells, int field) {
    const QString t = raw(cells, field);
    if (t.isEmpty())
        return std::nullopt;
    // the catalogue's price fields take digits and one full stop only
    const std::optional<Money> m = IsNumericText(t) ? Money::parse(t) : std::nullopt;
    if (!m)
        problem(field, QStringLiteral("%1不是有效的金额！").arg(caption(field)));
    return m;
}

// An empty cell takes the default. Anything other than 1/是 or 0/否 is reported, and the default is
// returned only to keep parsing; the row is already bad.
bool ProductImport::flag(const QStringList& cells, int field, bool otherwise) {
    const QString t = raw(cells, field);
    if (t.isEmpty())
        return otherwise;
    if (t == QLatin1String("1") || t == QStringLiteral("是"))
        return true;
    if (t == QLatin1String("0") || t == QStringLiteral("否"))
        return false;
    problem(field, QStringLiteral("%1只能是1或0！").arg(caption(field)));
    return otherwise;
}

// ids_ is indexed by field - Category, so Category, Brand and Unit must be consecutive fields in
// that order. A 0 from NameIds::id counts as not found and is cached too, so each row naming it
// gets its own problem without a new query.
qint64 ProductImport::listId(const QStringList& cells, int field, NameIds::List list, const char* what) {
    const QString name = text(cells, field);
    if (name.isEmpty())
        return 0;
    QHash<QString, qint64>& ids = ids_[field - ProductCol::Category];
    auto it = ids.constFind(name);
    if (it == ids.constEnd())
        it = ids.insert(name, NameIds::id(db_, list, name));
    if (it.value() == 0)
        problem(field, QStringLiteral("没有这个%1：%2").arg(QString::fromUtf8(what), name));
    return it.value();
}

// Every field is read even after a problem, so a row lists all of its problems at once. The record
// is stored even for a bad row, so that indices stay in step with RowImport.
QString ProductImport::parse(const QStringList& cells, int index) {
    Record r;
    r.code = text(cells, ProductCol::Code);
    if (r.code.isEmpty())
        problem(ProductCol::Code, QStringLiteral("编码不能为空！"));
    r.name = text(cells, ProductCol::ProductName);
    if (r.name.isEmpty())
        problem(ProductCol::ProductName, QStringLiteral("产品名不能为空！"));
    r.pinyin = text(cells, ProductCol::PinYin);
    if (mapped(ProductCol::PinYin) && r.pinyin.isEmpty())
        problem(ProductCol::PinYin, QStringLiteral("拼音首字母不能为空！"));
    r.purchasePrice = price(cells, ProductCol::PurchasePrice);
    // Only the retail price is required. It is tested on the raw cell first, so price() never sees
    // an empty retail price.
    if (raw(cells, ProductCol::RetailPrice).isEmpty())
        problem(ProductCol::RetailPrice, QStringLiteral("零售价不能为空！"));
    else
        r.retailPrice = price(cells, ProductCol::RetailPrice);
    r.wholesalePrice = price(cells, ProductCol::WholesalePrice);
    r.origin = text(cells, ProductCol::Origin);
    r.remark = text(cells, ProductCol::ProductRemark);
    r.special = flag(cells, ProductCol::Special, false);
    r.forSale = flag(cells, ProductCol::ForSale, true);
    r.sortId = listId(cells, ProductCol::Category, NameIds::List::Category, "分类");
    r.brandId = listId(cells, ProductCol::Brand, NameIds::List::Brand, "品牌");
    r.unitId = listId(cells, ProductCol::Unit, NameIds::List::Unit, "单位");
    // RowImport passes the size of its own row list as index. Both lists grow by one for each
    // non-blank row, bad rows included.
    Q_ASSERT(index == static_cast<int>(records_.size()));
    Q_UNUSED(index);
    records_.push_back(std::move(r));
    // The code is the row's key: RowImport uses it for in-file duplicates and for exists().
    return records_.back().code;
}

// Flags are bound as the text "1"/"0". List ids are bound as integers, and 0 means no name was
// given.
QVariant ProductImport::value(const Record& r, int field) const {
    switch (field) {
    case ProductCol::Code: return r.code;
    case ProductCol::ProductName: return r.name;
    case ProductCol::PinYin: return r.pinyin;
    case ProductCol::PurchasePrice: return importedPrice(r.purchasePrice);
    case ProductCol::RetailPrice: return importedPrice(r.retailPrice);
    case ProductCol::WholesalePrice: return importedPrice(r.wholesalePrice);
    case ProductCol::Origin: return r.origin;
    case ProductCol::ProductRemark: return r.remark;
    case ProductCol::Special: return r.special ? QStringLiteral("1") : QStringLiteral("0");
    case ProductCol::ForSale: return r.forSale ? QStringLiteral("1") : QStringLiteral("0");
    case ProductCol::Category: return r.sortId;
    case ProductCol::Brand: return r.brandId;
    case ProductCol::Unit: return r.unitId;
    default: return {};
    }
}

// The INSERT names all thirteen columns, so unmapped fields take the Record defaults (empty text,
// NULL price, on sale 1, special 0, id 0). The UPDATE sets only mapped fields past field 0,
// because the code is its WHERE key. For example, with only Pro2Card, Pro2Name and Pro2ShouJia
// mapped it reads "UPDATE Pro2 SET Pro2Name = ?, Pro2ShouJia = ? WHERE Pro2Card = ?".
void ProductImport::prepareWrites(bool updateExisting) {
    QStringList columns, marks, sets;
    for (int f = 0; f < ProductCol::ProductFieldCount; ++f) {
        columns << QLatin1String(productColumn(f));
        marks << QStringLiteral("?");
        if (f > 0 && mapped(f))
            sets << QStringLiteral("%1 = ?").arg(QLatin1String(productColumn(f)));
    }
    insert_ = prepare(QStringLiteral("INSERT INTO Pro2 (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    // With no mapped field besides the code, update_ stays unprepared. update() then finds no
    // values and returns before using it.
    if (updateExisting && !sets.isEmpty())
        update_ = prepare(
            QStringLiteral("UPDATE Pro2 SET %1 WHERE Pro2Card = ?").arg(sets.join(QStringLiteral(", "))));
}

void ProductImport::insert(int index) {
    const Record& r = records_.at(static_cast<size_t>(index));
    QVariantList values;
    // Values follow the same field order as the INSERT's column list.
    for (int f = 0; f < ProductCol::ProductFieldCount; ++f)
        values << value(r, f);
    execute(insert_, values);
}

void ProductImport::update(int index) {
    const Record& r = records_.at(static_cast<size_t>(index));
    QVariantList values;
    // Same selection and order as the SET list built in prepareWrites; the code is appended last
    // for the WHERE.
    for (int f = 1; f < ProductCol::ProductFieldCount; ++f)
        if (mapped(f))
            values << value(r, f);
    if (values.isEmpty())
        return;
    values << r.code;
    execute(update_, values);
}

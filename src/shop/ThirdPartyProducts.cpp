/*
 * Reads the vendor's product and category tables over the secondary connection, and wraps each
 * call in reading so that any DbError comes back as the plain-words error built by unreadable.
 * Each look-up returns the first matching row by lowest id or code, or nothing when no row
 * matches. listForSearch builds a filtered query and loads it into the grid after switching the
 * grid to the secondary connection.
 */
#include "shop/ThirdPartyProducts.h"

#include "base/LikePattern.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>

namespace {
// The read runs, and a DbError it throws is replaced by unreadable's error, which keeps the
// cause's text and SQL. Other exceptions pass through, and the return type follows read's.
template <class F> auto reading(F&& read) {
    try {
        return read();
    } catch (const DbError& e) {
        throw ThirdPartyProducts::unreadable(e);
    }
}
} // namespace

std::optional<ThirdPartyProducts::Product> ThirdPartyProducts::byBarCode(Database& db,
                                                                         const QString& barCode) {
    return reading([&]() -> std::optional<Product> {
        // When several products share a bar code, the one with the lowest TypeID is returned.
        QSqlQuery q = db.selectSecondary(
            QStringLiteral("SELECT TypeID, FullName, RetailPrice, Category, Comment FROM PType "
                           "WHERE BarCode = ? ORDER BY TypeID"),
            {barCode});
        if (!q.next())
            return std::nullopt;
        Product p;
        p.typeId = q.value(0).toLongLong();
        // The full name is trimmed, but the comment is kept as stored.
        p.fullName = q.value(1).toString().trimmed();
        p.retailPrice = Money::fromVariant(q.value(2));
        p.category = q.value(3).toLongLong();
        p.comment = q.value(4).toString();
        return p;
    });
}

std::optional<QString> ThirdPartyProducts::categoryName(Database& db, qint64 code) {
    return reading([&]() -> std::optional<QString> {
        QSqlQuery q = db.selectSecondary(
            QStringLiteral("SELECT Name FROM PType_CateGory WHERE Code = ? ORDER BY Code"), {code});
        if (!q.next())
            return std::nullopt;
        return q.value(0).toString().trimmed();
    });
}

std::optional<qint64> ThirdPartyProducts::categoryCode(Database& db, const QString& name) {
    return reading([&]() -> std::optional<qint64> {
        QSqlQuery q = db.selectSecondary(
            QStringLiteral("SELECT Code FROM PType_CateGory WHERE Name = ? ORDER BY Code"), {name});
        if (!q.next())
            return std::nullopt;
        return q.value(0).toLongLong();
    });
}

QStringList ThirdPartyProducts::categoryNames(Database& db) {
    return reading([&] {
        QStringList out;
        // Unlike categoryName, these names are returned untrimmed, in code order.
        QSqlQuery q = db.selectSecondary(QStringLiteral("SELECT Name FROM PType_CateGory ORDER BY Code"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    });
}

void ThirdPartyProducts::listForSearch(SqlGridModel& grid, const QString& name, const QString& brand) {
    // The join compares the negated category with the code, so a product whose Category is -5
    // shows the name of code 5.
    QString sql =
        QStringLiteral("SELECT PT.TypeID AS \"序号\", PT.UserCode AS \"编码\", PT.FullName AS \"产品名\", "
                       "PTC.Name AS \"品牌\", PT.BarCode AS \"条码\" "
                       "FROM PType PT LEFT JOIN PType_CateGory PTC ON -PT.Category = PTC.Code");
    QVariantList values;
    QStringList conditions;
    if (!name.isEmpty()) {
        // Both sides are lowered, so the match ignores case, and LikePattern::contains builds the
        // pattern that finds the name anywhere in FullName.
        conditions << QStringLiteral("lower(PT.FullName) LIKE lower(?) ESCAPE '\\'");
        values << LikePattern::contains(name);
    }
    if (!brand.isEmpty()) {
        conditions << QStringLiteral("PTC.Name = ?");
        values << brand;
    }
    // With both values given, the two conditions are joined by AND, and the values list their
    // placeholders in the same order.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY PT.TypeID");
    // The grid is switched before the load so that the query runs on the second connection.
    grid.setSecondary(true);
    // Errors from the grid's load are reported in the same way as those of the other calls.
    reading([&] {
        grid.load(sql, values);
        return 0;
    });
}

DbError ThirdPartyProducts::unreadable(const DbError& cause) {
    return DbError(QStringLiteral("读取第三方软件的产品资料(PType、PType_CateGory)时出错，"
                                  "请检查设置文件[thirdparty]中的数据库设置！\n") +
                       cause.text(),
                   cause.sql());
}

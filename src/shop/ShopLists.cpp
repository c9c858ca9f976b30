#include "shop/ShopLists.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace {
QStringList names(Database& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = db.exec(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}
} // namespace

QStringList ShopLists::stores(Database& db, const QString& ownStoreId) {
    const QString own = ownStoreId.trimmed();
    if (!own.isEmpty() && own != QLatin1String("0"))
        return names(
            db,
            QStringLiteral(
                "SELECT StoreName FROM SL_Store WHERE StoreShow = '1' AND StoreID = ? ORDER BY StoreID"),
            {own.toLongLong()});
    return names(db, QStringLiteral("SELECT StoreName FROM SL_Store WHERE StoreShow = '1' ORDER BY StoreID"));
}

QStringList ShopLists::guides(Database& db) {
    return names(db,
                 QStringLiteral("SELECT DaoGouName FROM SL_DaoGou WHERE DaoGouShow = '1' ORDER BY DaoGouID"));
}

QStringList ShopLists::sexes(Database& db) {
    return names(db, QStringLiteral("SELECT SexName FROM User_Sex ORDER BY SexID"));
}

QStringList ShopLists::birthYears(Database& db) {
    return names(db, QStringLiteral("SELECT YearName FROM Date_Year ORDER BY YearID"));
}

QStringList ShopLists::birthMonths(Database& db) {
    return names(db, QStringLiteral("SELECT MonthName FROM Date_Month ORDER BY MonthID"));
}

QStringList ShopLists::birthDays(Database& db) {
    return names(db, QStringLiteral("SELECT DayName FROM Date_Day ORDER BY DayID"));
}

QStringList ShopLists::allStores(Database& db) {
    return names(db, QStringLiteral("SELECT StoreName FROM SL_Store ORDER BY StoreID"));
}

QStringList ShopLists::allGuides(Database& db) {
    return names(db, QStringLiteral("SELECT DaoGouName FROM SL_DaoGou ORDER BY DaoGouID"));
}

QStringList ShopLists::allOperators(Database& db) {
    return names(db, QStringLiteral("SELECT Admin_Name FROM admin ORDER BY Admin_ID"));
}

/*
 * Builds the name lists that fill the shop's choice boxes, each from one query ordered by id or by
 * display order. Most lists go through names, which trims every value, while the AsStored lists
 * keep the stored text exactly. Lists filtered on a Show flag of '1' offer only entries marked
 * shown, whereas the all lists include hidden ones. discountFactors also reports which factor is
 * preselected.
 */
#include "shop/ShopLists.h"

#include "base/Money.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace {
// Collects the first column of each row, trimmed; an empty result gives an empty list.
QStringList names(Database& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = db.exec(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// Works like names but does not trim, so each value equals the stored column text.
QStringList storedNames(Database& db, const QString& sql) {
    QSqlQuery q = db.exec(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}
} // namespace

QStringList ShopLists::stores(Database& db, const QString& ownStoreId) {
    const QString own = ownStoreId.trimmed();
    // A blank or '0' store id lists every shown store. Any other id lists just that store, and
    // nothing when that store is hidden or absent. The id is trimmed first, so ' 3 ' selects store
    // 3.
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

QStringList ShopLists::brands(Database& db) {
    return names(db, QStringLiteral("SELECT BrandName FROM SL_Brand WHERE BrandShow = '1' ORDER BY BrandID"));
}

QStringList ShopLists::categories(Database& db) {
    return names(
        db, QStringLiteral("SELECT ProSortName FROM SL_ProSort WHERE ProSortShow = '1' ORDER BY ProSortID"));
}

// Higher order values come first, and equal orders fall back to the id.
QStringList ShopLists::categoriesByOrder(Database& db) {
    return names(db, QStringLiteral("SELECT ProSortName FROM SL_ProSort WHERE ProSortShow = '1' "
                                    "ORDER BY ProSortOrder DESC, ProSortID"));
}

QStringList ShopLists::brandsByOrder(Database& db) {
    return names(
        db, QStringLiteral(
                "SELECT BrandName FROM SL_Brand WHERE BrandShow = '1' ORDER BY BrandOrder DESC, BrandID"));
}

QStringList ShopLists::unitsByOrder(Database& db) {
    return names(db, QStringLiteral("SELECT DanweiName FROM SL_Danwei WHERE DanweiShow = '1' "
                                    "ORDER BY DanweiOrder DESC, DanweiID"));
}

QStringList ShopLists::allCategoriesAsStored(Database& db) {
    return storedNames(db, QStringLiteral("SELECT ProSortName FROM SL_ProSort ORDER BY ProSortID"));
}

QStringList ShopLists::allBrandsAsStored(Database& db) {
    return storedNames(db, QStringLiteral("SELECT BrandName FROM SL_Brand ORDER BY BrandID"));
}

// *selected is written on every call, so the pointer must not be null. It stays 0 when no row is
// flagged.
QStringList ShopLists::discountFactors(Database& db, int* selected) {
    QStringList factors;
    *selected = 0;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT ZhekouValue, ZhekouSelected FROM SL_Zhekou ORDER BY ZhekouOrder, ZhekouID"));
    while (q.next()) {
        // The index is taken before the factor is appended, so it equals this row's position. When
        // several rows are flagged, the last one wins: flags at positions 1 and 3 leave *selected
        // at 3.
        if (q.value(1).toString().trimmed() == QLatin1String("1"))
            *selected = int(factors.size());
        // Each factor is listed in Money's shortest text form.
        factors << Money::fromVariant(q.value(0)).toShortest();
    }
    return factors;
}

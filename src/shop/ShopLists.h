#pragma once

#include <QString>
#include <QStringList>

class Database;

// The names the pick lists of the screens offer, trimmed, in the order of their ids.
namespace ShopLists {
// The stores a sale, recharge or top-up may be booked to: those marked as shown, or only the
// login's own store when it has one (an own store id other than empty or "0").
QStringList stores(Database& db, const QString& ownStoreId = QString());
// The salespersons marked as shown.
QStringList guides(Database& db);
// A member's sex and the year, month and day of a birth date, as the member screens offer them.
QStringList sexes(Database& db);
QStringList birthYears(Database& db);
QStringList birthMonths(Database& db);
QStringList birthDays(Database& db);
// Every store, salesperson and operator, shown or not: the filters of past records.
QStringList allStores(Database& db);
QStringList allGuides(Database& db);
QStringList allOperators(Database& db);

// The brands and the categories marked as shown.
QStringList brands(Database& db);
QStringList categories(Database& db);
// The categories, brands and units marked as shown, by their order column descending, then id.
QStringList categoriesByOrder(Database& db);
QStringList brandsByOrder(Database& db);
QStringList unitsByOrder(Database& db);
// Every category and brand, with the names as they are stored (spaces kept).
QStringList allCategoriesAsStored(Database& db);
QStringList allBrandsAsStored(Database& db);
// The discount factors of the till in their order, as the shortest decimal text; `selected` is
// set to the index of the one marked as the default (0 when none is).
QStringList discountFactors(Database& db, int* selected);
} // namespace ShopLists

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
} // namespace ShopLists

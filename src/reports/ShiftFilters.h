#pragma once

#include "screen/Field.h"

#include <QDate>

class Database;
struct AppContext;

// The filter lists of the shift screens: "全部" first, then the names.
namespace ShiftFilters {
void fill(Field& list, const QStringList& names);
// The id of the store or operator chosen; 0 on "全部".
qint64 storeId(Database& db, const Field& list);
qint64 adminId(Database& db, const Field& list);
QDate date(const Field& field);
// Refuses anyone but an administrator with the settings' message; true when refused.
bool refuseNonAdministrator(AppContext& ctx);
} // namespace ShiftFilters

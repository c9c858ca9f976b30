#pragma once

#include <QDate>

class SqlGridModel;

// The lists of closed shifts for the admins' screens.
namespace ShiftLists {
// Closed shifts of the days from..to, of a store and an operator (0: all), in the order closed.
// Its first column, 班次号, is the shift's id.
void shifts(SqlGridModel& grid, const QDate& from, const QDate& to, qint64 storeId, qint64 adminId);
// The day close: the shifts of a store (0: all) closed that day, one row per operator by name,
// and a row "合计" last. Its first column (a sort key) is for hiding.
void day(SqlGridModel& grid, const QDate& day, qint64 storeId);
} // namespace ShiftLists

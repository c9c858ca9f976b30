#pragma once

#include "base/Money.h"

#include <QDate>
#include <QVariant>

#include <optional>
#include <vector>

class Database;
class SqlGridModel;

// The retail sales or the stored-value recharges of whole days, from the first day's start up to
// the start of the day after the last (a second day before the first, or a day that cannot be read,
// covers nothing), for one store, salesperson and operator (a filter left out counts them all):
// their figures, and their rows in grids.
//
// A returned line is stored with a negative quantity (and possibly a negative price or points): a
// line is a return when its quantity or its amount is negative, whatever the sign of its price.
// Amounts count as positive, a return's quantity lowers the number of items, and the line list
// shows a return's quantity, amount and points as negative.
class SalesStatistics {
public:
    struct Filter {
        QDate first;
        QDate last;
        std::optional<qint64> storeId;
        std::optional<qint64> guideId; // the sale lines' salesperson
        std::optional<qint64> adminId;
    };
    // nullopt or null: nothing to add up
    struct SaleFigures {
        std::optional<Money> amount;   // every line, returns included
        std::optional<Money> returned; // the returned lines
        std::optional<Money> cash;
        std::optional<Money> card;
        QVariant quantity; // items sold less items returned
        QVariant points;   // of the sales
    };

    // One point of a chart: a day's amount, or a kind's ("现金", "储值"; "充值", "提现").
    struct DayAmount {
        QDate day;
        Money amount;
    };
    struct KindAmount {
        QString kind;
        Money amount;
    };

    explicit SalesStatistics(Database& db) : db_(db) {}

    // Fills `sales` with one row per sale and `lines` with the sale lines, newest first.
    SaleFigures sales(SqlGridModel& sales, SqlGridModel& lines, const Filter& filter) const;
    // The amount recharged; fills `recharges` with them, newest first.
    std::optional<Money> recharges(SqlGridModel& recharges, const Filter& filter) const;
    // The takings of each day of the period (cash and card of its sales), every day from the first
    // to the last; a period longer than a year lists only the days with sales. They add up to the
    // cash and card totals of sales().
    std::vector<DayAmount> takingsByDay(const Filter& filter) const;
    // The recharges of each day, the same way; they add up to recharges().
    std::vector<DayAmount> rechargesByDay(const Filter& filter) const;
    // The recharges apart from the withdrawals (negative); together they are recharges().
    std::vector<KindAmount> rechargesByKind(const Filter& filter) const;
    // What every member's card holds, whatever the period.
    std::optional<Money> storedValue() const;

private:
    Database& db_;
};

#pragma once

#include "base/Money.h"

#include <QDate>

#include <optional>

class Database;
class SqlGridModel;

// The count-card top-ups or consumptions of whole days, from the first day's start up to the start
// of the day after the last, for one service item, salesperson, store and operator (a filter left
// out counts them all): their totals, and their rows in a grid.
class CountCardStatistics {
public:
    struct Filter {
        QDate first;
        QDate last;
        std::optional<qint64> serviceId;
        std::optional<qint64> guideId;
        std::optional<qint64> storeId;
        std::optional<qint64> adminId;
    };
    // nullopt: no row to add up
    struct TopUpTotals {
        std::optional<Money> amount;
        std::optional<qint64> uses;
        std::optional<qint64> points;
    };

    explicit CountCardStatistics(Database& db) : db_(db) {}

    TopUpTotals topUps(SqlGridModel& grid, const Filter& filter) const;
    // The uses taken less those given back.
    std::optional<qint64> consumptions(SqlGridModel& grid, const Filter& filter) const;
    // The top-ups' columns, no row.
    void listNone(SqlGridModel& grid) const;

private:
    Database& db_;
};

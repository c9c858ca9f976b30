/*
 * Declares the redemption lister, which holds only a reference to the Database it is given; that
 * Database must outlive it.
 */
#pragma once

#include <QtGlobal>

class Database;
class SqlGridModel;

// The points redemptions (User_Cash), newest first.
class RedemptionStore {
public:
    explicit RedemptionStore(Database& db) : db_(db) {}

    void listAll(SqlGridModel& grid) const;
    void listFor(SqlGridModel& grid, qint64 memberId) const;

private:
    Database& db_;
};

#pragma once

#include "countcards/HistoryKey.h"

#include <QtGlobal>

class Database;
class SqlGridModel;

// The history of the count-card top-ups (TblAddCardCountHistory, one row per top-up), as lists.
class TopUpHistoryStore {
public:
    explicit TopUpHistoryStore(Database& db) : db_(db) {}

    // As the top-up screen lists them: every top-up, or a member's (of one item when serviceId is
    // not 0).
    void listAll(SqlGridModel& grid) const;
    void listFor(SqlGridModel& grid, qint64 memberId, qint64 serviceId = 0) const;
    // As the count-card query lists them, with the salesperson, store and operator.
    void listWithStaff(SqlGridModel& grid, HistoryKey key, qint64 id) const;

private:
    Database& db_;
};

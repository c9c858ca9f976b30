#pragma once

#include "countcards/HistoryKey.h"

#include <QString>

class Database;
class SqlGridModel;

// The count-card consumptions (TblCardCountSale) and their history (TblCardCountSaleHistory: the
// consumptions and the returns, as negative counts), as lists.
class ConsumptionStore {
public:
    explicit ConsumptionStore(Database& db) : db_(db) {}

    // The member's consumptions, each once for every history row of its bill (-1: none).
    void listSalesFor(SqlGridModel& grid, qint64 memberId) const;
    // History lines of the member, of one bill, or none.
    void listLinesFor(SqlGridModel& grid, qint64 memberId) const;
    void listLinesOfBill(SqlGridModel& grid, const QString& billNo) const;
    void listNoLines(SqlGridModel& grid) const;
    // As the count-card query lists them, with the salesperson, store and operator.
    void listWithStaff(SqlGridModel& grid, HistoryKey key, qint64 id) const;

private:
    void listLines(SqlGridModel& grid, const QString& condition, const QVariant& value) const;

    Database& db_;
};

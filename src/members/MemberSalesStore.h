#pragma once

#include <QtGlobal>

class Database;
class SqlGridModel;

// A member's consumption bills (S_Sale_All) and the lines of one bill (S_SaleDetail_All), as the
// member query shows them, newest first.
class MemberSalesStore {
public:
    explicit MemberSalesStore(Database& db) : db_(db) {}

    void listBillsFor(SqlGridModel& grid, qint64 memberId) const;
    // A return line holds a negative quantity; its totals show as positive amounts.
    void listLinesOf(SqlGridModel& grid, qint64 billId) const;

private:
    Database& db_;
};

#pragma once

#include "base/Money.h"
#include "shop/OrderLine.h"

#include <QString>

class Database;
class SqlGridModel;

// The goods waiting to be paid (S_Order): the pending lines of a member at the consumption
// screens, and the lines of a bill at the bill screens. The payment services turn them into a sale.
class OrderStore {
public:
    explicit OrderStore(Database& db) : db_(db) {}

    // A member's pending lines, oldest first, with the names of their category, brand, guide and
    // store and each line's totals.
    void listForMember(SqlGridModel& grid, qint64 memberId) const;
    bool memberHasLines(qint64 memberId) const;
    void addForMember(const OrderLine& line) const;
    void removeMemberLine(qint64 orderId, qint64 memberId) const;
    void removeMemberLines(qint64 memberId) const;

    // A bill's lines in the order they were added, with the names of their store, brand,
    // category, operator and guide.
    void listForBill(SqlGridModel& grid, const QString& billNo) const;
    // The same columns without any row.
    void listNoBill(SqlGridModel& grid) const;
    struct BillTotals {
        Money amount;        // each line's discounted unit price times its quantity
        qint64 quantity = 0; // the units
        qint64 points = 0;   // each line's unit points times its quantity
    };
    BillTotals billTotals(const QString& billNo) const;
    bool billHasLines(const QString& billNo) const;
    // In a transaction of its own; a failure throws DbError carrying the insert statement and
    // writes nothing.
    void addToBill(const OrderLine& line) const;
    // In a transaction of its own; a failure throws DbError and deletes nothing.
    void removeFromBill(qint64 orderId, const QString& billNo) const;

private:
    Database& db_;
};

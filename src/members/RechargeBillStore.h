#pragma once

#include <QDate>
#include <QString>

class Database;
class SqlGridModel;

// The recharge bills (TblAddMoney, shown through AddMoneyView with the member and the store),
// newest first.
class RechargeBillStore {
public:
    // The bill-number series of the recharge bills.
    static inline const QString Series = QStringLiteral("TblAddMoney");

    explicit RechargeBillStore(Database& db) : db_(db) {}

    void listAll(SqlGridModel& grid) const;
    // The bills of the members with this card.
    void listForCard(SqlGridModel& grid, const QString& card) const;
    // The number the next bill made on that day would get.
    QString nextBillNo(const QDate& day) const;

private:
    Database& db_;
};

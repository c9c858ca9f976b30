#pragma once

#include "base/Money.h"

#include <QString>

#include <vector>

class Database;

// Stored value members brought with them from before this till, by a member import, kept in
// TblOpeningBalance: one row per imported balance and one per change a later import made to it.
// They belong to the member's history (a balance is its openings, recharges and card payments)
// but are no takings: no recharge row, no shift entry, nothing in the statistics or the closes.
class OpeningBalances {
public:
    struct Origin {
        QString source; // what the balances came from: the file's name
        QString maker;  // the operator
        qint64 adminId = 0;
    };
    // A member's stored value as it stands, and whether it ever moved at the till: a recharge, a
    // withdrawal or a payment from the card.
    struct Held {
        qint64 memberId = 0;
        Money balance;
        bool movedAtTill = false;
    };

    // The rows it writes carry this till's store and the moment it was made.
    OpeningBalances(Database& db, Origin origin);

    // The members holding this card number (more than one only in data from elsewhere). Inside a
    // transaction their rows stay locked until it ends.
    static std::vector<Held> held(Database& db, const QString& card);
    // Call inside the import's transaction.
    void record(qint64 memberId, Money amount);

private:
    Database& db_;
    Origin origin_;
    qint64 storeId_;
    QString date_;
};

#pragma once

#include "base/Money.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// Puts money on a member's stored value, or pays it out when the amount is negative, in one
// transaction: the balance is read and locked, the bill number taken, the TblAddMoney bill written
// and User_ChuZhi changed, all or nothing.
class RechargeService {
public:
    struct Request {
        QString card;      // exactly one member must have it
        QString storeName; // as the store list shows it
        Money amount;      // negative: a withdrawal
        QString maker;     // the operator's name
        int adminId = 0;
        QDateTime when;
    };
    enum class Refusal {
        None,
        NoMember,   // no member, or several, with the card
        NoStore,    // the store is no longer on file
        NotCovered, // a withdrawal larger than the balance
    };
    struct Result {
        Refusal refusal = Refusal::None;
        QString billNo;
        // the balance as stored when the member was read; none when there was no member
        std::optional<Money> before;
    };

    explicit RechargeService(Database& db) : db_(db) {}

    // A refusal writes nothing; a database failure throws DbError and writes nothing.
    Result recharge(const Request& request);

private:
    Database& db_;
};

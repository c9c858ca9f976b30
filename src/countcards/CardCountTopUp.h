#pragma once

#include "base/Money.h"

#include <QString>

class Database;

// Loads uses of a service item onto a member's count card, in one transaction: the first top-up of
// an item creates the member's record of it, a later one adds to it; each writes one history row
// and adds the amount paid to the member's running totals. No stored value or points move.
class CardCountTopUp {
public:
    struct Request {
        qint64 memberId = 0;
        qint64 serviceId = 0;
        int uses = 0; // may be negative: a correction
        Money amount;
        int points = 0;
        qint64 adminId = 0;
        qint64 guideId = 0;
        qint64 storeId = 0;
        QString remark;
        QString recordDate; // a later top-up dates the record with this (empty: now)
    };
    enum class Refusal {
        None,
        UsesBelowZero, // the uses left would go below zero, or a first top-up is not positive
    };

    // A refusal writes nothing; a database failure throws DbError and writes nothing.
    static Refusal load(Database& db, const Request& request);
};

#pragma once

#include "base/Money.h"

#include <QString>

class Database;

// A member exchanges points for an item, in one transaction: the member's points as stored now are
// read and locked, checked, the User_Cash row written and User_Num lowered, all or nothing.
class PointsRedemption {
public:
    struct Request {
        qint64 memberId = 0;
        QString card; // as shown, written into the redemption row
        QString name;
        QString item;
        Money value;
        qint64 points = 0; // redeemed
        Money cash;        // added in cash
        QString remark;
        QString maker; // the operator's name
    };
    enum class Refusal {
        None,
        NoMember,  // the member is no longer on file
        NotEnough, // the member holds fewer points than redeemed
    };
    struct Result {
        Refusal refusal = Refusal::None;
        qint64 pointsLeft = 0; // the member's points after the action, or as stored when refused
    };

    explicit PointsRedemption(Database& db) : db_(db) {}

    // A refusal writes nothing; a database failure throws DbError and writes nothing.
    Result redeem(const Request& request);

private:
    Database& db_;
};

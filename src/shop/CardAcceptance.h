#pragma once

#include "shop/Member.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct AppContext;

// Whether a member card may be used now, the one rule of every screen that takes a card. The
// checks run in a fixed order and the first one that fails is the reason; each screen shows its
// own message for each reason.
class CardAcceptance {
public:
    enum class Reason {
        Accepted,
        Unknown,          // no member has this card
        Duplicate,        // several members have it (only when the screen asks for one member)
        Locked,           // User_Stop is 1
        Expired,          // now is at or after User_Date
        ExpiryUnreadable, // User_Date is empty or not a date
        WrongPassword,    // the password typed (or none, when the prompt was closed) does not match
    };

    // What a screen checks. The card password is asked only while card passwords are on (the
    // setting FEnabledCard is 1), through the card password prompt.
    struct Rules {
        bool refuseLockedOrExpired = true;
        bool askPassword = true;
        bool requireSingleMember = false;
    };
    // The rules of a screen that only needs the card's member: no lock, expiry or password check.
    static Rules lookUpOnly() { return {false, false, false}; }

    struct Result {
        Reason reason = Reason::Unknown;
        std::optional<Member> member; // the member, whatever the reason, when there is one
        bool accepted() const { return reason == Reason::Accepted; }
    };

    static Result check(AppContext& ctx, const QString& card, const Rules& rules,
                        const QDateTime& now = QDateTime::currentDateTime());
    // The last check alone, for a screen that has more to check of the member before it asks:
    // true when card passwords are off or the password given matches.
    static bool passwordGiven(AppContext& ctx, const Member& member);
};

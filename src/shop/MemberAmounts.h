#pragma once

#include "base/Money.h"

#include <QtGlobal>

class Database;

// A member's stored value and total spent as stored, read inside the action's transaction before
// the statements that move them: an amount Money cannot read throws UnreadableAmount there, so the
// action stops before it writes anything (the database would do its sums on it as if it were 0).
struct MemberAmounts {
    Money storedValue;
    Money spent;
    bool found = false;

    // The server's row is locked until the transaction ends.
    static MemberAmounts read(Database& db, qint64 memberId);
};

#pragma once

#include "base/Money.h"

class Database;

// Every action that takes or pays money, or uses a count card, writes what it moved into the open
// shift of its operator on this till, inside the action's own transaction: the entry commits with
// the action or not at all. The till is the Database's (its settings' [till] name), so two tills on
// one server keep their shifts apart even for the same operator at the same second.
class ShiftJournal {
public:
    enum class Kind { Sale = 1, Return = 2, Recharge = 3, TopUp = 4, CountUse = 5, CountReturn = 6 };
    struct Entry {
        Kind kind = Kind::Sale;
        qint64 rowId = 0; // the action's own row
        Money cash;       // cash taken (negative: paid out)
        Money card;       // stored value taken (negative: given back)
        qint64 uses = 0;  // count-card uses consumed (negative: given back)
    };

    // The open shift of the operator on this till, opened with no float when there is none.
    // Call inside a transaction.
    static qint64 openShift(Database& db, qint64 adminId);
    // The open shift to close, opened with no float when there is none. On the server its row is
    // held for update in the same statement: an action of this shift still running elsewhere
    // commits first. Call inside the closing transaction.
    static qint64 shiftToClose(Database& db, qint64 adminId);
    // Call inside the action's transaction.
    static void record(Database& db, qint64 adminId, const Entry& entry);
    // The open shift of the operator on this till; 0 when there is none.
    static qint64 currentShift(Database& db, qint64 adminId);
};

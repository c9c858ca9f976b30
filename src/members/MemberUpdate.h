#pragma once

#include "shop/Member.h"

#include <QString>

#include <optional>

class Database;

// Saves the personal data, expiry, lock and card password of a member, in one transaction, as long
// as the member is still on file and no other member has the card. Balances are never touched.
class MemberUpdate {
public:
    enum class Refusal {
        None,
        Missing,   // no member has the id any more
        CardTaken, // another member has the card
    };

    explicit MemberUpdate(Database& db) : db_(db) {}

    // The member's id names the row; the card, the person, the contact and free fields, the remark,
    // the expiry (date text) and the lock are written. The card password is stored hashed; none
    // keeps the one the member has. A database failure throws DbError and writes nothing.
    Refusal save(const Member& member, const std::optional<QString>& password);

private:
    Database& db_;
};

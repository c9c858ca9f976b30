#pragma once

#include "shop/Member.h"

#include <QString>

#include <optional>

class Database;

// Registers a new member card: one User_Info row, unless a member already has the card, in one
// transaction. The id, the balances and the time of registration take the database defaults.
class CardRegistration {
public:
    enum class Refusal { None, CardExists };

    explicit CardRegistration(Database& db) : db_(db) {}

    // Written from the member: the card, the person, the contact and free fields, the remark, the
    // expiry (date text) and the lock. The card password is stored hashed; none leaves the member
    // without one. A database failure throws DbError and writes nothing.
    Refusal add(const Member& member, const std::optional<QString>& password);

private:
    Database& db_;
};

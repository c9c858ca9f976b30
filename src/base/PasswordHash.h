#pragma once

#include <QString>

// Operator and card passwords: Argon2id hashes in libsodium's self-describing string form.
class PasswordHash {
public:
    static QString hash(const QString& password); // throws std::runtime_error when out of memory
    static bool verify(const QString& storedHash, const QString& password);
    static bool looksHashed(const QString& stored);
};

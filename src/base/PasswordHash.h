#pragma once

#include <QString>

// Operator and card passwords: Argon2id hashes in libsodium's self-describing string form.
class PasswordHash {
public:
    // The work a new hash costs. A stored hash names its own cost, so verifying follows whatever it
    // was made with. Test programs, whose throw-away passwords need resist no one, lower it: at the
    // interactive cost the hashing would take most of their time.
    enum class Cost { Interactive, Minimal };
    static void setCost(Cost cost);
    static Cost cost();

    static QString hash(const QString& password); // throws std::runtime_error when out of memory
    static bool verify(const QString& storedHash, const QString& password);
    static bool looksHashed(const QString& stored);
};

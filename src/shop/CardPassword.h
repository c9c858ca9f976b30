#pragma once

#include <QString>

// Member card passwords are kept as salted hashes. A card without a password (made while card
// passwords were off) holds an empty value and is matched by an empty answer only. A value that is
// not a hash (a database filled elsewhere) is compared as plain text. Both sides are trimmed.
class CardPassword {
public:
    // What User_CardPWD receives for a typed password: empty for an empty one.
    static QString stored(const QString& typed);
    static bool matches(const QString& storedValue, const QString& typed);
    static bool isSet(const QString& storedValue) { return !storedValue.trimmed().isEmpty(); }
};

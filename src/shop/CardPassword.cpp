/*
 * Turns a typed card password into the value to store, and matches an answer against a stored
 * value. An empty stored value means no password, and a value that does not look hashed is
 * compared as plain text.
 */
#include "shop/CardPassword.h"

#include "base/PasswordHash.h"

QString CardPassword::stored(const QString& typed) {
    const QString t = typed.trimmed();
    return t.isEmpty() ? QString() : PasswordHash::hash(t);
}

bool CardPassword::matches(const QString& storedValue, const QString& typed) {
    const QString s = storedValue.trimmed();
    const QString t = typed.trimmed();
    if (s.isEmpty())
        return t.isEmpty();
    if (PasswordHash::looksHashed(s))
        return PasswordHash::verify(s, t);
    return s == t;
}

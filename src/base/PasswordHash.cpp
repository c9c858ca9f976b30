/*
 * Hashes and verifies passwords with libsodium's Argon2id string functions. The cost set by
 * setCost lives in an atomic shared by all threads and only affects new hashes. libsodium is
 * initialised on first use.
 */
#include "base/PasswordHash.h"

#include <sodium.h>

#include <atomic>
#include <stdexcept>

namespace {
std::atomic<PasswordHash::Cost> currentCost{PasswordHash::Cost::Interactive};

void ensureInit() {
    // A function-local static runs sodium_init once, even with concurrent first callers. A failure
    // is remembered, and every later call throws.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

void PasswordHash::setCost(Cost cost) {
    currentCost = cost;
}

PasswordHash::Cost PasswordHash::cost() {
    return currentCost;
}

QString PasswordHash::hash(const QString& password) {
    ensureInit();
    const QByteArray utf8 = password.toUtf8();
    const bool minimal = currentCost == Cost::Minimal;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash the password");
    // libsodium writes a NUL-terminated ASCII string, so Latin-1 reads it unchanged.
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& storedHash, const QString& password) {
    // Text that is not an Argon2id string, or is too long to fit the buffer size with its
    // terminator, fails here without reaching libsodium.
    if (!looksHashed(storedHash))
        return false;
    ensureInit();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool PasswordHash::looksHashed(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) && stored.size() < crypto_pwhash_STRBYTES;
}

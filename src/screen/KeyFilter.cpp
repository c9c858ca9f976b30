/*
 * Builds key predicates that answer whether a typed character is kept. The money filters also read
 * the field's text, so a full stop passes only while the text holds none; the digit filters look
 * at the character alone.
 */
#include "screen/KeyFilter.h"

#include "screen/Field.h"

namespace {
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSecondFullStop(const Field& field, QChar c) {
    return c == QLatin1Char('.') && field.text.contains(QLatin1Char('.'));
}
} // namespace

std::function<bool(QChar)> KeyFilter::money(const Field& field) {
    // Only the field's address is kept, so the field must outlive the filter; each call sees the
    // field's text as it is at that moment.
    const Field* f = &field;
    return [f](QChar c) {
        return isDigit(c) || c == QLatin1Char('\b') || (c == QLatin1Char('.') && !isSecondFullStop(*f, c));
    };
}

std::function<bool(QChar)> KeyFilter::signedMoney(const Field& field) {
    const Field* f = &field;
    return [f](QChar c) {
        return isDigit(c) || c == QLatin1Char('\b') || c == QLatin1Char('-') ||
               (c == QLatin1Char('.') && !isSecondFullStop(*f, c));
    };
}

std::function<bool(QChar)> KeyFilter::digits() {
    return [](QChar c) { return isDigit(c); };
}

std::function<bool(QChar)> KeyFilter::signedDigits() {
    return [](QChar c) { return isDigit(c) || c == QLatin1Char('-'); };
}

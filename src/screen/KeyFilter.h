#pragma once

#include <QChar>

#include <functional>

class Field;

// The keys a field takes; every other key is dropped as it is typed.
namespace KeyFilter {
// An amount of money: ASCII digits and one full stop.
std::function<bool(QChar)> money(const Field& field);
// An amount that may be negative (a withdrawal, a count taken back): also minus signs.
std::function<bool(QChar)> signedMoney(const Field& field);
// A whole number: ASCII digits only.
std::function<bool(QChar)> digits();
// A whole number that may be negative.
std::function<bool(QChar)> signedDigits();
} // namespace KeyFilter

/*
 * Money keeps a signed 64-bit count of ten-thousandths of a yuan and does every step in integers.
 * It widens to __int128 where a sum or product could pass 64 bits and narrows back through
 * checked, which throws instead of wrapping. parse reads decimal text digit by digit, readStored
 * maps each database value type onto the same scale, and fromVariant turns a refusal into
 * UnreadableAmount. The text forms and rounding use remainder tests, never floating point.
 */
#include "base/Money.h"

#include "base/UnreadableAmount.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
// The largest amount read from text or the database, either way: every value that rounds to it
// (to cents for toFixed2) still reads back, and sums and products stay well inside 64 bits.
constexpr std::int64_t kMaxWholeYuan = 100'000'000'000'000;

// Integer division truncates toward zero, so the remainder has the value's sign. A doubled
// remainder magnitude at or above the divisor steps one further from zero: 12350/100 gives 124,
// and -12345/100 gives -123.
__int128 roundDiv(__int128 value, __int128 divisor) // half away from zero
{
    const __int128 q = value / divisor;
    const __int128 r = value % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        return q + (value < 0 ? -1 : 1);
    return q;
}

// The magnitude as an unsigned number: defined for the most negative value too.
std::uint64_t magnitude(std::int64_t raw) {
    return raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
}
} // namespace

Money Money::checked(__int128 raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("金额超出范围");
    return Money(static_cast<std::int64_t>(raw));
}

std::optional<Money> Money::parse(const QString& input) {
    const QString text = input.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    __int128 intPart = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        intPart = intPart * 10 + (text[i].unicode() - '0');
        // Checked after every digit, so a long run of digits stops here instead of growing the
        // __int128 without bound.
        if (intPart > kMaxWholeYuan)
            return std::nullopt;
        ++i;
    }
    const bool hadIntDigits = i > digitsStart;
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool hadFracDigits = false;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            hadFracDigits = true;
            const int d = text[i].unicode() - '0';
            // Four decimals are kept; the fifth only decides rounding and later ones are read but
            // ignored. For example, "1.23456" keeps 2345, sees 6, and gives raw 12346.
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = d >= 5;
                ++fracDigits;
            }
            ++i;
        }
    }
    if (i != text.size() || (!hadIntDigits && !hadFracDigits))
        return std::nullopt;
    // Pads the kept decimals to four places: ".25" has frac 25 with two digits, padded to 2500, so
    // raw is 2500.
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    const __int128 raw = intPart * kScale + frac + (roundUp ? 1 : 0);
    if (raw > kMaxWholeYuan * kScale)
        return std::nullopt;
    return Money(static_cast<std::int64_t>(negative ? -raw : raw));
}

std::optional<Money> Money::readStored(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        // A ULongLong above the limit is refused before it is converted to a signed value.
        if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > std::uint64_t(kMaxWholeYuan))
            return std::nullopt;
        const qlonglong n = value.toLongLong();
        if (n > kMaxWholeYuan || n < -kMaxWholeYuan)
            return std::nullopt;
        return Money(n * kScale);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 1e14)
            return std::nullopt;
        // The value is scaled first and then rounded once: 0.123456 becomes 1234.56, and llround
        // gives raw 1235.
        return Money(static_cast<std::int64_t>(std::llround(d * kScale)));
    }
    default: {
        const QString text = value.toString();
        if (auto m = parse(text))
            return m;
        // SQLite may hand back a float column as "1.0e-05"-style text
        bool ok = false;
        const double d = text.toDouble(&ok);
        // The recursion ends in the Double case, where the same finiteness and range test applies.
        return ok ? readStored(QVariant(d)) : std::nullopt;
    }
    }
}

Money Money::fromVariant(const QVariant& value) {
    if (const std::optional<Money> m = readStored(value))
        return *m;
    throw UnreadableAmount(value.toString());
}

QString Money::toFixed2() const {
    // Rounds to cents first, then prints the sign and magnitude separately. Raw -12345 gives cents
    // -123, which becomes "-1.23".
    const std::int64_t cents = static_cast<std::int64_t>(roundDiv(raw_, 100));
    const std::uint64_t a = magnitude(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toShortest() const {
    const std::uint64_t a = magnitude(raw_);
    QString s = QString::number(a / kScale);
    const std::uint64_t frac = a % kScale;
    if (frac != 0) {
        // The fraction is padded to four digits before trailing zeros are cut: raw 1250 gives
        // "1250", then "125", so the result is "0.125".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return raw_ < 0 ? QLatin1Char('-') + s : s;
}

Money Money::roundedHalfEven(int decimals) const {
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    std::int64_t q = raw_ / unit;
    const std::int64_t r = raw_ % unit;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    // Ties go to the even quotient. With two decimals the unit is 100: raw 12350 gives q 123,
    // which is odd, so 1.24; raw 12250 keeps 1.22.
    if (twice > unit || (twice == unit && (q % 2 != 0)))
        q += raw_ < 0 ? -1 : 1;
    return checked(static_cast<__int128>(q) * unit);
}

Money Money::times(Money factor) const {
    // The raw product carries eight decimals, so dividing by kScale brings it back to four. For
    // example, 100 yuan times 0.95 is 1,000,000 × 9,500 / 10,000 = 950,000, which is 95 yuan.
    return checked(roundDiv(static_cast<__int128>(raw_) * factor.raw_, kScale));
}

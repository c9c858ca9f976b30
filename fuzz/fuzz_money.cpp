// Money: parsing typed and stored amounts, the two display forms, rounding and products.
//   parse        agrees with a plain reading of the grammar (sign, digits, full stop, digits; a
//                fifth decimal rounds half away from zero; at most 10^14 either way)
//   toShortest   canonical (no trailing zeros, no "-0") and parses back to the same value
//   toFixed2     "d.dd" and parses back to the value rounded half away from zero to cents
//   roundedHalfEven, times, + - *   equal an exact 128-bit computation, or throw
//                std::overflow_error when that does not fit in 64 bits (never wrap)
//   fromVariant  integers, doubles and texts as the database hands them back, without overflow;
//                what it cannot read throws UnreadableAmount, exactly where readStored gives nothing
#include "FuzzInput.h"

#include "base/Money.h"
#include "base/UnreadableAmount.h"

#include <QRegularExpression>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {
using i128 = __int128;

// Whole amounts beyond this bound in either direction are outside what the checks below expect
// Money to read, so inputs on both sides of it are interesting.
constexpr std::int64_t kMaxWholeYuan = 100'000'000'000'000; // the largest amount parse and fromVariant read
// The same bound in raw units; referenceParse compares its four-decimal raw value against it, and
// checkForms uses it to decide which values can round-trip through text.
constexpr std::int64_t kMaxRaw = kMaxWholeYuan * Money::kScale;

// Digits come from the remainder's absolute value at each step, so a negative value is never
// negated as a whole; -123 gives remainders -3, -2, -1, prepended as "123", then "-123". The
// do-while yields "0" for zero.
QString str(i128 v) {
    const bool negative = v < 0;
    QString s;
    do {
        const int d = static_cast<int>(negative ? -(v % 10) : v % 10);
        s.prepend(QChar(u'0' + d));
        v /= 10;
    } while (v != 0);
    return negative ? QLatin1Char('-') + s : s;
}

// Whether an exact 128-bit result fits in int64; this decides whether a check expects a value or
// std::overflow_error.
bool fits(i128 v) {
    return v <= std::numeric_limits<std::int64_t>::max() && v >= std::numeric_limits<std::int64_t>::min();
}

// True only when op throws std::overflow_error; any other exception passes through to the fuzzer.
template <typename Op> bool overflows(Op op) {
    try {
        op();
    } catch (const std::overflow_error&) {
        return true;
    }
    return false;
}

// Rounds the magnitude and restores the sign, so halves go away from zero, and returns the
// quotient in units; -150 with unit 100 gives a = 150, q = (150 + 50) / 100 = 2, result -2.
i128 roundAway(i128 value, i128 unit) {
    const i128 a = value < 0 ? -value : value;
    const i128 q = (a + unit / 2) / unit;
    return value < 0 ? -q : q;
}

// Truncating division, then a step away from zero when the remainder is over half a unit, or
// exactly half with an odd quotient: 250/100 stays 2, 350/100 becomes 4, -350/100 becomes -4.
i128 roundEven(i128 value, i128 unit) {
    i128 q = value / unit;
    const i128 r = value % unit;
    const i128 twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && q % 2 != 0))
        q += value < 0 ? -1 : 1;
    return q;
}

// The grammar read plainly: nullopt when the text is not an amount Money accepts.
std::optional<i128> referenceParse(const QString& input) {
    // Sign, digits, optional point and digits; both digit groups may be empty and surrounding
    // whitespace is trimmed, so "." and "-" match and are refused just below.
    static const QRegularExpression grammar(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = grammar.match(input.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    const QString decimals = m.captured(3);
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt;
    // Leading zeros do not count toward the 15-digit limit, so "000123" is read as "123".
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // With at most 15 whole digits plus four decimals the value stays far inside 128 bits; longer
    // inputs exceed the bound anyway.
    if (whole.size() > 15)
        return std::nullopt;
    i128 v = 0;
    for (const QChar c : whole)
        v = v * 10 + (c.unicode() - u'0');
    // Exactly four decimals, zero-padded: "1.5" becomes 15000.
    for (int k = 0; k < 4; ++k)
        v = v * 10 + (k < decimals.size() ? decimals[k].unicode() - u'0' : 0);
    // Only the fifth decimal decides rounding, on the magnitude before the sign is applied:
    // "0.00005" gives 1 and "-0.00005" gives -1; later digits are ignored.
    if (decimals.size() > 4 && decimals[4] >= QLatin1Char('5'))
        ++v;
    // The bound is checked after rounding, so 10^14 itself is read while 100000000000000.00005 is
    // refused.
    if (v > kMaxRaw)
        return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

void checkParse(const QString& text) {
    const std::optional<Money> parsed = Money::parse(text);
    const std::optional<i128> expected = referenceParse(text);
    FUZZ_CHECK(parsed.has_value() == expected.has_value(), QStringLiteral("parse(\"%1\")").arg(text));
    if (parsed)
        FUZZ_CHECK(
            parsed->raw() == *expected,
            QStringLiteral("parse(\"%1\") = %2, expected %3").arg(text, str(parsed->raw()), str(*expected)));
}

// The decimal text of raw / 10^scale, with exactly `decimals` decimals or (-1) the fewest.
QString decimalText(i128 raw, int decimals) {
    // Magnitude digits padded to at least five so at least one whole digit stays: raw 5 gives
    // "00005", whole "0", fraction "0005".
    const bool negative = raw < 0;
    const i128 a = negative ? -raw : raw;
    QString digits = str(a);
    while (digits.size() < 5)
        digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - 4);
    QString fraction = digits.right(4);
    // With -1 trailing zeros go: raw 12340 gives "1.2340" and then "1.234". Otherwise the fraction
    // is cut, not rounded, so callers pass values that are already rounded.
    if (decimals < 0) {
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    } else {
        fraction = fraction.left(decimals);
    }
    const QString text = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    return negative && a != 0 ? QLatin1Char('-') + text : text;
}

void checkForms(Money m) {
    static const QRegularExpression shortestForm(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    static const QRegularExpression fixedForm(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]{2}$"));
    const QString raw = str(m.raw());
    // Only amounts inside parse's range can come back from their own text.
    const bool parseable = m.raw() <= kMaxRaw && m.raw() >= -kMaxRaw;

    const QString shortest = m.toShortest();
    FUZZ_CHECK(shortestForm.match(shortest).hasMatch() && shortest != QLatin1String("-0"),
               raw + QStringLiteral(" -> ") + shortest);
    FUZZ_CHECK(shortest == decimalText(m.raw(), -1), raw + QStringLiteral(" -> ") + shortest);
    FUZZ_CHECK(m.toVariant().toString() == shortest, raw);
    if (parseable) {
        const std::optional<Money> back = Money::parse(shortest);
        FUZZ_CHECK(back && *back == m, raw + QStringLiteral(" -> ") + shortest);
        FUZZ_CHECK(Money::fromVariant(QVariant(shortest)) == m, raw);
    }

    const QString fixed = m.toFixed2();
    FUZZ_CHECK(fixedForm.match(fixed).hasMatch() && fixed != QLatin1String("-0.00"),
               raw + QStringLiteral(" -> ") + fixed);
    // Raw 12350 rounds away to 124 cents, so the expected text is decimalText(12400, 2) = "1.24".
    FUZZ_CHECK(fixed == decimalText(roundAway(m.raw(), 100) * 100, 2), raw + QStringLiteral(" -> ") + fixed);
    if (parseable) {
        const std::optional<Money> cents = Money::parse(fixed);
        FUZZ_CHECK(cents && cents->raw() == roundAway(m.raw(), 100) * 100,
                   raw + QStringLiteral(" -> ") + fixed);
    }

    // Requests from -2 to 6 include out-of-range ones; the expectation clamps them to 0..4, so 6
    // keeps the raw value (unit 1) and -2 rounds to whole units (unit 10^4).
    for (int decimals = -2; decimals <= 6; ++decimals) {
        const int d = std::clamp(decimals, 0, 4);
        i128 unit = 1;
        for (int k = d; k < 4; ++k)
            unit *= 10;
        // Raw 25000 at 0 decimals: unit 10000, roundEven gives 2 (half to even), so 20000 is
        // expected.
        const i128 expected = roundEven(m.raw(), unit) * unit;
        const QString what = QStringLiteral("%1 to %2 decimals").arg(raw).arg(decimals);
        // Near the int64 limits rounding outward can leave the range; then the call must throw,
        // never wrap.
        if (!fits(expected)) {
            FUZZ_CHECK(overflows([&] { m.roundedHalfEven(decimals); }), what);
            continue;
        }
        const Money r = m.roundedHalfEven(decimals);
        FUZZ_CHECK(r.raw() == expected, what + QStringLiteral(": ") + str(r.raw()));
    }
}

// Sums, differences, negation and multiples: exact, or std::overflow_error.
void checkArithmetic(Money a, Money b, std::int64_t n) {
    const QString what = str(a.raw()) + QStringLiteral(", ") + str(b.raw()) + QStringLiteral(", ") + str(n);
    // When the exact result fits, the operation must neither throw nor differ from it; when it
    // does not fit, it must throw std::overflow_error.
    const auto expect = [&](i128 exact, auto op, const char* name) {
        if (fits(exact)) {
            Money r;
            try {
                r = op();
            } catch (const std::overflow_error&) {
                FUZZ_CHECK(false,
                           what + QStringLiteral(": ") + QLatin1String(name) + QStringLiteral(" refused"));
            }
            FUZZ_CHECK(r.raw() == exact, what + QStringLiteral(": ") + QLatin1String(name));
        } else {
            FUZZ_CHECK(overflows(op),
                       what + QStringLiteral(": ") + QLatin1String(name) + QStringLiteral(" wrapped"));
        }
    };
    expect(
        static_cast<i128>(a.raw()) + b.raw(), [&] { return a + b; }, "+");
    expect(
        static_cast<i128>(a.raw()) - b.raw(), [&] { return a - b; }, "-");
    // Negation overflows only for the int64 minimum, whose negation is 2^63.
    expect(
        -static_cast<i128>(a.raw()), [&] { return -a; }, "negation");
    // Both factors are int64, so their exact product always fits in 128 bits.
    expect(
        static_cast<i128>(a.raw()) * n, [&] { return a * n; }, "*");
    expect(
        static_cast<i128>(a.raw()) + b.raw(),
        [&] {
            Money c = a;
            c += b;
            return c;
        },
        "+=");
    expect(
        static_cast<i128>(a.raw()) - b.raw(),
        [&] {
            Money c = a;
            c -= b;
            return c;
        },
        "-=");
}

void checkTimes(Money a, Money b) {
    // The product of two raws carries the scale twice; dividing by kScale with half-away rounding
    // gives the expected raw. Both operand orders must then overflow together or agree.
    const i128 exact = roundAway(static_cast<i128>(a.raw()) * b.raw(), Money::kScale);
    if (!fits(exact)) {
        FUZZ_CHECK(overflows([&] { a.times(b); }), str(a.raw()) + QStringLiteral(" × ") + str(b.raw()));
        FUZZ_CHECK(overflows([&] { b.times(a); }), str(a.raw()) + QStringLiteral(" × ") + str(b.raw()));
        return;
    }
    FUZZ_CHECK(a.times(b).raw() == exact, str(a.raw()) + QStringLiteral(" × ") + str(b.raw()));
    FUZZ_CHECK(b.times(a) == a.times(b), str(a.raw()) + QStringLiteral(" × ") + str(b.raw()));
}

// fromVariant reads what readStored reads, and throws UnreadableAmount exactly where readStored
// gives nothing.
std::optional<Money> stored(const QVariant& v, const QString& shown) {
    const std::optional<Money> r = Money::readStored(v);
    bool threw = false;
    try {
        // A value from fromVariant where readStored gives nothing fails the check on the next
        // line.
        const Money m = Money::fromVariant(v);
        FUZZ_CHECK(r && m == *r, shown);
    } catch (const UnreadableAmount&) {
        threw = true;
    }
    FUZZ_CHECK(threw == !r, shown);
    return r;
}

void checkStoredNumbers(std::int64_t integer, std::uint64_t doubleBits, const QString& text) {
    const std::optional<Money> fromInteger = stored(QVariant(static_cast<qlonglong>(integer)), str(integer));
    if (integer <= kMaxWholeYuan && integer >= -kMaxWholeYuan)
        FUZZ_CHECK(fromInteger && fromInteger->raw() == integer * Money::kScale, str(integer));
    else
        FUZZ_CHECK(!fromInteger, str(integer)); // beyond any amount: unreadable, never 0
    // Truncation to int keeps the value far inside the 10^14 bound, so it must always read as a
    // whole amount.
    const int small = static_cast<int>(integer);
    const std::optional<Money> fromInt = stored(QVariant(small), str(small));
    FUZZ_CHECK(fromInt && fromInt->raw() == static_cast<std::int64_t>(small) * Money::kScale, str(small));

    double d = 0;
    // Raw bits become the double, so NaN, infinities and subnormals all reach fromVariant.
    std::memcpy(&d, &doubleBits, sizeof d);
    const std::optional<Money> fromDouble = stored(QVariant(d), QString::number(d, 'g', 17));
    if (std::isfinite(d) && std::fabs(d) <= 1e14)
        FUZZ_CHECK(fromDouble && fromDouble->raw() == std::llround(d * Money::kScale), QString::number(d, 'g', 17));
    else
        FUZZ_CHECK(!fromDouble, QString::number(d, 'g', 17));

    const std::optional<Money> fromText = stored(QVariant(text), text);
    // A text that parse refuses may still be read by readStored, but only within the same bound.
    if (const std::optional<Money> parsed = Money::parse(text))
        FUZZ_CHECK(fromText && *fromText == *parsed, text);
    else if (fromText)
        FUZZ_CHECK(std::llabs(fromText->raw()) <= kMaxRaw, text);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // Fixed-size values are taken first so that the last text can take all remaining bytes.
    const auto integer = in.ConsumeIntegral<std::int64_t>();
    const auto doubleBits = in.ConsumeIntegral<std::uint64_t>();
    // Half the time any int64, which reaches the overflow paths; otherwise a value that
    // round-trips through parse.
    const auto raw = in.ConsumeBool() ? in.ConsumeIntegral<std::int64_t>()
                                      : in.ConsumeIntegralInRange<std::int64_t>(-kMaxRaw, kMaxRaw);
    const auto multiple = in.ConsumeBool() ? in.ConsumeIntegral<std::int64_t>()
                                           : in.ConsumeIntegralInRange<std::int64_t>(-100000, 100000);
    const QString first = FuzzInput::text(in, 64);
    const QString second = FuzzInput::rest(in);

    checkParse(first);
    checkParse(second);
    checkStoredNumbers(integer, doubleBits, first);

    const Money fromRaw = Money::fromRaw(raw);
    checkForms(fromRaw);
    const std::optional<Money> a = Money::parse(first);
    const std::optional<Money> b = Money::parse(second);
    if (a)
        checkForms(*a);
    if (b)
        checkForms(*b);
    // When a text does not parse, fromRaw stands in so that products and sums are checked on every
    // input.
    checkTimes(a.value_or(fromRaw), b.value_or(fromRaw));
    checkArithmetic(a.value_or(fromRaw), b.value_or(fromRaw), multiple);
    checkArithmetic(fromRaw, b.value_or(Money::fromRaw(integer)), multiple);
    // Ordering must agree with the ordering of the raw values.
    if (a && b)
        FUZZ_CHECK((*a < *b) == (a->raw() < b->raw()), first + QStringLiteral(", ") + second);
    return 0;
}

#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

// An exact amount of money in yuan with four decimals (a count of 1/10000 yuan), the way a currency
// column holds it. Never passes through binary floating point.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { return Money(raw); }
    static constexpr Money fromYuan(std::int64_t yuan) { return Money(yuan * kScale); }

    // Plain decimal text: optional sign, digits, optional full stop and decimals ("12", "-3.5", ".25",
    // "7."), at most 100,000,000,000,000 either way. More than four decimals round half away from
    // zero. Anything else gives nullopt.
    static std::optional<Money> parse(const QString& text);
    // A value read from the database: decimal text, integer, or (from a float column) a double
    // rounded to four decimals; NULL is zero. Text that is no number, and a number beyond
    // 100,000,000,000,000 either way, throw UnreadableAmount: read as zero, a balance would be shown
    // as 0 and then overwritten by the next recharge.
    static Money fromVariant(const QVariant& value);
    // The same without throwing: nullopt for what fromVariant refuses (a grid shows it as stored).
    static std::optional<Money> readStored(const QVariant& value);

    constexpr std::int64_t raw() const { return raw_; }
    bool isZero() const { return raw_ == 0; }

    // "0.00": two decimals, rounded half away from zero.
    QString toFixed2() const;
    // The shortest decimal text: no trailing zeros, no trailing full stop ("12.5", "3", "-0.25").
    QString toShortest() const;
    // For binding into a statement: the exact decimal text.
    QVariant toVariant() const { return toShortest(); }

    // Round to 0..4 decimals, halves going to the even neighbour.
    Money roundedHalfEven(int decimals) const;

    // Arithmetic is exact; a result beyond 64 bits throws std::overflow_error rather than wrap.
    Money operator+(Money o) const { return checked(static_cast<__int128>(raw_) + o.raw_); }
    Money operator-(Money o) const { return checked(static_cast<__int128>(raw_) - o.raw_); }
    Money operator-() const { return checked(-static_cast<__int128>(raw_)); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    Money operator*(std::int64_t n) const { return checked(static_cast<__int128>(raw_) * n); }
    // Product of two four-decimal values (a price times a discount factor), rounded half away from zero.
    Money times(Money factor) const;

    auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t raw) : raw_(raw) {}
    static Money checked(__int128 raw);
    std::int64_t raw_ = 0;
};

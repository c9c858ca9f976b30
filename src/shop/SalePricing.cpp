/*
 * Sale-line arithmetic on Money's raw four-decimal integers, widened to __int128 so that a product
 * cannot overflow before it is scaled down.
 */
#include "shop/SalePricing.h"

#include "db/Database.h"

#include "base/TextRules.h"

#include <algorithm>

// For example, with two decimals 12.345 × 0.5: raw 123450 × 5000 = 617250000, unit 10^6 gives q =
// 617 and r = 250000. Twice r is below unit, so the result is 617 × 100 raw, which is 6.17. A
// negative product rounds away from zero by its sign.
Money SalePricing::discountedPrice(Money listPrice, Money factor, int decimals) {
    decimals = std::clamp(decimals, 0, 4);
    // the product of two four-decimal amounts has eight decimals
    const __int128 product = static_cast<__int128>(listPrice.raw()) * factor.raw();
    __int128 unit = 1;
    for (int k = decimals; k < 8; ++k)
        unit *= 10;
    __int128 q = product / unit;
    const __int128 r = product % unit;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && q % 2 != 0))
        q += product < 0 ? -1 : 1;
    std::int64_t scale = 1;
    for (int k = decimals; k < 4; ++k)
        scale *= 10;
    return Money::fromRaw(static_cast<std::int64_t>(q) * scale);
}

// The first DataSeting row by FID. A value that does not convert reads as 0 through toLongLong.
qint64 SalePricing::pointsPer100(Database& db) {
    return db.scalar(QStringLiteral("SELECT JifenSeting FROM DataSeting ORDER BY FID")).toLongLong();
}

qint64 SalePricing::unitPoints(Money salePrice, qint64 pointsPer100) {
    // integer division truncates toward zero
    const __int128 scaled = static_cast<__int128>(salePrice.raw()) * pointsPer100;
    return static_cast<qint64>(scaled / (100 * Money::kScale));
}

// An empty text is refused here rather than counted as 0.
std::optional<Money> SalePricing::parseTyped(const QString& text) {
    if (text.isEmpty() || !IsNumericText(text) || text.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    return Money::parse(text);
}

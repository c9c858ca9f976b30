#pragma once

#include "base/Money.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

class Database;

// The arithmetic of a sale line: the discounted unit price and the points one unit earns.
class SalePricing {
public:
    // List price times discount factor, rounded once, from the exact product, to `decimals`
    // places (0 to 4) with an exact half going to the even neighbour.
    static Money discountedPrice(Money listPrice, Money factor, int decimals);
    // The setting of points earned per 100 spent (DataSeting.JifenSeting), read afresh: a change made
    // on another till counts at once.
    static qint64 pointsPer100(Database& db);
    // Points of one unit: price ÷ 100 × points per 100 spent, truncated toward zero.
    static qint64 unitPoints(Money salePrice, qint64 pointsPer100);
    // A typed amount, taken as it is: digits and at most one full stop, and a number; nullopt otherwise.
    static std::optional<Money> parseTyped(const QString& text);
};

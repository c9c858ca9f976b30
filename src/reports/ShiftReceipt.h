#pragma once

#include "receipt/Receipt.h"
#include "shop/ShiftFigures.h"

// The printed 交班单 or 日结单: the shift's (or day's) figures line by line, on the receipt paper.
class ShiftReceipt {
public:
    // title: "交班单" or "日结单"; lines of several operators follow one another for a day close.
    static Receipt build(const QString& title, const std::vector<ShiftFigures>& parts, const ShiftFigures& total,
                         int paperMm);
    // The figures as "caption：value" lines, as the screens and the receipt show them.
    static QStringList lines(const ShiftFigures& f);
};

#pragma once

#include "base/Money.h"

#include <QString>

// What a shift took and paid out, as the 交班 screen, its receipt and the day close show it.
struct ShiftFigures {
    qint64 shiftId = 0;
    QString till;
    qint64 storeId = 0;
    QString storeName;
    qint64 adminId = 0;
    QString adminName;
    QString openDate;  // ISO 8601
    QString closeDate; // empty while open
    int shifts = 1;    // a day close sums several

    qint64 saleCount = 0;
    qint64 returnCount = 0;
    Money saleCash;  // the cash part of every sale
    Money saleCard;  // stored value taken
    Money splitCash; // the cash part of sales paid in cash and stored value together
    qint64 countUseCount = 0; // count-card consumptions
    qint64 countUses = 0;     // uses consumed, less uses given back
    Money rechargeCash;
    Money topUpCash;
    Money withdrawCash; // paid out
    Money returnCash;   // paid out
    Money returnCard;   // given back to stored value
    Money floatCash;    // 备用金
    Money counted;

    Money cashIn() const { return saleCash + rechargeCash + topUpCash; }
    Money cashOut() const { return withdrawCash + returnCash; }
    Money expected() const { return floatCash + cashIn() - cashOut(); }
    Money difference() const { return counted - expected(); }

    // Adds another shift's figures (a day close).
    ShiftFigures& operator+=(const ShiftFigures& o);
};

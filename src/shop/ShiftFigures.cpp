/*
 * Adds another shift's counts and amounts, including the shift count and the float, into this one.
 * Ids, names, till and dates stay those of this shift.
 */
#include "shop/ShiftFigures.h"

ShiftFigures& ShiftFigures::operator+=(const ShiftFigures& o) {
    shifts += o.shifts;
    saleCount += o.saleCount;
    returnCount += o.returnCount;
    saleCash += o.saleCash;
    saleCard += o.saleCard;
    splitCash += o.splitCash;
    countUseCount += o.countUseCount;
    countUses += o.countUses;
    rechargeCash += o.rechargeCash;
    topUpCash += o.topUpCash;
    withdrawCash += o.withdrawCash;
    returnCash += o.returnCash;
    returnCard += o.returnCard;
    floatCash += o.floatCash;
    counted += o.counted;
    return *this;
}

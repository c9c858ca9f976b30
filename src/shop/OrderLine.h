#pragma once

#include "base/Money.h"

#include <QString>

// One line of goods waiting to be paid (an S_Order row): a member's consumption line, keyed by the
// member, or a line of a bill, keyed by the bill number.
struct OrderLine {
    qint64 memberId = 0; // the member of a consumption; 0 on a bill
    qint64 storeId = 0;
    qint64 brandId = 0;
    qint64 sortId = 0;
    qint64 guideId = 0;
    qint64 adminId = 0;
    QString name;
    Money listPrice;
    Money salePrice; // the discounted unit price
    qint64 quantity = 0;
    qint64 unitPoints = 0; // whole points of one unit
    QString remark;
    // a bill's line only
    qint64 barCodeId = 0; // the product's id in the table its bar code came from
    QString billNo;
    QString billDate;
};

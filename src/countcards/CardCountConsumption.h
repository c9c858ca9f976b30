#pragma once

#include <QString>

class Database;

// Takes uses off a member's count-card record, in one transaction: the uses left are checked and
// lowered as stored at that moment, and the consumption row and its history row are written with a
// bill number of their own (the day's digits and the next counter of the consumptions).
class CardCountConsumption {
public:
    struct Request {
        qint64 recordId = 0; // the member's record of the item (TblAddCardCount)
        qint64 memberId = 0;
        qint64 serviceId = 0;
        int uses = 0; // 0 is allowed: the rows are written, the record stays
        qint64 guideId = 0;
        qint64 storeId = 0;
        qint64 adminId = 0;
        QString remark;
    };
    struct Result {
        bool done = false; // false: fewer uses left than asked for, nothing written
        int usesLeft = 0;  // on the record after the consumption, or as it stands when refused
        QString billNo;
        QString nextBillNo; // the number that follows it, for the screen to show
    };

    // The bill number the next consumption takes (shown before it is made).
    static QString nextBillNo(Database& db);
    // A database failure throws DbError and writes nothing.
    static Result consume(Database& db, const Request& request);
};

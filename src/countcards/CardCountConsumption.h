#pragma once

#include <QString>
#include <QVariantList>

class Database;

// Takes uses off a member's count-card record, in one transaction: the uses left are checked and
// lowered as stored at that moment, and the consumption row and its history row are written with a
// bill number of their own (the day's digits and the next counter of the consumptions), for the
// record's member and item.
class CardCountConsumption {
public:
    struct Request {
        qint64 recordId = 0; // the member's record of the item (TblAddCardCount)
        int uses = 0;        // 0 is allowed: the rows are written, the record stays
        qint64 guideId = 0;
        qint64 storeId = 0;
        qint64 adminId = 0;
        QString remark;
    };
    struct Result {
        bool found = false; // false: no such record, nothing written
        bool done = false;  // false: fewer uses left than asked for, nothing written
        int usesLeft = 0;   // on the record after the consumption, or as it stands when refused
        QString billNo;
        QString nextBillNo; // the number that follows it, for the screen to show
    };

    // The bill number the next consumption takes (shown before it is made).
    static QString nextBillNo(Database& db);
    // A database failure throws DbError and writes nothing.
    static Result consume(Database& db, const Request& request);
    // The same on the member's first record of the item, found from the member's card and the
    // item's code in the statement that lowers it (CountCardStore::findByCardAndCode); the request's
    // record id is not read.
    static Result consumeByCard(Database& db, const QString& card, const QString& code, const Request& request);

private:
    // the record is the one the subquery `record` finds with these values
    static Result take(Database& db, const QString& record, const QVariantList& recordValues, const Request& r);
};

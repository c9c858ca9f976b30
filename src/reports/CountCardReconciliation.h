#pragma once

#include <QDate>
#include <QString>

#include <vector>

class Database;

// The uses on count cards over whole days, per service item: uses left at the start of the first
// day, uses sold (top-ups), used (consumptions), given back (count-card returns) and left at the
// end of the last day; and every card whose uses left are not what its history adds up to.
//
// Uses left are stored as of now only (TblAddCardCount). The uses left at a moment T are today's,
// less the uses sold from T on, plus the uses taken from T on, less the uses given back from T on;
// both ends come from the same sums, so opening + sold - used + returned = closing holds for any
// history, and a card that disagrees with its own history shows in mismatches() instead.
class CountCardReconciliation {
public:
    struct Uses {
        qint64 serviceId = 0;
        QString serviceName;
        qint64 opening = 0;
        qint64 sold = 0;     // TblAddCardCountHistory
        qint64 used = 0;     // TblCardCountSaleHistory, the consumptions
        qint64 returned = 0; // TblCardCountReturn
        qint64 closing = 0;
    };
    struct Mismatch {
        qint64 memberId = 0;
        QString card;
        QString name;
        QString serviceName;
        qint64 left = 0;    // FEnabledCount
        qint64 history = 0; // sold less taken (consumptions less their returns), ever
    };

    explicit CountCardReconciliation(Database& db) : db_(db) {}

    // Every service item on file, then any other item id the rows name; first..last whole days.
    std::vector<Uses> figures(const QDate& first, const QDate& last) const;
    // Ordered by member and item; empty when every card adds up.
    std::vector<Mismatch> mismatches() const;

private:
    Database& db_;
};

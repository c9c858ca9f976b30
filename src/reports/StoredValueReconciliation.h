#pragma once

#include "base/Money.h"

#include <QDate>
#include <QString>

#include <vector>

class Database;

// The members' stored value over whole days, per store: what the cards held at the start of the
// first day, what member imports brought onto them (opening balances from before the till), what
// recharges put on them, what withdrawals and card payments took off, what returns gave back, and
// what they held at the end of the last day; and every member whose balance is not what his
// recorded history adds up to.
//
// Balances are stored as of now only. The total at a moment T is therefore worked out backwards:
// today's total of User_ChuZhi, less every imported balance and every recharge (withdrawals are
// negative recharges) dated T or later, plus every card payment of a sale dated T or later. Card
// payments are the sales' FCardAll, which a return lowers in place; so a return counts on its sale's
// day, as the statistics count it. Both ends of the period come from the same sums, so opening +
// imported + recharges - withdrawals - payments + returns = closing holds for any history; a member
// whose balance disagrees with his own history shifts both ends alike and shows in mismatches()
// instead.
//
// The card share of a return is not recorded apart: it is the refund when the sale holds no cash
// (the sale was paid from the card), and otherwise stays netted in the sale's card payment, which
// then shows as paid net of it. Either way the equation and every balance hold to the cent.
class StoredValueReconciliation {
public:
    struct Moves {
        qint64 storeId = 0;
        QString storeName;
        Money imported;  // opening balances brought by member imports (a later import's change, net)
        Money recharged; // recharges, positive amounts
        Money withdrawn; // withdrawals, as positive amounts
        Money paid;      // card payments as paid
        Money returned;  // returns given back to the card
        Money change() const { return imported + recharged - withdrawn - paid + returned; }
    };
    struct Figures {
        Money opening;    // at the start of the first day
        Money closing;    // at the end of the last day
        Money balanceNow; // what the cards hold now
        std::vector<Moves> stores; // every store on file, then any other store id the rows name
        Moves total;
    };
    struct Mismatch {
        qint64 memberId = 0;
        QString card;
        QString name;
        Money balance; // User_ChuZhi
        Money history; // imported opening balances and recharges, less card payments, ever
    };

    explicit StoredValueReconciliation(Database& db) : db_(db) {}

    // first..last, both whole days; last must not be before first.
    Figures figures(const QDate& first, const QDate& last) const;
    // Ordered by member id; empty when every balance adds up.
    std::vector<Mismatch> mismatches() const;

private:
    // The total at the start of this moment ("yyyy-MM-dd HH:mm:ss").
    Money totalAt(const QString& moment) const;

    Database& db_;
};

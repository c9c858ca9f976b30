#pragma once

#include "base/Money.h"
#include "shop/PaymentRefusal.h"

#include <QString>

#include <optional>

class Database;

// Turns a bill (its S_Order rows) into a sale, in one transaction: the S_Sale header, one
// S_SaleDetail row per line, the inventory counters of each line's article, and for a member the
// stored value, the points and the spend. The amount due, the points and the quantity are the
// bill's rows as stored; the stored value is checked as stored, inside the transaction. A bill is
// paid once: a second payment of its number is refused.
class BillPayment {
public:
    struct Request {
        QString billNo;        // the bill's S_Order.FBillNo
        QString saleBillNo;    // S_Sale.FBillNo
        qint64 customerId = 0; // 0: a walk-in customer nobody knows
        bool member = false;   // stored value, points and spend are the member's
        qint64 storeId = 0;
        qint64 adminId = 0;
        Money cash;            // tendered in cash (change included)
        Money card;            // taken from the stored value
        bool moveStock = true; // lines carry inventory bar codes (Pro_Tiao)
        QString cardNo;        // the card the receipt shows
        // What the screen showed as due: lines deleted, added or changed since then refuse the
        // payment instead of selling what the customer was not asked to pay for.
        std::optional<Money> expectedDue;
    };
    using Refusal = PaymentRefusal;
    struct Result {
        Refusal refusal = Refusal::None;
        qint64 saleId = 0;
        Money due;
        qint64 points = 0;
        qint64 quantity = 0;
    };

    // A refusal writes nothing; a database failure throws DbError and writes nothing.
    static Result pay(Database& db, const Request& request);
};

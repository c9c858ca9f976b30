#pragma once

#include "base/Money.h"
#include "shop/PaymentRefusal.h"

class Database;

// Turns a member's pending consumption lines (his S_Order rows) into a sale, in one transaction:
// the S_Sale header, one S_SaleDetail row per line, the stored value lowered by the card part, the
// points and the total spent raised by the sale's, and exactly the lines paid deleted. The member
// is locked first; what is due is the lines as they are inside the transaction, and the stored
// value is checked as stored there too.
class SaleService {
public:
    struct Request {
        qint64 memberId = 0;
        qint64 storeId = 0;
        qint64 adminId = 0;
        Money cash; // tendered in cash (change included)
        Money card; // taken from the stored value
        QString cardNo; // the card the receipt shows
    };
    struct Result {
        PaymentRefusal refusal = PaymentRefusal::None;
        qint64 saleId = 0;
        Money due;         // the member's pending lines when the payment ran
        qint64 points = 0; // the points of those lines
        int lines = 0;
    };

    // A refusal writes nothing; a database failure throws DbError and writes nothing.
    static Result pay(Database& db, const Request& request);
};

#pragma once

#include <QString>

class Database;

// Gives back the uses of a count-card consumption found by its bill number, in one transaction:
// the consumption's count is lowered, a negative history row and a return row are written and the
// uses go back to the member's record. A consumption already returned in full is refused.
class CardCountReturn {
public:
    struct Request {
        QString billNo;
        qint64 guideId = 0;
        qint64 storeId = 0;
        qint64 adminId = 0;
    };
    enum class Refusal {
        None,
        NoConsumption, // the bill holds no consumption
        AllReturned,   // its uses were given back already
    };

    // A refusal writes nothing; a database failure throws DbError and writes nothing.
    static Refusal giveBack(Database& db, const Request& request);
};

#pragma once

#include "base/Money.h"
#include "shop/ShiftFigures.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Database;

// Opens and closes the shifts of this till (the Database's till name). A shift's figures are the
// sum of its journal entries (ShiftJournal); closing stores them with the counted cash in one
// transaction, and a closed shift is never written again.
class ShiftService {
public:
    enum class Refusal { None, AlreadyOpen, NegativeFloat, PaymentOpen, AlreadyClosed };

    // Opens the operator's shift with a float; refused while one is open.
    static Refusal open(Database& db, qint64 adminId, Money floatCash);

    // The operator's open shift with its figures so far; nullopt when none is open.
    static std::optional<ShiftFigures> current(Database& db, qint64 adminId);

    struct CloseResult {
        Refusal refusal = Refusal::None;
        ShiftFigures figures;
    };
    // Closes the operator's open shift (an empty one when none is open) with the counted cash.
    // Refused while sale lines of the operator wait for payment.
    static CloseResult close(Database& db, qint64 adminId, Money counted);

    // The figures as the shift's journal gives them now.
    static ShiftFigures fromJournal(Database& db, qint64 shiftId);
    // The shift read as head (till, operator, dates, float) with the sums of its journal now.
    static ShiftFigures withJournal(Database& db, const ShiftFigures& head);
    // The shift as stored: a closed shift's figures as closed.
    static std::optional<ShiftFigures> stored(Database& db, qint64 shiftId);

    // Closed shifts of a store (0: every store) and operator (0: every operator) closed on the
    // days from..to, oldest first.
    static std::vector<ShiftFigures> closed(Database& db, const QDate& from, const QDate& to, qint64 storeId,
                                            qint64 adminId);
    // The day close: the store's shifts closed that day, summed per operator in the order of their
    // names.
    static std::vector<ShiftFigures> dayClose(Database& db, const QDate& day, qint64 storeId);
};

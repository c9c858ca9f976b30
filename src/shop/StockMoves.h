#pragma once

#include <QtGlobal>

class Database;

// The inventory counters a sale line moved, recorded with the line (S_SaleStock) so that its return
// moves exactly those back, whatever the sales mode is by then. A bill payment moves the sold and
// stock figures of the article reached from each line's bar code; the return lowers the sold
// figures by what was recorded, raises the stock figures by as much and counts it as returned.
// Both run inside the action's transaction.
class StockMoves {
public:
    // Moves and records the counters of every line of the sale that names a bar code of an article.
    static void recordSale(Database& db, qint64 saleId);

    enum class Outcome { Moved, NothingRecorded, BelowZero };
    // Moves back what the line's sale moved, recorded for the return's copy of the line. BelowZero
    // (nothing written) when the article's sold figures no longer hold what the line added to them.
    static Outcome reverse(Database& db, qint64 detailId, qint64 returnDetailId);
};

/*
 * Moves an article's sold and stock counters when a sale is booked and moves them back when a line
 * is returned, recording each move in S_SaleStock under the sale line it belongs to. recordSale
 * reads the sale's lines through bar code, style and article, updates each article and writes one
 * record per line. reverse reads the record of the original line, checks that the article's sold
 * figures still cover it, then writes the opposite move and records it under the return's line.
 * The stored record is what a return undoes, so it moves back exactly what the sale moved.
 */
#include "shop/StockMoves.h"

#include "base/Money.h"
#include "db/Database.h"

#include <QSqlQuery>

#include <vector>

namespace {
// The quantity and value are stored signed, negative for a return, so an article's records add up
// to its net move.
void record(Database& db, qint64 detailId, qint64 articleId, qint64 quantity, Money value) {
    db.exec(QStringLiteral("INSERT INTO S_SaleStock (SaleDetailID, Pro_HuoID, StockNum, StockJinE) "
                           "VALUES (?, ?, ?, ?)"),
            {detailId, articleId, quantity, value.toVariant()});
}
} // namespace

void StockMoves::recordSale(Database& db, qint64 saleId) {
    struct Move {
        qint64 detailId, articleId, quantity;
        Money value;
    };
    // The block ends the SELECT's result before any UPDATE below is issued.
    std::vector<Move> moves;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT d.SaleDetailID, k.Pro_HuoID, d.ProShuliang, d.ProSalePrice "
                           "FROM S_SaleDetail d INNER JOIN Pro_Tiao t ON t.Pro_TiaoID = d.FTiaoID "
                           "INNER JOIN Pro_Kuan k ON k.Pro_KuanID = t.Pro_KuanID "
                           "INNER JOIN Pro_Huo h ON h.Pro_HuoID = k.Pro_HuoID "
                           "WHERE d.SaleID = ? ORDER BY d.SaleDetailID"),
            {saleId});
        while (q.next()) {
            // A line's value is its unit price times its quantity: 12.50 and 3 pieces move 37.50
            // off the stock value and onto the sold value. Lines whose bar code, style or article
            // is missing are dropped by the inner joins and move nothing.
            const qint64 n = q.value(2).toLongLong();
            moves.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), n,
                             Money::fromVariant(q.value(3)) * n});
        }
    }
    for (const Move& m : moves) {
        // round(..., 4) keeps the stored sums to four decimals after each addition or subtraction.
        db.exec(QStringLiteral("UPDATE Pro_Huo SET Pro_AllSaleNum = Pro_AllSaleNum + ?, "
                               "Pro_AllCunNum = Pro_AllCunNum - ?, "
                               "Pro_AllSaleJinE = round(Pro_AllSaleJinE + ?, 4), "
                               "Pro_AllCunJinE = round(Pro_AllCunJinE - ?, 4) WHERE Pro_HuoID = ?"),
                {m.quantity, m.quantity, m.value.toVariant(), m.value.toVariant(), m.articleId});
        record(db, m.detailId, m.articleId, m.quantity, m.value);
    }
}

StockMoves::Outcome StockMoves::reverse(Database& db, qint64 detailId, qint64 returnDetailId) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT s.Pro_HuoID, s.StockNum, s.StockJinE, h.Pro_AllSaleNum, h.Pro_AllSaleJinE "
                       "FROM S_SaleStock s LEFT JOIN Pro_Huo h ON h.Pro_HuoID = s.Pro_HuoID "
                       "WHERE s.SaleDetailID = ?"),
        {detailId});
    // A line with no record gives NothingRecorded, and nothing is written.
    if (!q.next())
        return Outcome::NothingRecorded;
    const qint64 articleId = q.value(0).toLongLong();
    const qint64 n = q.value(1).toLongLong();
    const Money value = Money::fromVariant(q.value(2));
    // The LEFT JOIN keeps the record even when the article row no longer exists, and a null sold
    // count marks that case.
    const bool articleGone = q.value(3).isNull();
    const qint64 sold = q.value(3).toLongLong();
    const Money soldValue = Money::fromVariant(q.value(4));
    // The result is released before the update below runs.
    q.finish();
    // the inventory application may have taken the article away since: nothing left to move back
    if (articleGone)
        return Outcome::NothingRecorded;
    // A record of 3 pieces worth 37.50 against a sold count of 2 gives BelowZero and writes
    // nothing, so the sold figures cannot go negative.
    if (sold < n || soldValue < value)
        return Outcome::BelowZero;
    db.exec(QStringLiteral("UPDATE Pro_Huo SET Pro_AllSaleNum = Pro_AllSaleNum - ?, "
                           "Pro_AllCunNum = Pro_AllCunNum + ?, Pro_AllTuiNum = Pro_AllTuiNum + ?, "
                           "Pro_AllSaleJinE = round(Pro_AllSaleJinE - ?, 4), "
                           "Pro_AllCunJinE = round(Pro_AllCunJinE + ?, 4), "
                           "Pro_AllTuiJinE = round(Pro_AllTuiJinE + ?, 4) WHERE Pro_HuoID = ?"),
            {n, n, n, value.toVariant(), value.toVariant(), value.toVariant(), articleId});
    // The return's record holds the negated move, for example -3 and -37.50.
    record(db, returnDetailId, articleId, -n, -value);
    return Outcome::Moved;
}

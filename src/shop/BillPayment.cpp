#include "shop/BillPayment.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/MemberAmounts.h"
#include "shop/StockMoves.h"
#include "shop/SaleReceiptStore.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

BillPayment::Result BillPayment::pay(Database& db, const Request& r) {
    Result result;
    Transaction tx(db);

    int lines = 0;
    // The lines are locked as they are read: on the server another till's delete waits until this
    // payment is over, so the lines copied below are these (SQLite's write transaction excludes it).
    const QString lock = db.isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    QSqlQuery rows = db.exec(QStringLiteral("SELECT ProSalePrice, ProShuLiang, ProJiFen FROM S_Order "
                                            "WHERE FBillNo = ? ORDER BY OrderID") +
                                 lock,
                             {r.billNo});
    while (rows.next()) {
        const qint64 n = rows.value(1).toLongLong();
        result.due += Money::fromVariant(rows.value(0)) * n;
        result.quantity += n;
        result.points += rows.value(2).toLongLong() * n;
        ++lines;
    }
    rows.finish();
    if (lines == 0) {
        result.refusal = Refusal::NoLines;
        return result;
    }
    if (!r.saleBillNo.isEmpty() &&
        db.scalar(QStringLiteral("SELECT 1 FROM S_Sale WHERE FBillNo = ? LIMIT 1"), {r.saleBillNo})
            .isValid()) {
        result.refusal = Refusal::AlreadyPaid;
        return result;
    }
    if (r.expectedDue && result.due != *r.expectedDue) {
        result.refusal = Refusal::LinesChanged;
        return result;
    }
    if (r.cash + r.card < result.due) {
        result.refusal = Refusal::BelowDue;
        return result;
    }
    if (r.card > result.due) {
        result.refusal = Refusal::CardAboveDue;
        return result;
    }
    // the member's amounts as stored: the statements below do their sums on them
    if (r.member)
        MemberAmounts::read(db, r.customerId);
    if (r.member && !r.card.isZero()) {
        // checked and lowered in one statement: the balance as stored right now
        QSqlQuery take =
            db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi - ?, 4) "
                                   "WHERE User_ID = ? AND User_ChuZhi >= ?"),
                    {r.card.toVariant(), r.customerId, r.card.toVariant()});
        if (take.numRowsAffected() != 1) {
            result.refusal = Refusal::BalanceTooLow;
            return result;
        }
    }

    // the cash part of the sale is what the sale cost less the card part; change is not income
    const Money cashPart = result.due - r.card;
    QSqlQuery sale = db.exec(
        QStringLiteral(
            "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, NumAll, FBillNo, "
            "FCashAll, FCardAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SaleID"),
        {r.customerId, r.adminId, r.storeId, result.due.toVariant(), result.points, DateText::now(),
         result.quantity, r.saleBillNo, cashPart.toVariant(), r.card.toVariant()});
    if (!sale.next())
        throw DbError(QStringLiteral("the new sale gave back no id"));
    result.saleId = sale.value(0).toLongLong();
    sale.finish(); // SQLite commits only once no statement is running
    ShiftJournal::record(db, r.adminId, {ShiftJournal::Kind::Sale, result.saleId, cashPart, r.card});

    db.exec(QStringLiteral(
                "INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, "
                "OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen, FTiaoID, FReturnFlag) "
                "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), BrandID, ProSortID, DaoGouID, ProName, "
                "OrderOther, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, FTiaoID, 0 "
                "FROM S_Order WHERE FBillNo = ? ORDER BY OrderID"),
            {result.saleId, r.customerId, r.billNo});
    if (r.moveStock)
        StockMoves::recordSale(db, result.saleId);

    if (r.member) {
        db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + ?, "
                               "User_MoneyAll = round(User_MoneyAll + ?, 4) WHERE User_ID = ?"),
                {result.points, result.due.toVariant(), r.customerId});
    }
    SaleReceiptStore(db).write(result.saleId, r.cardNo, r.cash, r.customerId);
    tx.commit();
    return result;
}

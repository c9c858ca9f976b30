/*
 * Reads and writes the pending goods lines in S_Order for two kinds of screen. Member lines are
 * keyed by UserID and listed from S_Order_All with their totals. Bill lines are written with
 * UserID 0, keyed by FBillNo, and listed with LEFT JOINs, so a line whose store, brand, category,
 * operator or guide row is gone still appears without that name. billTotals works out the amount
 * from each row's unit price and quantity.
 */
#include "shop/OrderStore.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>

namespace {
const QString kMemberLines = QStringLiteral(
    "SELECT OrderID AS \"序号\", ProSortName AS \"类别\", ProName AS \"产品\", ProPrice AS \"价格\", "
    "ProSalePrice AS \"打折价\", ProJiFen AS \"积分\", ProShuLiang AS \"数量\", ProSalePrice2 AS \"总价格\", "
    "ProJifen2 AS \"总积分\", BrandName AS \"品牌\", DaoGouName AS \"导购\", StoreName AS \"店名\" "
    "FROM S_Order_All WHERE UserID = ? ORDER BY OrderID");

const QString kBillLines =
    QStringLiteral("SELECT SO.OrderID AS \"序号\", SS.StoreName AS \"店名\", SB.BrandName AS \"品牌\", "
                   "SP.ProSortName AS \"类名\", AM.Admin_Name AS \"操作员\", SD.DaoGouName AS \"导购员\", "
                   "SO.ProName AS \"产品名\", SO.ProPrice AS \"产品价格\", SO.ProSalePrice AS \"打折价\", "
                   "SO.ProJiFen AS \"积分\", SO.ProShuLiang AS \"数量\" FROM S_Order SO "
                   "LEFT JOIN SL_Store SS ON SO.StoreID = SS.StoreID "
                   "LEFT JOIN SL_Brand SB ON SO.BrandID = SB.BrandID "
                   "LEFT JOIN SL_ProSort SP ON SP.ProSortID = SO.ProSortID "
                   "LEFT JOIN admin AM ON AM.Admin_ID = SO.AdminID "
                   "LEFT JOIN SL_DaoGou SD ON SD.DaoGouID = SO.DaoGouID");

const QString kAddToBill = QStringLiteral(
    "INSERT INTO S_Order (StoreID, UserID, BrandID, ProSortID, AdminID, DaoGouID, ProName, ProPrice, "
    "ProSalePrice, ProJiFen, FTiaoID, ProShuLiang, OrderOther, FBillNo, FBillDate) "
    "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
} // namespace

void OrderStore::listForMember(SqlGridModel& grid, qint64 memberId) const {
    grid.load(kMemberLines, {memberId});
}

bool OrderStore::memberHasLines(qint64 memberId) const {
    return db_.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE UserID = ?"), {memberId}).toInt() >
           0;
}

void OrderStore::addForMember(const OrderLine& l) const {
    db_.exec(QStringLiteral("INSERT INTO S_Order (UserID, StoreID, BrandID, ProSortID, DaoGouID, AdminID, "
                            "ProName, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, ProSalePrice2, "
                            "ProJifen2, OrderOther) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {l.memberId, l.storeId, l.brandId, l.sortId, l.guideId, l.adminId, l.name,
              l.listPrice.toVariant(), l.salePrice.toVariant(), l.quantity, l.unitPoints,
              (l.salePrice * l.quantity).toVariant(), l.unitPoints * l.quantity, l.remark});
}

void OrderStore::removeMemberLine(qint64 orderId, qint64 memberId) const {
    // The member id is matched as well as the order id, so an order id that belongs to another
    // member or to a bill line deletes nothing.
    db_.exec(QStringLiteral("DELETE FROM S_Order WHERE OrderID = ? AND UserID = ?"), {orderId, memberId});
}

void OrderStore::removeMemberLines(qint64 memberId) const {
    db_.exec(QStringLiteral("DELETE FROM S_Order WHERE UserID = ?"), {memberId});
}

void OrderStore::listForBill(SqlGridModel& grid, const QString& billNo) const {
    grid.load(kBillLines + QStringLiteral(" WHERE SO.FBillNo = ? ORDER BY SO.OrderID"), {billNo});
}

void OrderStore::listNoBill(SqlGridModel& grid) const {
    // This fills the grid's columns without filling any rows, which relies on no line having
    // OrderID -1.
    grid.load(kBillLines + QStringLiteral(" WHERE SO.OrderID = -1"));
}

OrderStore::BillTotals OrderStore::billTotals(const QString& billNo) const {
    // the exact unit prices and the stored unit points of the bill's rows
    BillTotals t;
    QSqlQuery q =
        db_.exec(QStringLiteral("SELECT ProSalePrice, ProShuLiang, ProJiFen FROM S_Order WHERE FBillNo = ?"),
                 {billNo});
    while (q.next()) {
        // Each row is weighted by its quantity. For example, rows of 10.00 × 2 and 5.50 × 1, with
        // 3 and 1 unit points, give amount 25.50, quantity 3 and points 7.
        const qint64 n = q.value(1).toLongLong();
        t.amount += Money::fromVariant(q.value(0)) * n;
        t.quantity += n;
        t.points += q.value(2).toLongLong() * n;
    }
    return t;
}

bool OrderStore::billHasLines(const QString& billNo) const {
    // An empty bill number answers false without querying. Otherwise one row with the number is
    // enough, and isValid() on the scalar tells a found row from none.
    return !billNo.isEmpty() &&
           db_.scalar(QStringLiteral("SELECT OrderID FROM S_Order WHERE FBillNo = ? LIMIT 1"), {billNo})
               .isValid();
}

void OrderStore::addToBill(const OrderLine& l) const {
    try {
        // A throw from the insert skips commit(), so the line is not committed.
        Transaction tx(db_);
        db_.exec(kAddToBill, {l.storeId, l.brandId, l.sortId, l.adminId, l.guideId, l.name,
                              l.listPrice.toVariant(), l.salePrice.toVariant(), l.unitPoints, l.barCodeId,
                              l.quantity, l.remark, l.billNo, l.billDate});
        tx.commit();
    } catch (const DbError& e) {
        // The rethrown error keeps the database's message but carries kAddToBill as its statement.
        throw DbError(e.text(), kAddToBill);
    }
}

void OrderStore::removeFromBill(qint64 orderId, const QString& billNo) const {
    // Matching the bill number as well keeps an order id from another bill, or a member's line,
    // from being deleted.
    Transaction tx(db_);
    db_.exec(QStringLiteral("DELETE FROM S_Order WHERE OrderID = ? AND FBillNo = ?"), {orderId, billNo});
    tx.commit();
}

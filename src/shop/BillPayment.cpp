#include "shop/BillPayment.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

#include <vector>

BillPayment::Result BillPayment::pay(Database& db, const Request& r) {
    Result result;
    Transaction tx(db);

    struct Line {
        qint64 tiaoId;
        Money amount;
        qint64 quantity;
    };
    std::vector<Line> lines;
    QSqlQuery rows =
        db.exec(QStringLiteral("SELECT FTiaoID, ProSalePrice, ProShuLiang, ProJiFen FROM S_Order "
                               "WHERE FBillNo = ? ORDER BY OrderID"),
                {r.billNo});
    while (rows.next()) {
        const qint64 n = rows.value(2).toLongLong();
        const Money amount = Money::fromVariant(rows.value(1)) * n;
        lines.push_back({rows.value(0).toLongLong(), amount, n});
        result.due += amount;
        result.quantity += n;
        result.points += rows.value(3).toLongLong() * n;
    }
    rows.finish();
    if (lines.empty()) {
        result.refusal = Refusal::NoLines;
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

    if (r.moveStock) {
        for (const Line& line : lines) {
            db.exec(QStringLiteral(
                        "UPDATE Pro_Huo SET Pro_AllSaleNum = Pro_AllSaleNum + ?, "
                        "Pro_AllCunNum = Pro_AllCunNum - ?, "
                        "Pro_AllSaleJinE = round(Pro_AllSaleJinE + ?, 4), "
                        "Pro_AllCunJinE = round(Pro_AllCunJinE - ?, 4) "
                        "WHERE Pro_HuoID = (SELECT PK.Pro_HuoID FROM Pro_Tiao PT "
                        "INNER JOIN Pro_Kuan PK ON PT.Pro_KuanID = PK.Pro_KuanID WHERE PT.Pro_TiaoID = ?)"),
                    {line.quantity, line.quantity, line.amount.toVariant(), line.amount.toVariant(),
                     line.tiaoId});
        }
    }

    db.exec(QStringLiteral(
                "INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, "
                "OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen, FTiaoID, FReturnFlag) "
                "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), BrandID, ProSortID, DaoGouID, ProName, "
                "OrderOther, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, FTiaoID, 0 "
                "FROM S_Order WHERE FBillNo = ? ORDER BY OrderID"),
            {result.saleId, r.customerId, r.billNo});

    if (r.member) {
        db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + ?, "
                               "User_MoneyAll = round(User_MoneyAll + ?, 4) WHERE User_ID = ?"),
                {result.points, result.due.toVariant(), r.customerId});
    }
    tx.commit();
    return result;
}

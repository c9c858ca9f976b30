#include "bills/SaleReturn.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/SqlGridModel.h"
#include "shop/MemberAmounts.h"
#include "shop/ShiftJournal.h"
#include "shop/StockMoves.h"

#include <QSqlQuery>

namespace {
const QString kLineSelect = QStringLiteral(
    "SELECT SSD.SaleDetailID, SSD.SaleID, SS.UserID, SSD.FReturnFlag, SSD.ProSalePrice, SSD.ProShuliang, "
    "SS.PriceAll, SS.FCashAll, SS.FCardAll, SSD.ProJifen, SSD.ProPrice, SSD.FTiaoID "
    "FROM S_SaleDetail SSD INNER JOIN S_Sale SS ON SS.SaleID = SSD.SaleID WHERE SSD.SaleDetailID = ?");

QString historySelect(const Database& db) {
    // the file database's form of the history also shows the customer's number
    const QString customer = db.isServer() ? QString() : QStringLiteral("UI.User_ID AS \"顾客编号\", ");
    return QStringLiteral(
               "SELECT SSD.SaleDetailID AS \"序号\", UI.User_Name AS \"姓名\", SS.SaleDate AS \"消费日期\", "
               "SSD.ProName AS \"产品名\", SSD.ProPrice AS \"单价\", SSD.ProSalePrice AS \"折扣价\", "
               "SSD.ProShuliang AS \"数量\", SSD.ProJifen AS \"积分\", SB.BrandName AS \"品牌\", "
               "SP.ProSortName AS \"类别\", SD.DaoGouName AS \"销售员\", ") +
           customer +
           QStringLiteral("SSD.OrderOther AS \"备注\" FROM S_Sale SS "
                          "INNER JOIN S_SaleDetail SSD ON SS.SaleID = SSD.SaleID "
                          "LEFT JOIN User_Info UI ON SS.UserID = UI.User_ID "
                          "LEFT JOIN SL_Brand SB ON SSD.BrandID = SB.BrandID "
                          "LEFT JOIN SL_ProSort SP ON SSD.ProSortID = SP.ProSortID "
                          "LEFT JOIN SL_DaoGou SD ON SSD.DaoGouID = SD.DaoGouID ");
}

// Runs one step of the return; a failure is reported with the step's own message.
template <class F> void step(const QString& message, F&& write) {
    try {
        write();
    } catch (const DbError& e) {
        throw DbError(message + QLatin1Char('\n') + e.text(), e.sql());
    }
}
} // namespace

void SaleReturn::listReturnable(Database& db, SqlGridModel& grid, qint64 memberId) {
    // by the line's own member as well: its index gives the lines in order, so the first screen
    // is read without sorting the member's whole history. The sale's member is asked for in a
    // form the server's planner does not count as a second member filter: counted as independent
    // of the line's, the two made it expect no rows and read every line of the member, then sort
    // them, for a first screen
    grid.load(historySelect(db) +
                  QStringLiteral("WHERE SSD.UserID = ? AND CASE WHEN SS.UserID = ? THEN true ELSE false END "
                                 "AND SSD.FReturnFlag = 0 ORDER BY SSD.SaleDetailID"),
              {memberId, memberId});
}

void SaleReturn::listNone(Database& db, SqlGridModel& grid) {
    grid.load(historySelect(db) + QStringLiteral("WHERE SSD.SaleDetailID = -1"));
}

SaleReturn::Kind SaleReturn::Line::kind() const {
    const bool cash = saleCash > Money();
    const bool card = saleCard > Money();
    return cash && card ? Kind::Mixed : cash ? Kind::Cash : card ? Kind::Card : Kind::None;
}

std::optional<SaleReturn::Line> SaleReturn::read(Database& db, qint64 detailId) {
    QSqlQuery q = db.exec(kLineSelect, {detailId});
    if (!q.next())
        return std::nullopt;
    Line l;
    l.detailId = q.value(0).toLongLong();
    l.saleId = q.value(1).toLongLong();
    l.saleUserId = q.value(2).toLongLong();
    l.returned = q.value(3).toInt() != 0;
    l.price = Money::fromVariant(q.value(4));
    l.quantity = q.value(5).toLongLong();
    l.refund = l.price * l.quantity;
    l.saleTotal = Money::fromVariant(q.value(6));
    l.saleCash = Money::fromVariant(q.value(7));
    l.saleCard = Money::fromVariant(q.value(8));
    return l;
}

SaleReturn::Outcome SaleReturn::run(Database& db, const Request& r) {
    Transaction tx(db);
    int marked = 0;
    step(QStringLiteral("SQL语句执行异常!"), [&] {
        marked = db.exec(QStringLiteral("UPDATE S_SaleDetail SET FReturnFlag = 1 WHERE SaleDetailID = ? AND "
                                        "FReturnFlag = 0"),
                         {r.detailId})
                     .numRowsAffected();
    });
    QSqlQuery q = db.exec(kLineSelect, {r.detailId});
    if (!q.next())
        return Outcome::Missing;
    if (marked != 1)
        return Outcome::AlreadyReturned;
    const qint64 saleId = q.value(1).toLongLong();
    if (q.value(2).toLongLong() != r.memberId)
        return Outcome::OtherMember;
    const Money price = Money::fromVariant(q.value(4));
    const qint64 quantity = q.value(5).toLongLong();
    const Money refund = price * quantity;
    const Money saleTotal = Money::fromVariant(q.value(6));
    Line sale;
    sale.saleCash = Money::fromVariant(q.value(7));
    sale.saleCard = Money::fromVariant(q.value(8));
    const qint64 points = q.value(9).toLongLong() * quantity;
    (void)Money::fromVariant(q.value(10)); // the list price is copied: it must be readable too
    q.finish();
    if (refund > saleTotal)
        return Outcome::AboveSaleTotal;

    Money cashPart;
    Money cardPart;
    switch (sale.kind()) {
    case Kind::Cash:
        cashPart = refund;
        break;
    case Kind::Card:
        cardPart = refund;
        break;
    case Kind::Mixed:
        cashPart = r.cashPart;
        cardPart = r.cardPart;
        if (cashPart + cardPart != refund || cashPart > sale.saleCash || cardPart > sale.saleCard)
            return Outcome::SplitMismatch;
        break;
    case Kind::None: // a sale that took no money gives none back
        break;
    }

    // the member's amounts as stored: the statement at the end does its sums on them
    MemberAmounts::read(db, r.memberId);

    qint64 returnId = 0;
    step(QStringLiteral("SQL语句执行异常!"), [&] {
        QSqlQuery copy = db.exec(
            QStringLiteral(
                "INSERT INTO S_SaleDetail (SaleID, BrandID, ProSortID, UserID, DaoGouID, ProName, "
                "ProPrice, ProSalePrice, ProJifen, ProShuliang, FReturnFlag, OrderOther, FTiaoID) "
                "SELECT SaleID, BrandID, ProSortID, CAST(? AS INTEGER), DaoGouID, trim(ProName), "
                "ProPrice * ?, -ProSalePrice, -ProJifen, -ProShuliang, 1, trim(OrderOther), FTiaoID "
                "FROM S_SaleDetail WHERE SaleDetailID = ? RETURNING SaleDetailID"),
            {r.memberId, r.negateListPrice ? -1 : 1, r.detailId});
        if (!copy.next())
            throw DbError(QStringLiteral("the return line gave back no id"));
        returnId = copy.value(0).toLongLong();
    });
    step(QStringLiteral("更新销售历史记录异常!"), [&] {
        db.exec(QStringLiteral("UPDATE S_Sale SET PriceAll = round(PriceAll - ?, 4), NumAll = NumAll - ?, "
                               "JiFenAll = JiFenAll - ?, FCashAll = round(FCashAll - ?, 4), "
                               "FCardAll = round(FCardAll - ?, 4) WHERE SaleID = ?"),
                {refund.toVariant(), quantity, points, cashPart.toVariant(), cardPart.toVariant(), saleId});
    });

    // the counters the line's payment moved, and only those, whatever the sales mode is now
    StockMoves::Outcome stock = StockMoves::Outcome::NothingRecorded;
    step(QStringLiteral("更新产品货数据时异常"), [&] { stock = StockMoves::reverse(db, r.detailId, returnId); });
    if (stock == StockMoves::Outcome::BelowZero)
        return Outcome::StockBelowZero;

    step(QStringLiteral("更新个人资料时异常"), [&] {
        db.exec(QStringLiteral(
                    "UPDATE User_Info SET User_Num = User_Num - ?, User_ChuZhi = round(User_ChuZhi + ?, 4), "
                    "User_MoneyAll = round(User_MoneyAll - ?, 4) WHERE User_ID = ?"),
                {points, cardPart.toVariant(), refund.toVariant(), r.memberId});
    });
    ShiftJournal::record(db, r.adminId,
                         {ShiftJournal::Kind::Return, returnId, -cashPart, -cardPart});
    tx.commit();
    return Outcome::Done;
}

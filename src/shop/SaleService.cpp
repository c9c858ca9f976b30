#include "shop/SaleService.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/MemberAmounts.h"
#include "shop/SaleReceiptStore.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {
struct Line {
    QVariant orderId, brand, sort, guide, name, remark;
    qint64 unitPoints;
    Money price, salePrice;
    qint64 quantity;
};

// whole units of a stored number, truncated toward zero
qint64 whole(const QVariant& v) {
    return Money::fromVariant(v).raw() / Money::kScale;
}
} // namespace

SaleService::Result SaleService::pay(Database& db, const Request& r) {
    Result result;
    Transaction tx(db);

    // The member is locked first: a second till paying for the same member waits here, then finds
    // the lines this payment took already gone (SQLite's write transaction excludes it anyway).
    // Its amounts are read as stored: one Money cannot read stops the payment here.
    const Money balance = MemberAmounts::read(db, r.memberId).storedValue;

    std::vector<Line> lines;
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT OrderID, BrandID, ProSortID, DaoGouID, ProName, OrderOther, ProJiFen, "
                           "ProPrice, ProSalePrice, ProShuLiang FROM S_Order WHERE UserID = ? "
                           "ORDER BY OrderID"),
            {r.memberId});
        while (q.next()) {
            const Line l{q.value(0),
                         q.value(1),
                         q.value(2),
                         q.value(3),
                         q.value(4),
                         q.value(5),
                         whole(q.value(6)),
                         Money::fromVariant(q.value(7)),
                         Money::fromVariant(q.value(8)),
                         whole(q.value(9))};
            result.due += l.salePrice * l.quantity;
            result.points += l.unitPoints * l.quantity;
            lines.push_back(l);
        }
    }
    result.lines = int(lines.size());
    if (lines.empty()) {
        result.refusal = PaymentRefusal::NoLines;
        return result;
    }
    if (r.cash + r.card < result.due) {
        result.refusal = PaymentRefusal::BelowDue;
        return result;
    }
    if (r.card > result.due) {
        result.refusal = PaymentRefusal::CardAboveDue;
        return result;
    }
    if (r.card > balance) {
        result.refusal = PaymentRefusal::BalanceTooLow;
        return result;
    }
    if (!r.card.isZero()) {
        // the balance moves in the database, and only while it still covers the card part
        QSqlQuery take =
            db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi - ?, 4) "
                                   "WHERE User_ID = ? AND User_ChuZhi >= ?"),
                    {r.card.toVariant(), r.memberId, r.card.toVariant()});
        if (take.numRowsAffected() != 1) {
            result.refusal = PaymentRefusal::BalanceTooLow;
            return result;
        }
    }

    // the cash part of the sale is what the sale cost less the card part; change is not income
    const QVariant saleId = db.scalar(
        QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, "
                       "FCashAll, FCardAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING SaleID"),
        {r.memberId, r.adminId, r.storeId, result.due.toVariant(), result.points, DateText::now(),
         (result.due - r.card).toVariant(), r.card.toVariant()});
    if (!saleId.isValid())
        throw DbError(QStringLiteral("the new sale gave back no id"));
    for (const Line& l : lines) {
        db.exec(
            QStringLiteral("INSERT INTO S_SaleDetail (UserID, SaleID, BrandID, ProSortID, DaoGouID, ProName, "
                           "OrderOther, ProJifen, ProPrice, ProSalePrice, ProShuliang) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.memberId, saleId, l.brand, l.sort, l.guide, l.name, l.remark, l.unitPoints,
             l.price.toVariant(), l.salePrice.toVariant(), l.quantity});
    }
    db.exec(QStringLiteral("UPDATE User_Info SET User_Num = User_Num + ?, "
                           "User_MoneyAll = round(User_MoneyAll + ?, 4) WHERE User_ID = ?"),
            {result.points, result.due.toVariant(), r.memberId});
    SaleReceiptStore(db).write(saleId.toLongLong(), r.cardNo, r.cash, r.memberId);
    ShiftJournal::record(db, r.adminId,
                         {ShiftJournal::Kind::Sale, saleId.toLongLong(), result.due - r.card, r.card});
    // exactly the lines paid: a line another till added meanwhile stays pending. A few statements
    // of up to kDeleteChunk ids each, so that the server prepares only a few texts.
    constexpr qsizetype kDeleteChunk = 16;
    for (qsizetype first = 0; first < qsizetype(lines.size()); first += kDeleteChunk) {
        const qsizetype n = std::min<qsizetype>(kDeleteChunk, qsizetype(lines.size()) - first);
        QVariantList ids;
        for (qsizetype i = first; i < first + n; ++i)
            ids << lines[size_t(i)].orderId;
        QString marks = QStringLiteral("?");
        marks += QStringLiteral(", ?").repeated(n - 1);
        db.exec(QStringLiteral("DELETE FROM S_Order WHERE OrderID IN (") + marks + QLatin1Char(')'), ids);
    }
    tx.commit();
    result.saleId = saleId.toLongLong();
    return result;
}

#include "bills/SaleReturn.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/SqlGridModel.h"
#include "shop/SalesMode.h"
#include "shop/ShiftJournal.h"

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
    grid.load(historySelect(db) +
                  QStringLiteral("WHERE SS.UserID = ? AND SSD.FReturnFlag = 0 ORDER BY SSD.SaleDetailID"),
              {memberId});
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
    const Money listPrice = Money::fromVariant(q.value(10));
    const qint64 tiaoId = q.value(11).toLongLong();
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

    QVariant returnLineId;
    step(QStringLiteral("SQL语句执行异常!"), [&] {
        returnLineId = db.scalar(QStringLiteral(
                    "INSERT INTO S_SaleDetail (SaleID, BrandID, ProSortID, UserID, DaoGouID, ProName, "
                    "ProPrice, ProSalePrice, ProJifen, ProShuliang, FReturnFlag, OrderOther, FTiaoID) "
                    "SELECT SaleID, BrandID, ProSortID, CAST(? AS INTEGER), DaoGouID, trim(ProName), "
                    "ProPrice * ?, -ProSalePrice, -ProJifen, -ProShuliang, 1, trim(OrderOther), FTiaoID "
                    "FROM S_SaleDetail WHERE SaleDetailID = ? RETURNING SaleDetailID"),
                {r.memberId, r.negateListPrice ? -1 : 1, r.detailId});
    });
    step(QStringLiteral("更新销售历史记录异常!"), [&] {
        db.exec(QStringLiteral("UPDATE S_Sale SET PriceAll = round(PriceAll - ?, 4), NumAll = NumAll - ?, "
                               "JiFenAll = JiFenAll - ?, FCashAll = round(FCashAll - ?, 4), "
                               "FCardAll = round(FCardAll - ?, 4) WHERE SaleID = ?"),
                {refund.toVariant(), quantity, points, cashPart.toVariant(), cardPart.toVariant(), saleId});
    });

    if (SalesMode::current(db) == QLatin1String("2")) {
        // received, sold, returned and stock counts and values of the bar code, its style and its
        // article; the style is valued at the list price, the others at the discounted price
        const Money atPrice = price * quantity;
        const Money atList = listPrice * quantity;
        const struct {
            const char* message;
            const char* table;
            const char* stem;
            const char* where;
            const Money& value;
        } levels[] = {
            {"更新产品记录时异常!", "Pro_Tiao", "Pro_TiaoAll", "Pro_TiaoID = ?", atPrice},
            {"更新款记录时出错", "Pro_Kuan", "Pro_KuanAll",
             "Pro_KuanID = (SELECT Pro_KuanID FROM Pro_Tiao WHERE Pro_TiaoID = ?)", atList},
            {"更新产品货数据时异常", "Pro_Huo", "Pro_All",
             "Pro_HuoID = (SELECT PK.Pro_HuoID FROM Pro_Tiao PT INNER JOIN Pro_Kuan PK ON "
             "PT.Pro_KuanID = PK.Pro_KuanID WHERE PT.Pro_TiaoID = ?)",
             atPrice},
        };
        for (const auto& level : levels) {
            // table and column names come from the list above only
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2JinNum = %2JinNum + ?, %2SaleNum = %2SaleNum - ?, "
                               "%2TuiNum = %2TuiNum + ?, %2CunNum = %2CunNum + ?, "
                               "%2SaleJinE = round(%2SaleJinE - ?, 4), %2TuiJinE = round(%2TuiJinE + ?, 4), "
                               "%2CunJinE = round(%2CunJinE + ?, 4) WHERE %3")
                    .arg(QLatin1String(level.table), QLatin1String(level.stem), QLatin1String(level.where));
            const QVariant v = level.value.toVariant();
            step(QString::fromUtf8(level.message), [&] {
                db.exec(sql, {quantity, quantity, quantity, quantity, v, v, v, tiaoId});
            });
        }
    }

    step(QStringLiteral("更新个人资料时异常"), [&] {
        db.exec(QStringLiteral(
                    "UPDATE User_Info SET User_Num = User_Num - ?, User_ChuZhi = round(User_ChuZhi + ?, 4), "
                    "User_MoneyAll = round(User_MoneyAll - ?, 4) WHERE User_ID = ?"),
                {points, cardPart.toVariant(), refund.toVariant(), r.memberId});
    });
    ShiftJournal::record(db, r.adminId,
                         {ShiftJournal::Kind::Return, returnLineId.toLongLong(), -cashPart, -cardPart});
    tx.commit();
    return Outcome::Done;
}

#pragma once

#include "base/Money.h"

#include <QString>

#include <optional>

class Database;
class SqlGridModel;

// Takes one sale line back, whole, in one transaction: the line is marked returned, a negative
// copy joins the same sale, the sale's totals and money fall, the inventory counters its payment
// moved are moved back (StockMoves), and the member's points, spend and, for card money, stored value
// are given back. A line is returned once only, checked inside the transaction.
class SaleReturn {
public:
    // How the sale was paid, from its cash and card amounts as they now stand.
    enum class Kind { None, Cash, Card, Mixed };

    struct Line {
        qint64 detailId = 0;
        qint64 saleId = 0;
        qint64 saleUserId = 0;
        bool returned = false;
        Money price; // the discounted unit price
        qint64 quantity = 0;
        Money refund; // price × quantity
        Money saleTotal;
        Money saleCash;
        Money saleCard;
        Kind kind() const;
    };
    // The member's sale lines not yet returned, oldest first: 序号, 姓名, 消费日期, 产品名, 单价, 折扣价,
    // 数量, 积分, 品牌, 类别, 销售员 and 备注; the file database's form also shows 顾客编号.
    static void listReturnable(Database& db, SqlGridModel& grid, qint64 memberId);
    // The same columns without any row.
    static void listNone(Database& db, SqlGridModel& grid);

    // The line and its sale; nullopt when there is no such line.
    static std::optional<Line> read(Database& db, qint64 detailId);

    struct Request {
        qint64 detailId = 0;
        qint64 memberId = 0; // the member confirmed on screen: the line must be one of theirs
        Money cashPart;      // mixed sales: the split accepted in the return dialog
        Money cardPart;
        bool negateListPrice = true; // the return line's list price is negative too
        qint64 adminId = 0;          // the operator taking it back
    };
    enum class Outcome {
        Done,
        Missing,
        AlreadyReturned,
        OtherMember,
        AboveSaleTotal,
        SplitMismatch,
        StockBelowZero // the article's sold figures no longer hold what the line's payment added
    };

    // A refusal writes nothing; a failing statement throws DbError (the step's message followed
    // by the database's) and writes nothing.
    static Outcome run(Database& db, const Request& request);
};

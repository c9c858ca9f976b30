/*
 * Builds one WHERE clause from a Filter and uses it twice per call: once for an aggregate over the
 * base history table, and once to load the matching rows from a view into the grid. The table and
 * the view must therefore share the column names FDate, FServiceID, FDaoGouID, FStoreID and
 * FAdminID. listNone loads the top-up view's columns with no rows.
 */
#include "countcards/CountCardStatistics.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>

namespace {
const QString kTopUpList = QStringLiteral(
    "SELECT FID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FServiceName AS \"计次项目\", "
    "FDate AS \"充次日期\", FCount AS \"充次次数\", FAfterCount AS \"可用次数\", FPayMoney AS \"充次金额\", "
    "FScore AS \"积分\", DaoGouName AS \"销售员\", StoreName AS \"门店\", Admin_Name AS \"操作员\", "
    "FMemo AS \"备注\" FROM AddCardCountHistoryView");

const QString kSaleList = QStringLiteral(
    "SELECT FID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", FServiceName AS \"计次项目\", "
    "FCount AS \"消费次数\", DaoGouName AS \"销售员\", StoreName AS \"门店\", Admin_Name AS \"操作员\", "
    "FScore AS \"积分\", FDate AS \"消费日期\", FMemo AS \"备注\" FROM CardCountSaleDView");

struct Condition {
    QString where;
    QVariantList values;
};

Condition condition(const CountCardStatistics::Filter& f) {
    // The range is half-open. When first equals last, it runs from that day's start up to, but not
    // including, the next day's start. FDate is compared with text from DateText::format.
    Condition c{QStringLiteral(" WHERE FDate >= ? AND FDate < ?"),
                {DateText::format(f.first.startOfDay()), DateText::format(f.last.addDays(1).startOfDay())}};
    // Each pair holds a reference to an optional inside f, which outlives the loop.
    const std::pair<const char*, const std::optional<qint64>&> filters[] = {{"FServiceID", f.serviceId},
                                                                            {"FDaoGouID", f.guideId},
                                                                            {"FStoreID", f.storeId},
                                                                            {"FAdminID", f.adminId}};
    // Each set filter adds its condition and its value in the same order, keeping placeholders and
    // values aligned. For example, with the service and store set, the clause ends "AND FServiceID
    // = ? AND FStoreID = ?" and binds {start, end, service, store}.
    for (const auto& [column, id] : filters) {
        if (!id)
            continue;
        c.where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
        c.values << *id;
    }
    return c;
}
} // namespace

CountCardStatistics::TopUpTotals CountCardStatistics::topUps(SqlGridModel& grid, const Filter& filter) const {
    const Condition c = condition(filter);
    TopUpTotals totals;
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT sum(FPayMoney), sum(FCount), sum(FScore) FROM TblAddCardCountHistory") +
            c.where,
        c.values);
    // A sum over no rows is NULL, which leaves that total empty.
    if (q.next()) {
        if (!q.value(0).isNull())
            totals.amount = Money::fromVariant(q.value(0));
        if (!q.value(1).isNull())
            totals.uses = q.value(1).toLongLong();
        if (!q.value(2).isNull())
            totals.points = q.value(2).toLongLong();
    }
    // The grid is loaded after the totals, with the same clause and values.
    grid.load(kTopUpList + c.where, c.values);
    return totals;
}

std::optional<qint64> CountCardStatistics::consumptions(SqlGridModel& grid, const Filter& filter) const {
    const Condition c = condition(filter);
    const QVariant used =
        db_.scalar(QStringLiteral("SELECT sum(FCount) FROM TblCardCountSaleHistory") + c.where, c.values);
    grid.load(kSaleList + c.where, c.values);
    // Invalid means no row came back; null means the sum ran over no rows.
    if (!used.isValid() || used.isNull())
        return std::nullopt;
    return used.toLongLong();
}

void CountCardStatistics::listNone(SqlGridModel& grid) const {
    // FID = -1 is used to load the top-up columns with no rows.
    grid.load(kTopUpList + QStringLiteral(" WHERE FID = -1"));
}

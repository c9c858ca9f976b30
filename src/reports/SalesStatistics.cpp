/*
 * Builds the sales and recharge statistics behind a report screen: totals, day-by-day and by-kind
 * sums, and the row lists loaded into grid models. Each public method turns the filter into one
 * WHERE clause with bound values through condition, appends it to a fixed statement and runs it.
 * Money comes back as whole ten-thousandths and becomes Money through fromRaw. Day sums use the
 * engine's own date extraction, chosen by whether the database is the server or the file.
 */
#include "reports/SalesStatistics.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>

namespace {
// Money is summed as whole ten-thousandths of a yuan, so that both engines add exactly.
#define RAW(x) "CAST(round(" x " * 10000) AS BIGINT)"
// A line is a return when its quantity or its amount is negative; its quantity then counts negative.
#define RETURNED "(d.ProShuliang < 0 OR d.ProSalePrice * d.ProShuliang < 0)"
// Returns count negative whichever field carries the sign: e.g. quantity 2 at -5.00 and quantity
// -2 at 5.00 both give -2.
#define SIGNED_QUANTITY "(CASE WHEN " RETURNED " THEN -abs(d.ProShuliang) ELSE abs(d.ProShuliang) END)"

// The sold amount sums absolute line values, so returns do not lower it, while the quantity nets
// returns off. The third sum holds only the returns' value, and is NULL when there are none.
const QString kLineFigures = QStringLiteral("SELECT sum(abs(" RAW(
    "d.ProSalePrice") " * d.ProShuliang)), sum(" SIGNED_QUANTITY "), "
                      "sum(CASE WHEN " RETURNED " THEN abs(" RAW(
                          "d.ProSalePrice") " * d.ProShuliang) END) "
                                            "FROM S_Sale s INNER JOIN S_SaleDetail d ON d.SaleID = s.SaleID");

// Sale totals come from the sale rows alone, so a sale with several lines is not counted once per
// line as a join with the details would count it.
const QString kSaleFigures = QStringLiteral(
    "SELECT sum(" RAW("s.FCashAll") "), sum(" RAW("s.FCardAll") "), sum(s.JiFenAll) FROM S_Sale s");

const QString kBalance = QStringLiteral("SELECT sum(" RAW("User_ChuZhi") ") FROM User_Info");

const QString kRechargeTotal = QStringLiteral("SELECT sum(" RAW("t.FAddMoney") ") FROM TblAddMoney t");

const QString kSaleList = QStringLiteral(
    "SELECT s.SaleID AS \"序号\", u.User_Card AS \"卡号\", u.User_Name AS \"姓名\", st.StoreName AS "
    "\"门店\", "
    "a.Admin_Name AS \"操作员\", s.PriceAll AS \"总金额\", s.JiFenAll AS \"总积分\", s.SaleDate AS "
    "\"销售日期\", "
    "s.SaleInputDate AS \"销售录入日期\", s.FCashAll AS \"总现金\", s.FCardAll AS \"总储值\" "
    "FROM S_Sale s LEFT JOIN User_Info u ON s.UserID = u.User_ID "
    "LEFT JOIN SL_Store st ON s.StoreID = st.StoreID LEFT JOIN admin a ON s.AdminID = a.Admin_ID");
// Newest first, with the id breaking ties between sales on the same date.
const QString kSaleOrder = QStringLiteral(" ORDER BY s.SaleDate DESC, s.SaleID DESC");

const QString kLineList = QStringLiteral(
    "SELECT d.SaleDetailID AS \"序号\", u.User_Card AS \"卡号\", u.User_Name AS \"姓名\", d.ProName AS "
    "\"产品名\", "
    "abs(d.ProSalePrice) AS \"销售价\", " SIGNED_QUANTITY " AS \"数量\", "
    "round(abs(d.ProSalePrice) * " SIGNED_QUANTITY ", 4) AS \"金额\", "
    "abs(d.ProJifen) * " SIGNED_QUANTITY " AS \"积分\", s.SaleDate AS \"时间\", p.ProSortName AS \"分类\", "
    "st.StoreName AS \"门店\", g.DaoGouName AS \"销售员\", a.Admin_Name AS \"操作员\" "
    "FROM S_Sale s INNER JOIN S_SaleDetail d ON d.SaleID = s.SaleID "
    "LEFT JOIN User_Info u ON d.UserID = u.User_ID LEFT JOIN SL_ProSort p ON d.ProSortID = p.ProSortID "
    "LEFT JOIN SL_Store st ON s.StoreID = st.StoreID LEFT JOIN SL_DaoGou g ON d.DaoGouID = g.DaoGouID "
    "LEFT JOIN admin a ON s.AdminID = a.Admin_ID");

// a day's amounts, the day first; %1 is the engine's day of the date column
const QString kTakingsByDay = QStringLiteral(
    "SELECT %1, sum(" RAW("s.FCashAll") ") + sum(" RAW("s.FCardAll") ") FROM S_Sale s");
const QString kRechargesByDay = QStringLiteral("SELECT %1, sum(" RAW("t.FAddMoney") ") FROM TblAddMoney t");
// Top-ups and withdrawals are split by sign; the withdrawal sum stays negative.
const QString kRechargesByKind = QStringLiteral(
    "SELECT sum(CASE WHEN t.FAddMoney > 0 THEN " RAW("t.FAddMoney") " ELSE 0 END), "
    "sum(CASE WHEN t.FAddMoney < 0 THEN " RAW("t.FAddMoney") " ELSE 0 END) FROM TblAddMoney t");

const QString kRechargeList = QStringLiteral(
    "SELECT t.FBillNo AS \"单据号\", u.User_Card AS \"卡号\", u.User_Name AS \"姓名\", t.FAddMoney AS "
    "\"充值金额\", "
    "t.FBeforeMoney AS \"充值前金额\", t.FAfterMoney AS \"充值后金额\", t.FDate AS \"充值日期\", "
    "st.StoreName AS \"门店\", t.FMaker AS \"操作人\" "
    "FROM TblAddMoney t LEFT JOIN User_Info u ON t.UserID = u.User_ID "
    "LEFT JOIN SL_Store st ON t.FStoreID = st.StoreID");
const QString kRechargeOrder = QStringLiteral(" ORDER BY t.FDate DESC, t.FID DESC");

#undef SIGNED_QUANTITY
#undef RETURNED
#undef RAW

struct Condition {
    QString where; // " WHERE ... >= ? AND ... < ?" and the filters that take part
    QVariantList values;
};

// The period and filters as conditions on these columns; an empty column leaves its filter out.
Condition condition(const SalesStatistics::Filter& f, const QString& dateColumn, const QString& storeColumn,
                    const QString& guideColumn, const QString& adminColumn) {
    // Midnight after the last day is the exclusive end, so the whole last day counts.
    QDateTime from = f.first.startOfDay();
    QDateTime to = f.last.addDays(1).startOfDay();
    if (!f.first.isValid() || !f.last.isValid())
        from = to = QDate(2000, 1, 1).startOfDay();
    Condition c{QStringLiteral(" WHERE %1 >= ? AND %1 < ?").arg(dateColumn),
                {DateText::format(from), DateText::format(to)}};
    const std::pair<const QString&, const std::optional<qint64>&> filters[] = {
        {storeColumn, f.storeId}, {guideColumn, f.guideId}, {adminColumn, f.adminId}};
    for (const auto& [column, id] : filters) {
        // A filter is added only when its column is named and an id is set; e.g. store 3 with
        // admin 7 appends two conditions and binds 3 then 7 after the two dates.
        if (column.isEmpty() || !id)
            continue;
        c.where += QStringLiteral(" AND %1 = ?").arg(column);
        c.values << *id;
    }
    return c;
}

// The date part of a date-time column: the server keeps timestamps, the file ISO 8601 text.
QString dayOf(const Database& db, const QString& column) {
    // The first ten characters of an ISO 8601 text are the yyyy-MM-dd day.
    return db.isServer() ? QStringLiteral("CAST(%1 AS DATE)").arg(column)
                         : QStringLiteral("substr(%1, 1, 10)").arg(column);
}

QDate dayValue(const QVariant& v) {
    // The server returns a QDate and the file returns text whose first ten characters are parsed,
    // so both compare equal to the loop's days.
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Sums by day, with the days of the period that have none as zero (up to a year of them).
std::vector<SalesStatistics::DayAmount> byDay(Database& db, const QString& sql, const QString& dayColumn,
                                              const Condition& c, const SalesStatistics::Filter& f) {
    const QString day = dayOf(db, dayColumn);
    // The day expression is both the selected column and the grouping and ordering key, so rows
    // come back one per day in date order.
    QSqlQuery q = db.exec(sql.arg(day) + c.where + QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(day), c.values);
    std::vector<SalesStatistics::DayAmount> found;
    while (q.next())
        found.push_back({dayValue(q.value(0)), Money::fromRaw(q.value(1).toLongLong())});
    q.finish();
    // With an invalid date, or first and last more than 366 days apart, only the days that have
    // rows come back.
    if (!f.first.isValid() || !f.last.isValid() || f.first.daysTo(f.last) > 366)
        return found;
    std::vector<SalesStatistics::DayAmount> days;
    auto next = found.begin();
    // Walks the period and the sorted results together; e.g. rows for the 1st and 3rd of a
    // three-day period give the 1st, the 2nd at zero, and the 3rd.
    for (QDate d = f.first; d <= f.last; d = d.addDays(1)) {
        if (next != found.end() && next->day == d)
            days.push_back(*next++);
        else
            days.push_back({d, Money()});
    }
    return days;
}

std::optional<Money> money(const QVariant& rawSum) {
    // A sum over no rows is NULL, which becomes nullopt rather than zero.
    if (!rawSum.isValid() || rawSum.isNull())
        return std::nullopt;
    return Money::fromRaw(rawSum.toLongLong());
}
} // namespace

SalesStatistics::SaleFigures SalesStatistics::sales(SqlGridModel& sales, SqlGridModel& lines,
                                                    const Filter& filter) const {
    const QString none;
    // The guide filter applies only to the line figures and line list, because its column is on
    // the detail rows; the sale figures and sale list ignore it.
    const Condition ofLines = condition(filter, QStringLiteral("s.SaleDate"), QStringLiteral("s.StoreID"),
                                        QStringLiteral("d.DaoGouID"), QStringLiteral("s.AdminID"));
    const Condition ofSales = condition(filter, QStringLiteral("s.SaleDate"), QStringLiteral("s.StoreID"),
                                        none, QStringLiteral("s.AdminID"));

    SaleFigures figures;
    QSqlQuery q = db_.exec(kLineFigures + ofLines.where, ofLines.values);
    if (q.next()) {
        figures.amount = money(q.value(0));
        // Quantity and points stay QVariants, so an empty result stays null.
        figures.quantity = q.value(1);
        figures.returned = money(q.value(2));
    }
    q = db_.exec(kSaleFigures + ofSales.where, ofSales.values);
    if (q.next()) {
        figures.cash = money(q.value(0));
        figures.card = money(q.value(1));
        figures.points = q.value(2);
    }
    q.finish();
    // Both lists use the sale order, newest first.
    sales.load(kSaleList + ofSales.where + kSaleOrder, ofSales.values);
    lines.load(kLineList + ofLines.where + kSaleOrder, ofLines.values);
    return figures;
}

std::optional<Money> SalesStatistics::recharges(SqlGridModel& recharges, const Filter& filter) const {
    const Condition c = condition(filter, QStringLiteral("t.FDate"), QStringLiteral("t.FStoreID"), QString(),
                                  QStringLiteral("t.FAdminID"));
    const std::optional<Money> total = money(db_.scalar(kRechargeTotal + c.where, c.values));
    recharges.load(kRechargeList + c.where + kRechargeOrder, c.values);
    return total;
}

std::optional<Money> SalesStatistics::storedValue() const {
    // The stored-value balance covers all members, with no period or filter.
    return money(db_.scalar(kBalance));
}

std::vector<SalesStatistics::DayAmount> SalesStatistics::takingsByDay(const Filter& filter) const {
    const Condition c = condition(filter, QStringLiteral("s.SaleDate"), QStringLiteral("s.StoreID"), QString(),
                                  QStringLiteral("s.AdminID"));
    // Takings per day are cash plus stored-value payments.
    return byDay(db_, kTakingsByDay, QStringLiteral("s.SaleDate"), c, filter);
}

std::vector<SalesStatistics::DayAmount> SalesStatistics::rechargesByDay(const Filter& filter) const {
    const Condition c = condition(filter, QStringLiteral("t.FDate"), QStringLiteral("t.FStoreID"), QString(),
                                  QStringLiteral("t.FAdminID"));
    return byDay(db_, kRechargesByDay, QStringLiteral("t.FDate"), c, filter);
}

std::vector<SalesStatistics::KindAmount> SalesStatistics::rechargesByKind(const Filter& filter) const {
    const Condition c = condition(filter, QStringLiteral("t.FDate"), QStringLiteral("t.FStoreID"), QString(),
                                  QStringLiteral("t.FAdminID"));
    QSqlQuery q = db_.exec(kRechargesByKind + c.where, c.values);
    // Both kinds are always listed, at zero when nothing matched; a NULL sum reads as 0 through
    // toLongLong.
    std::vector<KindAmount> kinds{{QStringLiteral("充值"), Money()}, {QStringLiteral("提现"), Money()}};
    if (q.next()) {
        kinds[0].amount = Money::fromRaw(q.value(0).toLongLong());
        kinds[1].amount = Money::fromRaw(q.value(1).toLongLong());
    }
    return kinds;
}

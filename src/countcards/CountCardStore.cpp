/*
 * Reads TblAddCardCount records (a member's record of one service item) and lists them into grids.
 * byId, find and findByCardAndCode share kSelect and the read helper, which returns the first row
 * or nullopt. firstRecordOfCardAndCode returns a subquery text with two placeholders, card then
 * code, which CardCountConsumption also splices into its UPDATE, so both pick the record the same
 * way. The member lists choose a shorter or longer column set by db_.isServer().
 */
#include "countcards/CountCardStore.h"

#include "base/LikePattern.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>

namespace {
// The trailing space lets a WHERE clause be appended. The column order matches the indexes read
// uses.
const QString kSelect = QStringLiteral(
    "SELECT FID, FUserID, FServiceID, FEnabledCount, FScore, FDate, FMemo FROM TblAddCardCount ");

// Only the first row is read and any further rows are ignored; FDate is kept as a QVariant.
std::optional<CountCardStore::Record> read(QSqlQuery& q) {
    if (!q.next())
        return std::nullopt;
    return CountCardStore::Record{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                  q.value(3).toInt(),      q.value(4).toInt(),      q.value(5),
                                  q.value(6).toString()};
}
} // namespace

std::optional<CountCardStore::Record> CountCardStore::byId(qint64 id) const {
    QSqlQuery q = db_.exec(kSelect + QStringLiteral("WHERE FID = ?"), {id});
    return read(q);
}

std::optional<CountCardStore::Record> CountCardStore::find(qint64 memberId, qint64 serviceId) const {
    // ORDER BY FID makes read take the lowest-FID record when a member holds several records of
    // the same item.
    QSqlQuery q = db_.exec(kSelect + QStringLiteral("WHERE FUserID = ? AND FServiceID = ? ORDER BY FID"),
                           {memberId, serviceId});
    return read(q);
}

QString CountCardStore::firstRecordOfCardAndCode() {
    // The card picks the lowest User_ID carrying it, and the code the lowest item FID carrying it;
    // then the record with the smallest FID for that pair is chosen. If either lookup finds
    // nothing, the comparison with NULL matches no record, min is NULL, and FID = NULL selects no
    // row.
    return QStringLiteral(
        "(SELECT min(FID) FROM TblAddCardCount "
        "WHERE FUserID = (SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 1) "
        "AND FServiceID = (SELECT FID FROM TblServiceInfo WHERE FServiceCard = ? ORDER BY FID LIMIT 1))");
}

std::optional<CountCardStore::Record> CountCardStore::findByCardAndCode(const QString& card,
                                                                      const QString& code) const {
    // Binds the card, then the code, in the subquery's placeholder order.
    QSqlQuery q = db_.exec(kSelect + QStringLiteral("WHERE FID = ") + firstRecordOfCardAndCode(), {card, code});
    return read(q);
}

void CountCardStore::listFor(SqlGridModel& grid, qint64 memberId) const {
    // The server variant lists fewer columns and puts 序号 last; the other starts with it and adds
    // the payment, date, points and before-count columns. Both sort by FID.
    const QString sql =
        db_.isServer()
            ? QStringLiteral("SELECT User_Name AS \"会员名称\", FServiceName AS \"计次项目\", FEnabledCount "
                             "AS \"可用次数\", "
                             "FCount AS \"总次数\", FMemo AS \"备注\", FID AS \"序号\" FROM ServiceView "
                             "WHERE FUserID = ? "
                             "ORDER BY FID")
            : QStringLiteral(
                  "SELECT FID AS \"序号\", User_Name AS \"会员名称\", FServiceName AS \"计次项目\", "
                  "FCount AS \"总次数\", FBeforeCount AS \"充次前次数\", FEnabledCount AS \"可用次数\", "
                  "FPayMoney AS \"交费金额\", FDate AS \"交费日期\", FScore AS \"积分\", FMemo AS \"备注\" "
                  "FROM ServiceView WHERE FUserID = ? ORDER BY FID");
    grid.load(sql, {memberId});
}

void CountCardStore::listWithCodesFor(SqlGridModel& grid, qint64 memberId) const {
    // Both variants end with the item code column, 计次项目代码.
    const QString sql =
        db_.isServer()
            ? QStringLiteral("SELECT User_Name AS \"会员名称\", FServiceName AS \"计次项目\", FEnabledCount "
                             "AS \"可用次数\", "
                             "FCount AS \"总次数\", FMemo AS \"备注\", FServiceCard AS \"计次项目代码\" "
                             "FROM ServiceView WHERE FUserID = ? ORDER BY FID")
            : QStringLiteral(
                  "SELECT User_Name AS \"会员名称\", FServiceName AS \"计次项目\", FEnabledCount AS "
                  "\"可用次数\", "
                  "FCount AS \"总次数\", FPayMoney AS \"交费金额\", FDate AS \"交费日期\", FScore AS "
                  "\"积分\", "
                  "FBeforeCount AS \"充次前次数\", FMemo AS \"备注\", FServiceCard AS \"计次项目代码\" "
                  "FROM ServiceView WHERE FUserID = ? ORDER BY FID");
    grid.load(sql, {memberId});
}

void CountCardStore::listWithItemIdsFor(SqlGridModel& grid, qint64 memberId) const {
    // Reads AddCardCountView with no server branch, adding the item's id as 项目序号.
    grid.load(QStringLiteral(
                  "SELECT FID AS \"序号\", User_Name AS \"姓名\", User_Card AS \"卡号\", FServiceName AS "
                  "\"计次项目\", FEnabledCount AS \"可用次数\", FCount AS \"总次数\", FMemo AS \"备注\", "
                  "FServiceID AS \"项目序号\" FROM AddCardCountView WHERE FUserID = ? ORDER BY FID"),
              {memberId});
}

void CountCardStore::listItemsOf(SqlGridModel& grid, qint64 memberId, const QString& codePart,
                                 const QString& namePart) const {
    // the remark is the item's own
    QString sql = QStringLiteral("SELECT TACC.FID AS \"序号\", TSI.FServiceCard AS \"计次项目代码\", "
                                 "TSI.FServiceName AS \"计次项目名称\", "
                                 "TSI.FMemo AS \"备注\" FROM TblAddCardCount TACC INNER JOIN TblServiceInfo "
                                 "TSI ON TACC.FServiceID = TSI.FID "
                                 "WHERE TSI.FShowed = 1 AND TACC.FUserID = ?");
    QVariantList values{memberId};
    if (!codePart.isEmpty()) {
        sql += QStringLiteral(" AND TSI.FServiceCard LIKE ? ESCAPE '\\'");
        values << LikePattern::contains(codePart);
    }
    if (!namePart.isEmpty()) {
        sql += QStringLiteral(" AND TSI.FServiceName LIKE ? ESCAPE '\\'");
        values << LikePattern::contains(namePart);
    }
    grid.load(sql + QStringLiteral(" ORDER BY TACC.FID"), values);
}

/*
 * Reads and writes the service items in TblServiceInfo through the shared Database. It offers
 * exact-match lookups by code, name or id and the trimmed shown names for pick lists. Definitions
 * and updates each run in one transaction, and both grid listings are built by the private load.
 */
#include "countcards/ServiceItemStore.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>

int ServiceItemStore::idByCode(const QString& code) const {
    return db_
        .scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceCard = ? ORDER BY FID"), {code})
        .toInt();
}

int ServiceItemStore::idByName(const QString& name) const {
    return db_
        .scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceName = ? ORDER BY FID"), {name})
        .toInt();
}

int ServiceItemStore::shownId(const QVariant& id) const {
    return db_.scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FID = ? AND FShowed = 1"), {id})
        .toInt();
}

// Only the first row by id is read. The code passed in is put into the Item, and the show flag
// stays a raw QVariant, so the caller gets the stored value without conversion.
std::optional<ServiceItemStore::Item> ServiceItemStore::byCode(const QString& code) const {
    QSqlQuery q = db_.exec(
        QStringLiteral(
            "SELECT FServiceName, FMemo, FShowed FROM TblServiceInfo WHERE FServiceCard = ? ORDER BY FID"),
        {code});
    if (!q.next())
        return std::nullopt;
    return Item{code, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2)};
}

QStringList ServiceItemStore::shownNames() const {
    QSqlQuery q =
        db_.exec(QStringLiteral("SELECT FServiceName FROM TblServiceInfo WHERE FShowed = 1 ORDER BY FID"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// The existence check and the insert run inside one Transaction, and the early return skips
// commit.
bool ServiceItemStore::define(const Item& item) {
    Transaction tx(db_);
    // This counts every row with the code, hidden ones included, so a hidden item's code cannot be
    // defined again.
    if (db_.scalar(QStringLiteral("SELECT count(*) FROM TblServiceInfo WHERE FServiceCard = ?"), {item.code})
            .toInt() > 0)
        return false;
    db_.exec(QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed, FMemo) "
                            "VALUES (?, ?, ?, ?)"),
             {item.code, item.name, item.shown, item.memo});
    tx.commit();
    return true;
}

// The row is matched on FServiceCard, so the code itself cannot be changed here. A code with no
// row updates nothing and reports nothing.
void ServiceItemStore::update(const Item& item) {
    Transaction tx(db_);
    db_.exec(QStringLiteral(
                 "UPDATE TblServiceInfo SET FServiceName = ?, FMemo = ?, FShowed = ? WHERE FServiceCard = ?"),
             {item.name, item.memo, item.shown, item.code});
    tx.commit();
}

void ServiceItemStore::list(SqlGridModel& grid) const {
    load(grid, false);
}

void ServiceItemStore::listNone(SqlGridModel& grid) const {
    load(grid, true);
}

// Both listings share the same column aliases, so the grid keeps its headers whether or not it has
// rows.
void ServiceItemStore::load(SqlGridModel& grid, bool empty) const {
    // the server lists the show flag in words, the file database as the number
    const QString shown = db_.isServer()
                              ? QStringLiteral("CASE FShowed WHEN 1 THEN '显示' WHEN 0 THEN '不显示' END")
                              : QStringLiteral("FShowed");
    QString sql =
        QStringLiteral("SELECT FServiceCard AS \"代码\", FServiceName AS \"名称\", %1 AS \"是否显示\", "
                       "FMemo AS \"备注\" FROM TblServiceInfo")
            .arg(shown);
    // listNone relies on no item having FID -1, which gives the column headers over an empty
    // result.
    if (empty)
        sql += QStringLiteral(" WHERE FID = -1");
    grid.load(sql + QStringLiteral(" ORDER BY FID"));
}

/*
 * Looks up the id of a master-list entry by its trimmed name, for one name or for several lists at
 * once. tableOf gives each list its table, id column and name column; firstIds builds a
 * parameterised query from those fixed identifiers and returns up to `limit` ids, lowest first. id
 * asks for one row, onlyId for two, and ids puts one scalar subquery per pair into a single
 * SELECT.
 */
#include "shop/NameIds.h"

#include "db/Database.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>

namespace {
struct Table {
    const char* table;
    const char* id;
    const char* name;
};

Table tableOf(NameIds::List list) {
    switch (list) {
    case NameIds::List::Store:
        return {"SL_Store", "StoreID", "StoreName"};
    case NameIds::List::Guide:
        return {"SL_DaoGou", "DaoGouID", "DaoGouName"};
    case NameIds::List::Brand:
        return {"SL_Brand", "BrandID", "BrandName"};
    case NameIds::List::Category:
        return {"SL_ProSort", "ProSortID", "ProSortName"};
    case NameIds::List::Unit:
        return {"SL_Danwei", "DanweiID", "DanweiName"};
    case NameIds::List::Operator:
        return {"admin", "Admin_ID", "Admin_Name"};
    }
    return {"SL_Store", "StoreID", "StoreName"};
}

// The ids of the first `limit` entries of that name, in the order of their ids.
QList<qint64> firstIds(Database& db, NameIds::List list, const QString& name, int limit) {
    QList<qint64> out;
    // An empty name returns no id without querying, so id() gives 0 and onlyId() gives nullopt.
    if (name.isEmpty())
        return out;
    // table and column names are fixed above; the name is a bound value
    const Table t = tableOf(list);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %2 FROM %1 WHERE trim(%3) = ? ORDER BY %2 LIMIT ?")
                              .arg(QLatin1String(t.table), QLatin1String(t.id), QLatin1String(t.name)),
                          {name, limit});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}
} // namespace

QList<qint64> NameIds::ids(Database& db, const QList<std::pair<List, QString>>& names) {
    QStringList columns;
    QVariantList values;
    for (const auto& [list, name] : names) {
        if (name.isEmpty()) {
            // An empty name adds the literal 0 and binds no value, so each column stays at its
            // pair's position and the placeholders stay aligned with `values`.
            columns << QStringLiteral("0");
            continue;
        }
        const Table t = tableOf(list);
        columns << QStringLiteral("(SELECT %2 FROM %1 WHERE trim(%3) = ? ORDER BY %2 LIMIT 1)")
                       .arg(QLatin1String(t.table), QLatin1String(t.id), QLatin1String(t.name));
        values << name;
    }
    QList<qint64> out;
    if (names.isEmpty())
        return out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), values);
    const bool found = q.next();
    for (int i = 0; i < names.size(); ++i)
        out << (found ? q.value(i).toLongLong() : 0); // no such entry: NULL, 0
    return out;
}

qint64 NameIds::id(Database& db, List list, const QString& name) {
    const QList<qint64> found = firstIds(db, list, name, 1);
    return found.isEmpty() ? 0 : found.first();
}

std::optional<qint64> NameIds::onlyId(Database& db, List list, const QString& name) {
    // Two rows are enough to tell the cases apart: one row is a single match, and two rows are
    // duplicates, e.g. two stores named "A" give size 2 and nullopt.
    const QList<qint64> found = firstIds(db, list, name, 2);
    return found.size() == 1 ? std::optional<qint64>(found.first()) : std::nullopt;
}

#include "shop/NameIds.h"

#include "db/Database.h"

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
} // namespace

qint64 NameIds::id(Database& db, List list, const QString& name) {
    if (name.isEmpty())
        return 0;
    // table and column names are fixed above; the name is a bound value
    const Table t = tableOf(list);
    const QVariant id =
        db.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE trim(%3) = ? ORDER BY %2 LIMIT 1")
                      .arg(QLatin1String(t.table), QLatin1String(t.id), QLatin1String(t.name)),
                  {name});
    return id.isValid() ? id.toLongLong() : 0;
}

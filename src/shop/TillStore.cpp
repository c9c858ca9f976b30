#include "shop/TillStore.h"

#include "db/Database.h"
#include "shop/NameIds.h"

// The named store is looked up through NameIds. With no name set, the lowest StoreID whose
// StoreShow is '1' is used.
qint64 TillStore::id(Database& db) {
    const QString store = db.config().tillStore;
    if (!store.isEmpty())
        return NameIds::id(db, NameIds::List::Store, store);
    return db
        .scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreShow = '1' ORDER BY StoreID LIMIT 1"))
        .toLongLong();
}

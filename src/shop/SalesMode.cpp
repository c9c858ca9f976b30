/*
 * Reads SaoMaYes from the first DataSeting row by FID, trimmed, with a fresh query on each call.
 */
#include "shop/SalesMode.h"

#include "db/Database.h"

QString SalesMode::current(Database& db) {
    return db.scalar(QStringLiteral("SELECT SaoMaYes FROM DataSeting ORDER BY FID")).toString().trimmed();
}

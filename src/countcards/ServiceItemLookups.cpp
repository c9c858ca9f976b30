/*
 * Free functions over TblServiceInfo for the count-card screens. Lookups by exact code or name
 * return the lowest matching id, and shownNames lists the items flagged as shown, in id order and
 * trimmed.
 */
#include "countcards/ServiceItemLookups.h"

#include "db/Database.h"

#include <QSqlQuery>

int ServiceItemLookups::idByCode(Database& db, const QString& code) {
    return db
        .scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceCard = ? ORDER BY FID"), {code})
        .toInt(); // no row: 0
}

int ServiceItemLookups::idByName(Database& db, const QString& name) {
    return db
        .scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceName = ? ORDER BY FID"), {name})
        .toInt();
}

QStringList ServiceItemLookups::shownNames(Database& db) {
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT FServiceName FROM TblServiceInfo WHERE FShowed = 1 ORDER BY FID"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

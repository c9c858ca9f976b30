/*
 * Runs the fixed queries of the count-card screens. Each id look-up goes through firstId, orders
 * by the table's key so the lowest id wins when a card or name repeats, and gives 0 when no row
 * matches. The pick lists read the first column of every row through names. containsPattern builds
 * an escaped LIKE pattern for free-text searches.
 */
#include "shop/CountCardLookups.h"

#include "db/Database.h"

#include <QSqlQuery>

int CountCardLookups::firstId(Database& db, const QString& sql, const QString& value) {
    // An id actually stored as 0 cannot be told apart from no row.
    return db.scalar(sql, {value}).toInt(); // no row: 0
}

int CountCardLookups::memberIdByCard(Database& db, const QString& card) {
    return firstId(db, QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID"),
                   card);
}

int CountCardLookups::serviceIdByCode(Database& db, const QString& code) {
    return firstId(db, QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceCard = ? ORDER BY FID"),
                   code);
}

int CountCardLookups::serviceIdByName(Database& db, const QString& name) {
    return firstId(db, QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceName = ? ORDER BY FID"),
                   name);
}

int CountCardLookups::guideIdByName(Database& db, const QString& name) {
    return firstId(
        db, QStringLiteral("SELECT DaoGouID FROM SL_DaoGou WHERE DaoGouName = ? ORDER BY DaoGouID"), name);
}

int CountCardLookups::storeIdByName(Database& db, const QString& name) {
    return firstId(db, QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = ? ORDER BY StoreID"),
                   name);
}

int CountCardLookups::adminIdByName(Database& db, const QString& name) {
    return firstId(db, QStringLiteral("SELECT Admin_ID FROM admin WHERE Admin_Name = ? ORDER BY Admin_ID"),
                   name);
}

QStringList CountCardLookups::names(Database& db, const QString& sql, const QVariantList& values) {
    QSqlQuery q = db.exec(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

QStringList CountCardLookups::guides(Database& db, bool onlyShown) {
    return names(
        db, onlyShown
                ? QStringLiteral("SELECT DaoGouName FROM SL_DaoGou WHERE DaoGouShow = '1' ORDER BY DaoGouID")
                : QStringLiteral("SELECT DaoGouName FROM SL_DaoGou ORDER BY DaoGouID"));
}

QStringList CountCardLookups::stores(Database& db, bool onlyShown, const QString& ownStoreId) {
    if (!onlyShown)
        return names(db, QStringLiteral("SELECT StoreName FROM SL_Store ORDER BY StoreID"));
    // A blank own store id, or "0", counts as having no own store, so every shown store is listed.
    // Otherwise only the shown store with that id is listed: " 3 " gives StoreID 3. If that store
    // is not marked shown, the list comes back empty.
    if (!ownStoreId.trimmed().isEmpty() && ownStoreId.trimmed() != QLatin1String("0"))
        return names(
            db,
            QStringLiteral(
                "SELECT StoreName FROM SL_Store WHERE StoreShow = '1' AND StoreID = ? ORDER BY StoreID"),
            {ownStoreId.trimmed().toInt()});
    return names(db, QStringLiteral("SELECT StoreName FROM SL_Store WHERE StoreShow = '1' ORDER BY StoreID"));
}

QString CountCardLookups::containsPattern(const QString& typed) {
    QString escaped;
    escaped.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        // The backslash is escaped as well, because it is the escape character the pattern is used
        // with. Typed 50%_a gives %50\%\_a%.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

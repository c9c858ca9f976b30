#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The look-ups every count-card screen makes: ids by a typed or listed text (the first row the
// database holds, 0 when there is none) and the names that fill the pick lists.
class CountCardLookups {
public:
    static int memberIdByCard(Database& db, const QString& card);
    static int serviceIdByCode(Database& db, const QString& code);
    static int serviceIdByName(Database& db, const QString& name);
    static int guideIdByName(Database& db, const QString& name);
    static int storeIdByName(Database& db, const QString& name);
    static int adminIdByName(Database& db, const QString& name);

    // The first column of every row, trimmed.
    static QStringList names(Database& db, const QString& sql, const QVariantList& values = {});
    // Salespersons and stores as the lists show them; onlyShown: those marked as shown, and only
    // the login's own store when it has one.
    static QStringList guides(Database& db, bool onlyShown);
    static QStringList stores(Database& db, bool onlyShown, const QString& ownStoreId);

    // A LIKE pattern that finds the typed text anywhere, its own % _ \ taken literally
    // (use with "LIKE ? ESCAPE '\'").
    static QString containsPattern(const QString& typed);

private:
    static int firstId(Database& db, const QString& sql, const QString& value);
};

#pragma once

#include <QString>
#include <QStringList>

class Database;

// The service items (TblServiceInfo) as the count-card screens find them: the first item with a
// code or name (0 when there is none), and the names of the items marked as shown.
namespace ServiceItemLookups {
int idByCode(Database& db, const QString& code);
int idByName(Database& db, const QString& name);
QStringList shownNames(Database& db);
} // namespace ServiceItemLookups

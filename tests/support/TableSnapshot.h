#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

class Database;

// Every table's rows as text, in key order (NULL kept apart from an empty text), to compare two
// databases row by row.
namespace TableSnapshot {
using Snapshot = std::map<QString, QList<QStringList>>;

QStringList tables(Database& db);
QStringList keyColumns(Database& db, const QString& table);
Snapshot take(Database& db);
} // namespace TableSnapshot

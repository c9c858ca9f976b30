#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class Database;

// The id of an entry of a master list by its name as the pick lists show it (trimmed): the first
// entry whose stored name, spaces around it dropped, is exactly the name given; 0 when there is none
// or the name is empty.
namespace NameIds {
enum class List { Store, Guide, Brand, Category, Unit, Operator };
qint64 id(Database& db, List list, const QString& name);
// id() of each (list, name), in the order given, read in one statement.
QList<qint64> ids(Database& db, const QList<std::pair<List, QString>>& names);
// The id of the one entry of that name; nullopt when there is none or there are several.
std::optional<qint64> onlyId(Database& db, List list, const QString& name);
} // namespace NameIds

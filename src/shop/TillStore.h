#pragma once

#include <QtGlobal>

class Database;

// The store this till belongs to: the one its settings name ([till] store), or the first store
// shown in the lists when they name none; 0 when the named store is not on file.
namespace TillStore {
qint64 id(Database& db);
} // namespace TillStore

#pragma once

#include <QString>

class Database;

// Writes a consistent copy of the open database to a file. The copy is made under a temporary name
// beside the target, checked, and only then renamed over the target; on any failure nothing is
// left under the target's name. SQLite: VACUUM INTO and an integrity check of the copy, which is
// consistent while other connections write. PostgreSQL: pg_dump in custom format, checked with
// pg_restore --list. The copy is readable by its owner only (0600).
class DatabaseBackup {
public:
    explicit DatabaseBackup(Database& db) : db_(db) {}

    // Returns an empty text on success, else what went wrong.
    QString writeTo(const QString& target);

private:
    QString copySqlite(const QString& temp);
    QString dumpServer(const QString& temp);

    Database& db_;
};

#pragma once

#include "shell/BackupContents.h"

#include <QString>

#include <optional>

struct DbConfig;

// Checks a backup file before anything is restored from it, and reads what it holds, without
// changing anything. SQLite: the file opened read-only, PRAGMA integrity_check, our tables present.
// PostgreSQL: pg_restore reads the whole archive, which must hold our tables in the schema this
// till uses. Both: a schema version newer than this program knows is refused.
class BackupVerifier {
public:
    explicit BackupVerifier(const DbConfig& config) : config_(config) {}

    // What the file holds; nullopt with the reason, in the operator's words, in *why.
    std::optional<BackupContents> verify(const QString& file, QString* why) const;

    // The schema a PostgreSQL backup must belong to: the one in the settings, else "public".
    static QString serverSchema(const DbConfig& config);

private:
    std::optional<BackupContents> verifyFile(const QString& file, QString* why) const;
    std::optional<BackupContents> verifyArchive(const QString& file, QString* why) const;

    const DbConfig& config_;
};

#pragma once

#include "shell/BackupSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// The automatic backups of this till: a checked backup (DatabaseBackup) named by its moment in the
// folder of the settings, then the oldest automatic backups beyond the number to keep removed.
// Only files named as this class names them are ever removed, and only after a new one checked out.
class AutoBackup {
public:
    AutoBackup(Database& db, BackupSettings settings);

    // "VTR_Backup_20261213_220000", with ".bak" for a PostgreSQL archive.
    static QString fileName(const QDateTime& moment, bool server);
    // The moment a file of that name was made, nullopt for any other name.
    static std::optional<QDateTime> momentOf(const QString& fileName, bool server);

    QString folder() const; // absolute
    // The newest automatic backup in the folder.
    std::optional<QDateTime> lastGood() const;
    // Empty when the backup was made and checked, else why not.
    QString run(const QDateTime& now);
    // What the last run removed.
    const QStringList& removed() const { return removed_; }

private:
    void rotate(const QString& made);

    Database& db_;
    BackupSettings settings_;
    QStringList removed_;
};

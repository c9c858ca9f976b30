#pragma once

#include "shell/BackupContents.h"

#include <QDateTime>
#include <QString>

#include <functional>

class Database;

// Puts a checked backup (see BackupVerifier) in the place of the current data, which is set
// aside first and put back on any failure; the restored data is brought up to the current schema
// and checked against what the check read before it counts as restored.
//
// SQLite: the backup is copied beside the database file and opened there on its own (the schema
// brought up to date, checked); the current file is copied aside under a timestamped name; then
// the checked copy is renamed over the database file in one atomic step. A kill before the
// rename leaves the database as it was (with a stray copy beside it), a kill after it leaves the
// restored database in place, already migrated, and the previous one beside it.
// PostgreSQL: pg_restore turns the archive into a script; psql renames the current schema aside,
// makes it afresh and runs the script, all in one transaction, so a kill leaves either the data
// as before or the restored data with the previous schema kept aside.
class DatabaseRestore {
public:
    explicit DatabaseRestore(Database& db) : db_(db) {}

    // What stops a restore; tests plant one after a step.
    struct Failure {
        QString why;
    };
    // The points a test may stop at, in order (on PostgreSQL SetAside and Swapped come together:
    // one transaction sets the schema aside and restores).
    enum class Step { Staged, SetAside, Swapped, Reopened };
    // Called after each step: throwing Failure fails the restore there (the data is put back);
    // throwing anything else stands for the program being killed there (nothing is put back).
    std::function<void(Step)> afterStep;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Empty when restored, else why not; the data is then as before. The database is open
    // afterwards either way.
    QString restore(const QString& file, const BackupContents& expected);
    // Where the previous data was kept: a file beside the database, or a schema.
    const QString& setAside() const { return setAside_; }

private:
    QString restoreFile(const QString& file, const BackupContents& expected);
    QString restoreArchive(const QString& file, const BackupContents& expected);
    void step(Step s);
    void reopen();
    // The restored data must hold what the check read, at the current schema version.
    static void verify(Database& db, const BackupContents& expected);

    Database& db_;
    QString setAside_;
};

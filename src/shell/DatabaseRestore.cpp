/*
 * Replaces the live database with a checked backup while keeping the old data so it can be put
 * back. restoreFile stages a private copy beside the live SQLite file, verifies it, copies the
 * live file aside, renames the staged file over it and verifies again. restoreArchive renders the
 * archive as a script, then renames the live schema aside and fills a new one in one psql
 * transaction. After the swap, any failure puts the aside data back, and setAside_ names that data
 * while it remains. afterStep is called after each Step, and a Failure it throws is handled like
 * any other.
 */
#include "shell/DatabaseRestore.h"

#include "base/PrivateFiles.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "shell/BackupVerifier.h"
#include "shell/PgClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {
using Failure = DatabaseRestore::Failure;

void syncFolderOf(const QString& path) {
    // Opens the folder itself, whose fsync makes a rename inside it durable; a folder that cannot
    // be opened is skipped.
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A private copy, on disk before it returns.
void copyPrivately(const QString& from, const QString& to) {
    // Removed first so that create makes a fresh, private, empty file.
    QFile::remove(to);
    if (!PrivateFiles::create(to))
        throw Failure{QStringLiteral("无法创建文件 %1").arg(to)};
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        throw Failure{QStringLiteral("无法复制 %1 到 %2").arg(from, to)};
    while (!in.atEnd()) {
        // Copies 1 MiB at a time; an empty block before the end means a read error.
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size())
            throw Failure{QStringLiteral("复制 %1 到 %2 时出错：%3").arg(from, to, out.errorString())};
    }
    // The data is on disk before a rename can make it the live data or the only copy of it.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        throw Failure{QStringLiteral("无法写入 %1").arg(to)};
}

// Replaces `to` by `from` in one step: a reader sees either the old file or the new one.
void renameOver(const QString& from, const QString& to) {
    std::error_code error;
    // Unlike QFile::rename, this replaces an existing target, as POSIX rename does, so the name is
    // never missing.
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                            error);
    if (error)
        throw Failure{QStringLiteral("无法把 %1 改名为 %2：%3")
                          .arg(from, to, QString::fromLocal8Bit(error.message().c_str()))};
    syncFolderOf(to);
}

void removeWithCompanions(const QString& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}
} // namespace

void DatabaseRestore::step(Step s) {
    if (afterStep)
        afterStep(s);
}

void DatabaseRestore::reopen() {
    if (!db_.isOpen())
        db_.open();
}

void DatabaseRestore::verify(Database& db, const BackupContents& expected) {
    const int version = SchemaInstaller(db).version();
    // A backup of version 0 must still read 0 once opened, and any other must read
    // kCurrentVersion; a version 3 backup that stays at 3 is refused.
    const int wanted = expected.version == 0 ? 0 : SchemaInstaller::kCurrentVersion;
    if (version != wanted)
        throw Failure{QStringLiteral("恢复后的数据库版本为 %1，应为 %2").arg(version).arg(wanted)};
    if (!db.isServer()) {
        const QString check = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != QLatin1String("ok"))
            throw Failure{QStringLiteral("恢复后的数据库检查未通过：") + check};
    }
    const qint64 members = db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toLongLong();
    const qint64 sales = db.scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toLongLong();
    // The counts must equal what the verifier counted in the file, so a restore that lost rows
    // fails.
    if (members != expected.members || sales != expected.sales)
        throw Failure{
            QStringLiteral("恢复后的数据与备份不符：会员 %1 人（备份 %2 人），消费 %3 笔（备份 %4 笔）")
                .arg(members)
                .arg(expected.members)
                .arg(sales)
                .arg(expected.sales)};
}

QString DatabaseRestore::restore(const QString& file, const BackupContents& expected) {
    setAside_.clear();
    try {
        return db_.isServer() ? restoreArchive(file, expected) : restoreFile(file, expected);
    } catch (const DbError& e) {
        // only the reopening after a put-back gets here: the data is back, the connection not
        return QStringLiteral("数据库无法打开：") + e.text();
    }
}

QString DatabaseRestore::restoreFile(const QString& file, const BackupContents& expected) {
    const QString live = db_.filePath();
    const QString stamp = clock().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString staged = live + QStringLiteral(".restore-partial");
    const QString aside = live + QStringLiteral(".before-restore-") + stamp;

    // the backup, on its own beside the database: brought up to date and checked
    removeWithCompanions(staged);
    try {
        copyPrivately(file, staged);
        // The same settings with only the path changed, so the copy opens as the live database
        // will.
        DbConfig c = db_.config();
        c.filePath = staged;
        Database copy(c);
        try {
            copy.open();
            verify(copy, expected);
        } catch (const DbError& e) {
            throw Failure{e.text()};
        }
        copy.close();
        // A -wal file left after closing means part of the copy is not in the main file, and the
        // main file is the only one renamed into place.
        if (QFileInfo::exists(staged + QStringLiteral("-wal")))
            throw Failure{QStringLiteral("无法关闭 %1").arg(staged)};
        step(Step::Staged);
    } catch (const Failure& f) {
        removeWithCompanions(staged);
        return f.why;
    }

    db_.close();
    // the last connection to close folds the -wal file into the database and removes it; one that
    // stays means another program still has the database open
    if (QFileInfo::exists(live + QStringLiteral("-wal"))) {
        removeWithCompanions(staged);
        reopen();
        return QStringLiteral("数据库正被其他程序使用，请先关闭其他收银机上的程序再恢复！");
    }
    QFile::remove(live + QStringLiteral("-shm"));

    bool swapped = false;
    try {
        // Made under .partial and then renamed, so a file named aside is always complete; the live
        // file is still untouched at this point.
        copyPrivately(live, aside + QStringLiteral(".partial"));
        renameOver(aside + QStringLiteral(".partial"), aside);
        setAside_ = aside;
        step(Step::SetAside);
        // From here the live name holds the backup, and any failure must put the aside copy back.
        renameOver(staged, live);
        swapped = true;
        step(Step::Swapped);
        try {
            db_.open();
            verify(db_, expected);
        } catch (const DbError& e) {
            throw Failure{e.text()};
        }
        step(Step::Reopened);
        return QString();
    } catch (const Failure& f) {
        // the data as it was: the set-aside copy back in place, or the file never replaced
        db_.close();
        if (swapped) {
            // The companion files of the failed open are removed so that none stays beside the
            // put-back file.
            QFile::remove(live + QStringLiteral("-wal"));
            QFile::remove(live + QStringLiteral("-shm"));
            try {
                renameOver(aside, live);
            } catch (const Failure& back) {
                // Kept so the caller can tell the operator where the original data still is.
                setAside_ = aside;
                return f.why + QStringLiteral("\n原数据无法放回，已另存为 ") + aside + QStringLiteral("：") +
                       back.why;
            }
        } else {
            // Before the swap the live file was never replaced, so every copy made for this
            // attempt is discarded.
            QFile::remove(aside + QStringLiteral(".partial"));
            QFile::remove(aside);
            removeWithCompanions(staged);
        }
        setAside_.clear();
        reopen();
        return f.why;
    }
}

QString DatabaseRestore::restoreArchive(const QString& file, const BackupContents& expected) {
    const DbConfig& c = db_.config();
    const PgClient pg(c);
    const QString schema = BackupVerifier::serverSchema(c);
    const QString stamp = clock().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString aside = schema + QStringLiteral("_before_restore_") + stamp;
    // A 50-character schema gives 50 + 16 + 14 = 80 characters, so the shorter name is used.
    if (aside.size() > 63) // the longest name PostgreSQL keeps
        aside = QStringLiteral("before_restore_") + stamp;

    // the archive as a script first: a damaged one stops here, before anything is changed
    QTemporaryDir work; // readable by its owner only; the script holds every member's data
    if (!work.isValid())
        return QStringLiteral("无法创建临时文件夹");
    const QString script = work.filePath(QStringLiteral("restore.sql"));
    // Writes a script for the till's schema only, without ownership commands; nothing on the
    // server changes yet.
    const PgClient::Result made = pg.run("pg_restore",
                                         {QStringLiteral("--schema=") + schema, QStringLiteral("--no-owner"),
                                          QStringLiteral("--file=") + script, file},
                                         false);
    if (!made.ok)
        return QStringLiteral("备份文件无法读取：") + made.error;
    try {
        // Inside a try so that a Failure from afterStep stops the restore before the connection is
        // closed.
        step(Step::Staged);
    } catch (const Failure& f) {
        return f.why;
    }

    // the schema set aside, made afresh and filled, in one transaction; the names are plain
    // identifiers (the connection refuses any other schema name), unquoted as the connection uses them
    db_.close();
    // With ON_ERROR_STOP in one transaction, a failing rename, create or script line leaves the
    // live schema as it was.
    const PgClient::Result restored =
        pg.run("psql",
               {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"),
                QStringLiteral("--single-transaction"), QStringLiteral("--set=ON_ERROR_STOP=1"),
                QStringLiteral("--command=ALTER SCHEMA %1 RENAME TO %2").arg(schema, aside),
                QStringLiteral("--command=CREATE SCHEMA %1").arg(schema), QStringLiteral("--file=") + script},
               true);
    if (!restored.ok) {
        // The schema is unchanged, so only the connection is reopened.
        reopen();
        return restored.error;
    }
    setAside_ = aside;
    try {
        step(Step::SetAside);
        step(Step::Swapped); // the same transaction
        try {
            db_.open();
            verify(db_, expected);
        } catch (const DbError& e) {
            throw Failure{e.text()};
        }
        step(Step::Reopened);
        return QString();
    } catch (const Failure& f) {
        db_.close();
        // Drops the new schema and renames the aside one back, again in one transaction.
        const PgClient::Result back =
            pg.run("psql",
                   {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"),
                    QStringLiteral("--single-transaction"), QStringLiteral("--set=ON_ERROR_STOP=1"),
                    QStringLiteral("--command=DROP SCHEMA %1 CASCADE").arg(schema),
                    QStringLiteral("--command=ALTER SCHEMA %1 RENAME TO %2").arg(aside, schema)},
                   true);
        // If that fails, the original data stays in the aside schema, and setAside_ keeps its
        // name.
        if (!back.ok)
            return f.why + QStringLiteral("\n原数据无法放回，仍在架构 ") + aside + QStringLiteral(" 中：") +
                   back.error;
        setAside_.clear();
        reopen();
        return f.why;
    }
}

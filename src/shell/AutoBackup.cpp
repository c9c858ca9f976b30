/*
 * Makes timestamped automatic backups and prunes older ones. run creates the folder and has
 * DatabaseBackup write and check the file. Then rotate deletes the oldest files whose names
 * momentOf accepts for this database kind. lastGood finds the newest such moment for
 * BackupSchedule.
 */
#include "shell/AutoBackup.h"

#include "base/PrivateFiles.h"
#include "db/Database.h"
#include "shell/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {
const QString Stem = QStringLiteral("VTR_Backup_");
const QString Stamp = QStringLiteral("yyyyMMdd_HHmmss");
} // namespace

AutoBackup::AutoBackup(Database& db, BackupSettings settings) : db_(db), settings_(std::move(settings)) {}

// The ".bak" suffix for a server archive mirrors momentOf's two patterns, so each database kind
// only ever sees its own files.
QString AutoBackup::fileName(const QDateTime& moment, bool server) {
    return Stem + moment.toString(Stamp) + (server ? QStringLiteral(".bak") : QString());
}

std::optional<QDateTime> AutoBackup::momentOf(const QString& fileName, bool server) {
    // Anchored at both ends: a leftover such as a ".partial" name never matches and is never
    // removed.
    static const QRegularExpression file(QStringLiteral("^VTR_Backup_(\\d{8}_\\d{6})$"));
    static const QRegularExpression archive(QStringLiteral("^VTR_Backup_(\\d{8}_\\d{6})\\.bak$"));
    const QRegularExpressionMatch m = (server ? archive : file).match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    // A stamp made of digits can still be no real moment, such as month 13; such a file is
    // ignored.
    const QDateTime moment = QDateTime::fromString(m.captured(1), Stamp);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

QString AutoBackup::folder() const {
    return QFileInfo(settings_.folder).absoluteFilePath();
}

std::optional<QDateTime> AutoBackup::lastGood() const {
    std::optional<QDateTime> newest;
    for (const QString& name : QDir(folder()).entryList(QDir::Files)) {
        const std::optional<QDateTime> m = momentOf(name, db_.isServer());
        if (m && (!newest || *m > *newest))
            newest = m;
    }
    return newest;
}

QString AutoBackup::run(const QDateTime& now) {
    removed_.clear();
    if (!PrivateFiles::makeFolder(folder()))
        return QStringLiteral("无法创建备份文件夹 ") + folder();
    const QString target = QDir(folder()).filePath(fileName(now, db_.isServer()));
    const QString failure = DatabaseBackup(db_).writeTo(target);
    if (!failure.isEmpty())
        return failure;
    // Runs only after writeTo succeeded, so old backups are never removed for a failed one.
    rotate(target);
    return QString();
}

void AutoBackup::rotate(const QString& made) {
    std::vector<std::pair<QDateTime, QString>> ours;
    const QDir dir(folder());
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString path = dir.filePath(name);
        if (const std::optional<QDateTime> m = momentOf(name, db_.isServer()); m && path != made)
            ours.emplace_back(*m, path);
    }
    // the new one counts as the newest, whatever the clock said before
    std::sort(ours.begin(), ours.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The new file takes one of the keep places: with keep 7 and ten older files, indexes 6 to 9
    // are removed.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, settings_.keep - 1)); i < ours.size(); ++i) {
        if (QFile::remove(ours[i].second))
            removed_ << ours[i].second;
    }
}

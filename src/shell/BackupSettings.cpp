/*
 * Reads and writes the backup settings as INI keys. read starts from the struct's defaults and
 * replaces each one only with a value that parses and is in range, so a bad or missing key keeps
 * its default.
 */
#include "shell/BackupSettings.h"

#include <QSettings>

namespace {
const QString ModeKey = QStringLiteral("backup/auto");
const QString TimeKey = QStringLiteral("backup/time");
const QString FolderKey = QStringLiteral("backup/folder");
const QString KeepKey = QStringLiteral("backup/keep");
} // namespace

BackupSettings BackupSettings::read(const QString& settingsFile) {
    const QSettings s(settingsFile, QSettings::IniFormat);
    BackupSettings b;
    // Case and surrounding spaces are ignored; any other word, or none at all, means Off.
    const QString mode = s.value(ModeKey).toString().trimmed().toLower();
    b.mode = mode == QLatin1String("exit")    ? Mode::OnExit
             : mode == QLatin1String("daily") ? Mode::Daily
                                              : Mode::Off;
    const QTime time = QTime::fromString(s.value(TimeKey).toString().trimmed(), QStringLiteral("H:mm"));
    if (time.isValid())
        b.time = time;
    const QString folder = s.value(FolderKey).toString().trimmed();
    if (!folder.isEmpty())
        b.folder = folder;
    bool ok = false;
    const int keep = s.value(KeepKey).toString().trimmed().toInt(&ok);
    // A value outside 1..MaxKeep, such as 0 or 1000, leaves the default 7.
    if (ok && keep >= 1 && keep <= MaxKeep)
        b.keep = keep;
    return b;
}

bool BackupSettings::write(const QString& settingsFile) const {
    QSettings s(settingsFile, QSettings::IniFormat);
    s.setValue(ModeKey, mode == Mode::OnExit  ? QStringLiteral("exit")
                        : mode == Mode::Daily ? QStringLiteral("daily")
                                              : QStringLiteral("off"));
    s.setValue(TimeKey, time.toString(QStringLiteral("HH:mm")));
    s.setValue(FolderKey, folder);
    s.setValue(KeepKey, keep);
    // Writes the file now, so status can report a failed write to the caller.
    s.sync();
    return s.status() == QSettings::NoError;
}

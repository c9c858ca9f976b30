/*
 * Decides where a run keeps its settings and data, then makes those places ready. choose reads
 * --database and --config, then looks for the settings file in the working folder or beside the
 * program. For an installed program with neither, it picks the user's config folder, with data in
 * the user's data folder. choose only reads the file system; prepare then creates the user folders
 * and a first settings file when that last case was chosen, and proves that the data folder is
 * writable.
 */
#include "app/DataLocation.h"

#include "base/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
const QString SettingsName = QStringLiteral("vantrel.ini");
const QString FolderName = QStringLiteral("vantrel-member");

// The value of --name VALUE or --name=VALUE, as QCommandLineParser reads them; empty when absent.
QString optionValue(const QStringList& arguments, const QString& name) {
    const QString flag = QStringLiteral("--") + name;
    // Starts at 1 to skip the program's own path. Both ["prog", "--config", "a.ini"] and ["prog",
    // "--config=a.ini"] give "a.ini"; a bare --config as the last argument matches neither test
    // and gives empty.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == flag && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(flag + QLatin1Char('=')))
            return arguments[i].mid(flag.size() + 1);
    }
    return {};
}

bool installed(const QString& programFolder) {
    // Tested relative to the program folder, so a program in /usr/bin counts as installed when
    // /usr/share/applications holds the desktop file.
    return QFileInfo::exists(
        QDir(programFolder)
            .filePath(QStringLiteral("../share/applications/") + FolderName + QStringLiteral(".desktop")));
}
} // namespace

DataLocation DataLocation::choose(const QStringList& arguments, const Folders& folders) {
    DataLocation l;
    const QDir working(folders.working);
    l.dataFolder = QDir::cleanPath(working.absolutePath());
    if (const QString database = optionValue(arguments, QStringLiteral("database")); !database.isEmpty())
        l.databaseFile = QDir::cleanPath(working.absoluteFilePath(database));

    // --config ends the search at once: the data folder stays the working folder and userFolders
    // stays false.
    if (const QString config = optionValue(arguments, QStringLiteral("config")); !config.isEmpty()) {
        l.settingsFile = QDir::cleanPath(working.absoluteFilePath(config));
        return l;
    }
    const QString inWorking = working.filePath(SettingsName);
    const QString besideProgram = QDir(folders.program).filePath(SettingsName);
    // The working folder wins when it holds the settings file. It also wins when nothing is beside
    // the program and the program is not installed, so a fresh build run from any folder uses that
    // folder even before a settings file exists.
    if (QFileInfo::exists(inWorking) || (!QFileInfo::exists(besideProgram) && !installed(folders.program))) {
        l.settingsFile = QDir::cleanPath(inWorking);
        return l;
    }
    if (QFileInfo::exists(besideProgram)) {
        l.settingsFile = QDir::cleanPath(besideProgram);
        return l;
    }
    l.userFolders = true;
    l.settingsFile =
        QDir::cleanPath(QDir(folders.userConfig).filePath(FolderName + QLatin1Char('/') + SettingsName));
    l.dataFolder = QDir::cleanPath(QDir(folders.userData).filePath(FolderName));
    return l;
}

DataLocation::Folders DataLocation::thisRun() {
    return {QCoreApplication::applicationDirPath(), QDir::currentPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
}

QString DataLocation::prepare() const {
    const auto cannotWrite = [](const QString& path) {
        return QStringLiteral("无法写入文件夹 %1，请检查它的权限！").arg(QDir::toNativeSeparators(path));
    };
    if (userFolders) {
        const QString configFolder = QFileInfo(settingsFile).path();
        if (!PrivateFiles::makeFolder(configFolder))
            return cannotWrite(configFolder);
        if (!PrivateFiles::makeFolder(dataFolder))
            return cannotWrite(dataFolder);
        // An existing settings file is never rewritten; only a missing one gets first contents
        // naming the data folder and a default database entry.
        if (!QFileInfo::exists(settingsFile)) {
            if (!PrivateFiles::create(settingsFile))
                return cannotWrite(configFolder);
            QFile settings(settingsFile);
            if (!settings.open(QIODevice::WriteOnly | QIODevice::Text))
                return cannotWrite(configFolder);
            settings.write(QStringLiteral("; 数据文件夹: %1\n"
                                          "; kind=1: the SQLite file below (relative to the data folder); "
                                          "kind=2: a PostgreSQL server, see the README\n"
                                          "[database]\nkind=1\nfile=VTR_Member.dll\n")
                               .arg(dataFolder)
                               .toUtf8());
        }
    }
    // a file made and removed again: the folder's mode bits do not tell what this user may do
    QTemporaryFile probe(QDir(dataFolder).filePath(QStringLiteral(".write-check-XXXXXX")));
    // QTemporaryFile removes the probe by default when it goes out of scope; only whether open
    // succeeds matters.
    if (!probe.open())
        return cannotWrite(dataFolder);
    return {};
}

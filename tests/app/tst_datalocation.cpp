/*
 * Checks how DataLocation::choose turns a command line and four folders (program, working
 * directory, user config, user data) into a settings file, a data folder, an optional database
 * file and a flag for using the user's folders, and what DataLocation::prepare then creates. Each
 * case builds a fresh tree under a temporary root through Machine, places the settings files the
 * row names, and compares every chosen path with the same relative path under that root. The
 * prepare cases check the permissions it sets, the settings it writes first, that an existing file
 * is kept, and the error when the data folder cannot be made.
 */
#include "TestMain.h"
#include "app/DataLocation.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Where a run keeps its settings and data: the working directory for a build or a folder of its
// own, the user's folders for an installed program, and what the command line and a settings file
// in the working directory or beside the program decide over both.
class TestDataLocation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
    void userFoldersAreMadePrivateWithAFirstSettingsFile();
    void unwritableDataFolderIsNamed();
};

namespace {
// a scratch machine: an install prefix, a build folder, a working folder and the user's folders
struct Machine {
    // Every path the tests use lies under this directory, which QTemporaryDir removes when the
    // Machine is destroyed.
    QTemporaryDir root;
    // cleanPath collapses ".." so expectations compare as plain paths: "shop/../etc/till.ini"
    // becomes "etc/till.ini" under the root.
    QString path(const QString& relative) const { return QDir::cleanPath(root.filePath(relative)); }
    // Creates the parent folders first, then an empty file; a failed QVERIFY here returns only
    // from touch while still marking the test failed.
    void touch(const QString& relative) const {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Machine() {
        touch(QStringLiteral("usr/share/applications/vantrel-member.desktop"));
        QDir().mkpath(path(QStringLiteral("usr/bin")));
        QDir().mkpath(path(QStringLiteral("build/src/app")));
        QDir().mkpath(path(QStringLiteral("shop")));
    }
    // Braces fill DataLocation::Folders positionally: the program folder, "shop" as the working
    // directory, then the config and data homes.
    DataLocation::Folders folders(const QString& program) const {
        return {path(program), path(QStringLiteral("shop")), path(QStringLiteral("home/.config")),
                path(QStringLiteral("home/.local/share"))};
    }
};
} // namespace

// Every path column is relative to the Machine root; an empty database column means no database
// file is chosen.
void TestDataLocation::choose_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("userFolders");

    // Build and installed rows differ only in the program folder; the tree around them is the
    // same.
    const QString build = QStringLiteral("build/src/app");
    const QString installed = QStringLiteral("usr/bin");
    QTest::newRow("a build keeps everything in the working directory")
        << build << QStringList{} << QStringList{} << "shop/vantrel.ini"
        << "shop"
        << "" << false;
    QTest::newRow("installed: the user's folders")
        << installed << QStringList{} << QStringList{} << "home/.config/vantrel-member/vantrel.ini"
        << "home/.local/share/vantrel-member"
        << "" << true;
    QTest::newRow("installed, a settings file in the working directory wins")
        << installed << QStringList{"shop/vantrel.ini"} << QStringList{} << "shop/vantrel.ini"
        << "shop"
        << "" << false;
    QTest::newRow("installed, a settings file beside the program wins")
        << installed << QStringList{"usr/bin/vantrel.ini"} << QStringList{} << "usr/bin/vantrel.ini"
        << "shop"
        << "" << false;
    QTest::newRow("a build, a settings file beside the program")
        << build << QStringList{"build/src/app/vantrel.ini"} << QStringList{} << "build/src/app/vantrel.ini"
        << "shop"
        << "" << false;
    // Resolved from the working directory "shop", "../etc/till.ini" lands at "etc/till.ini", while
    // the data folder stays the working directory.
    QTest::newRow("--config, relative to the working directory")
        << installed << QStringList{} << QStringList{"--config", "../etc/till.ini"} << "etc/till.ini"
        << "shop"
        << "" << false;
    // The option only moves the database: settings and data stay in the user's folders, and the
    // flag stays true.
    QTest::newRow("--database=, relative to the working directory, keeps the user's folders")
        << installed << QStringList{} << QStringList{"--database=copy/VTR_Member.dll"}
        << "home/.config/vantrel-member/vantrel.ini"
        << "home/.local/share/vantrel-member"
        << "shop/copy/VTR_Member.dll" << true;
}

void TestDataLocation::choose() {
    QFETCH(QString, program);
    QFETCH(QStringList, files);
    QFETCH(QStringList, arguments);
    QFETCH(QString, settings);
    QFETCH(QString, data);
    QFETCH(QString, database);
    QFETCH(bool, userFolders);
    Machine m;
    for (const QString& f : files)
        m.touch(f);
    // The first list element stands in the program-name slot of a command line, ahead of the row's
    // arguments.
    const DataLocation l =
        DataLocation::choose(QStringList{QStringLiteral("vantrel-member")} + arguments, m.folders(program));
    QCOMPARE(l.settingsFile, m.path(settings));
    QCOMPARE(l.dataFolder, m.path(data));
    // An empty expectation compares against a null QString, since m.path("") would be the root
    // itself.
    QCOMPARE(l.databaseFile, database.isEmpty() ? QString() : m.path(database));
    QCOMPARE(l.userFolders, userFolders);
}

void TestDataLocation::userFoldersAreMadePrivateWithAFirstSettingsFile() {
    Machine m;
    const DataLocation l =
        DataLocation::choose({QStringLiteral("vantrel-member")}, m.folders(QStringLiteral("usr/bin")));
    QVERIFY(l.userFolders);
    // An empty string from prepare means success.
    QCOMPARE(l.prepare(), QString());
    // In Qt's permission flags these bits are the group and other read, write and execute bits.
    const QFileDevice::Permissions groupAndOthers(0x0077);
    // Only the third character is read: "rwx" gives owner read, write and execute, "rw-" only read
    // and write.
    const auto owner = [](const char* mode) {
        QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        return mode[2] == 'x' ? p | QFileDevice::ExeOwner : p;
    };
    // Both the folder holding the settings file and the data folder must be open to the owner
    // alone.
    for (const QString& folder : {QFileInfo(l.settingsFile).path(), l.dataFolder}) {
        QCOMPARE(QFile::permissions(folder) & groupAndOthers, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(folder) & owner("rwx"), owner("rwx"));
    }
    QCOMPARE(QFile::permissions(l.settingsFile) & groupAndOthers, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(l.settingsFile) & owner("rwx"), owner("rw-"));
    QSettings settings(l.settingsFile, QSettings::IniFormat);
    // The first settings file holds a database section naming the kind and the database file name.
    QCOMPARE(settings.value(QStringLiteral("database/kind")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("database/file")).toString(), QStringLiteral("VTR_Member.dll"));

    // the operator's own edits survive the next start
    QFile edited(l.settingsFile);
    QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("[database]\nkind=2\n");
    edited.close();
    // A second prepare with the file already present must leave its contents byte for byte.
    QCOMPARE(l.prepare(), QString());
    QVERIFY(edited.open(QIODevice::ReadOnly));
    QCOMPARE(edited.readAll(), QByteArray("[database]\nkind=2\n"));
}

void TestDataLocation::unwritableDataFolderIsNamed() {
    // a plain file where the data folder should be: no user, root included, can write in it
    Machine m;
    // A plain file at the data home means the data folder beneath it cannot be created, whatever
    // the permissions.
    m.touch(QStringLiteral("home/.local/share"));
    const DataLocation l =
        DataLocation::choose({QStringLiteral("vantrel-member")}, m.folders(QStringLiteral("usr/bin")));
    const QString error = l.prepare();
    QVERIFY2(
        error.contains(QDir::toNativeSeparators(m.path(QStringLiteral("home/.local/share/vantrel-member")))),
        qPrintable(error));
    // The failure must leave nothing behind at the data folder's path.
    QVERIFY(!QFileInfo::exists(m.path(QStringLiteral("home/.local/share/vantrel-member"))));
}

VTR_TEST_MAIN(TestDataLocation)
#include "tst_datalocation.moc"

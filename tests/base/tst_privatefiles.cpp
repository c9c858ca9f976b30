/*
 * Checks on the file system that the files and folders the program makes are readable by their
 * owner only. The local helpers read and set permission bits with stat and chmod. The tests pair
 * those modes with Qt warning checks: ignoreMessage where a warning must appear, failOnWarning
 * where it must not. The database file with its -wal and -shm companions, backups, settings files
 * holding a password, and new folders are each covered. The database file cases skip when a server
 * database is requested, since no local file exists then.
 */
#include "TestMain.h"
#include "base/PrivateFiles.h"
#include "db/Database.h"
#include "shell/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Masks with 07777 so that file type bits do not spoil comparisons with modes such as 0600.
// Returns -1 when stat fails, which no expected mode matches.
int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Returns true only when chmod succeeds; tests that need the mode in place wrap the call in
// QVERIFY.
bool setMode(const QString& path, int m) {
    return ::chmod(QFile::encodeName(path).constData(), mode_t(m)) == 0;
}

// Warnings are matched as regular expressions, so only this part of each message has to agree.
const QRegularExpression narrowedWarning(QStringLiteral("now readable by its owner only"));
const QRegularExpression passwordWarning(QStringLiteral("holds the server password"));

DbConfig fileConfig(const QString& path) {
    DbConfig c;
    c.kind = DbKind::File;
    c.filePath = path;
    return c;
}

// Writes a settings file with the given mode and returns its path. Returns an empty string when
// the file cannot be opened, which the caller checks before going on.
QString writeSettings(const QDir& dir, const QByteArray& text, int m) {
    const QString path = dir.filePath(QStringLiteral("vantrel.ini"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(text);
    f.close();
    setMode(path, m);
    return path;
}
} // namespace

class TestPrivateFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseAndItsCompanionsAreOwnersOnly();
    void widerDatabaseFileIsNarrowedAtOpen_data();
    void widerDatabaseFileIsNarrowedAtOpen();
    void privateDatabaseFileIsLeftAlone();
    void backupIsOwnersOnly();
    void settingsFileWithPasswordOpenToOthersIsPointedOut_data();
    void settingsFileWithPasswordOpenToOthersIsPointedOut();
    void foldersMadeAreOwnersOnly();
};

void TestPrivateFiles::newDatabaseAndItsCompanionsAreOwnersOnly() {
    if (TestDatabase::serverRequested())
        QSKIP("the server keeps its own files");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VTR_Member.dll"));
    Database db(fileConfig(file));
    db.open();
    // A write goes through the open database before the companion files are checked.
    db.exec(
        QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Tel) VALUES ('1', '张三', '138')"));
    QCOMPARE(mode(file), 0600);
    // write-ahead log and shared memory exist while the database is open
    QVERIFY(QFile::exists(file + QStringLiteral("-wal")));
    QCOMPARE(mode(file + QStringLiteral("-wal")), 0600);
    QVERIFY(QFile::exists(file + QStringLiteral("-shm")));
    QCOMPARE(mode(file + QStringLiteral("-shm")), 0600);
}

void TestPrivateFiles::widerDatabaseFileIsNarrowedAtOpen_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Narrowing clears every group and other bit and keeps the owner's: 0644 and 0604 become 0600,
    // and 0444 becomes 0400 without gaining owner write.
    QTest::newRow("0644") << 0644 << 0600;
    QTest::newRow("0666") << 0666 << 0600;
    QTest::newRow("0640") << 0640 << 0600;
    QTest::newRow("0604") << 0604 << 0600;
    QTest::newRow("0444 read-only for all") << 0444 << 0400;
}

void TestPrivateFiles::widerDatabaseFileIsNarrowedAtOpen() {
    QFETCH(int, before);
    QFETCH(int, after);
    if (TestDatabase::serverRequested())
        QSKIP("the server keeps its own files");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VTR_Member.dll"));
    {
        // The database is made in its own scope so that it is closed before its rights are
        // widened.
        Database made(fileConfig(file));
        made.open();
    }
    QVERIFY(setMode(file, before));
    // a -wal left open to others by an earlier run is narrowed with it
    QFile wal(file + QStringLiteral("-wal"));
    QVERIFY(wal.open(QIODevice::WriteOnly));
    wal.close();
    QVERIFY(setMode(wal.fileName(), 0644));

    // Two narrowing warnings are expected, one for the database file and one for the leftover
    // -wal.
    QTest::ignoreMessage(QtWarningMsg, narrowedWarning);
    QTest::ignoreMessage(QtWarningMsg, narrowedWarning);
    Database db(fileConfig(file));
    if (after == 0400) {
        // a file nobody may write stays unwritable: opening may refuse, the rights are still narrowed
        try {
            db.open();
        } catch (const DbError&) {
        }
    } else {
        db.open();
        // A fresh database holds one admin row; reading it shows the narrowed file still opens and
        // answers queries.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM admin")).toInt(), 1);
    }
    QCOMPARE(mode(file), after);
    // For -wal only the group and other bits must be gone; its owner bits are not checked.
    QCOMPARE(mode(wal.fileName()) & 077, 0);
}

void TestPrivateFiles::privateDatabaseFileIsLeftAlone() {
    if (TestDatabase::serverRequested())
        QSKIP("the server keeps its own files");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VTR_Member.dll"));
    {
        Database made(fileConfig(file));
        made.open();
    }
    QVERIFY(setMode(file, 0700)); // owner's own choice of rights stays as it is
    // failOnWarning turns any narrowing warning into a failure, so a file with no group or other
    // bits must not be reported at all.
    QTest::failOnWarning(narrowedWarning);
    Database db(fileConfig(file));
    db.open();
    QCOMPARE(mode(file), 0700);
}

void TestPrivateFiles::backupIsOwnersOnly() {
    TestDatabase t;
    t.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Address) VALUES ('1', "
                               "'张三', '西湖路1号')"));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("202635090703"));
    // an older file of the same name, open to others, is replaced by a private one
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QVERIFY(setMode(target, 0666));
    // writeTo returns an empty string on success. The older 0666 file ends up 0600 and holds the
    // backup.
    QCOMPARE(DatabaseBackup(t.db()).writeTo(target), QString());
    QCOMPARE(mode(target), 0600);
    QVERIFY(QFileInfo(target).size() > 0);
}

void TestPrivateFiles::settingsFileWithPasswordOpenToOthersIsPointedOut_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("warned");
    const QByteArray withPassword = "[database]\nkind=2\npassword=secret\n";
    // Any group or other bit on a file with a password warns, 0640 as much as 0644. Without a
    // password, even 0644 stays silent.
    QTest::newRow("password, 0644") << withPassword << 0644 << true;
    QTest::newRow("password, 0640") << withPassword << 0640 << true;
    QTest::newRow("password, 0600") << withPassword << 0600 << false;
    QTest::newRow("no password, 0644") << QByteArray("[database]\nkind=1\n") << 0644 << false;
}

void TestPrivateFiles::settingsFileWithPasswordOpenToOthersIsPointedOut() {
    QFETCH(QByteArray, text);
    QFETCH(int, fileMode);
    QFETCH(bool, warned);
    QTemporaryDir dir;
    const QString ini = writeSettings(QDir(dir.path()), text, fileMode);
    QVERIFY(!ini.isEmpty());
    if (warned)
        QTest::ignoreMessage(QtWarningMsg, passwordWarning);
    else
        QTest::failOnWarning(passwordWarning);
    // Reading the settings through --config raises the warning. The kind key sets the database
    // kind here, with kind=2 giving a server and kind=1 a file.
    const DbConfig c =
        DbConfig::fromCommandLine({QStringLiteral("vantrel-member"), QStringLiteral("--config"), ini});
    QCOMPARE(c.kind, text.contains("kind=2") ? DbKind::Server : DbKind::File);
    QCOMPARE(mode(ini), fileMode); // the operator's file is pointed out, never changed
}

void TestPrivateFiles::foldersMadeAreOwnersOnly() {
    QTemporaryDir dir;
    QVERIFY(setMode(dir.path(), 0755));
    const QString deep = QDir(dir.path()).filePath(QStringLiteral("a/b/c"));
    // makeFolder creates every missing level with 0700 and leaves a folder that already exists,
    // here the 0755 parent, as it was.
    QVERIFY(PrivateFiles::makeFolder(deep));
    QCOMPARE(mode(QDir(dir.path()).filePath(QStringLiteral("a"))), 0700);
    QCOMPARE(mode(QDir(dir.path()).filePath(QStringLiteral("a/b"))), 0700);
    QCOMPARE(mode(deep), 0700);
    QCOMPARE(mode(dir.path()), 0755); // a folder that was there keeps its rights
    // Calling makeFolder on a path that already exists still succeeds.
    QVERIFY(PrivateFiles::makeFolder(deep));
    const QString file = QDir(deep).filePath(QStringLiteral("x"));
    // create makes the new file with 0600 from the start.
    QVERIFY(PrivateFiles::create(file));
    QCOMPARE(mode(file), 0600);
    QVERIFY(!PrivateFiles::create(file)); // never over an existing file
}

VTR_TEST_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"

/*
 * Tests automatic backups through four parts. BackupSchedule decides, from the settings, the last
 * good backup and the current moment, whether a daily backup is due and whether the last one is
 * too old. AutoBackup names its files from a moment and the engine kind, knows its own files by
 * that name, writes a new backup, and then removes the oldest of its own beyond the kept count.
 * BackupSettings reads and writes the backup group of the ini file. TMain's timer tick and exit
 * button and TOptionForm's backup fields reach all of this through the screen models, with the
 * clock and the folder dialog scripted by the tests.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "shell/AutoBackup.h"
#include "shell/BackupVerifier.h"
#include "shell/BackupSchedule.h"
#include "shell/BackupSettings.h"
#include "shell/TMain.h"
#include "shell/TOptionForm.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Registered so the mode and an optional moment can be QTest data columns.
Q_DECLARE_METATYPE(BackupSettings::Mode)
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {
QDateTime at(const char* text) {
    // Read as local time; text that does not match the pattern gives an invalid QDateTime.
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void touch(const QString& path) {
    // Opening for writing creates or truncates the file; one byte is enough for the name-based
    // checks, and a file that cannot be opened stops the whole run.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write("x");
}

// A logged-in till whose automatic backups go to a folder of the test's own.
struct AutoFixture : AppFixture {
    QTemporaryDir folder;
    // The moment handed to run and returned by the scripted clock; tests move it forward between
    // timer ticks.
    QDateTime now = at("2026-12-13 22:01:00");

    // The one member added here is what BackupVerifier later counts in the new backup.
    AutoFixture() { addMember(QStringLiteral("8001"), QStringLiteral("张三")); }
    // Writes the backup group into the config's settings file, always with 22:00 as the daily time
    // and this fixture's temporary folder.
    void configure(BackupSettings::Mode mode, int keep = 3) {
        BackupSettings b;
        b.mode = mode;
        b.time = QTime(22, 0);
        b.folder = folder.path();
        b.keep = keep;
        if (!b.write(t.config().settingsFile))
            qFatal("settings not written");
    }
    // The name AutoBackup gives a backup made at that moment for this engine kind, so a test can
    // plant files that count as its own.
    QString ours(const char* moment) const { return AutoBackup::fileName(at(moment), t.isServer()); }
    QStringList files() const {
        // Folders are listed too, so a folder standing on a backup's name shows up among the
        // files.
        QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    TMain& main() { return screens.main(); }
};
} // namespace

class TestAutoBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dailyDue_data();
    void dailyDue();
    void stale_data();
    void stale();
    void namesOfOurBackups_data();
    void namesOfOurBackups();
    void settingsReadBackAndDefaults();
    void rotationKeepsTheNewestOfOurs();
    void failedBackupRemovesNothing();
    void timerMakesTheDailyBackup();
    void statusBarWarnsWhenTooOld();
    void backupOnExit();
    void settingsScreenSavesTheBackupSettings();
    void settingsScreenRefusesBadInput_data();
    void settingsScreenRefusesBadInput();
};

void TestAutoBackup::dailyDue_data() {
    QTest::addColumn<BackupSettings::Mode>("mode");
    QTest::addColumn<std::optional<QDateTime>>("last");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");
    using M = BackupSettings::Mode;
    const std::optional<QDateTime> none;
    // Daily backups are due when none exists yet, or when the last one is older than the latest
    // 22:00 at or before now. Made the day before at 22:00:30: at 21:59:59 the latest 22:00 is the
    // day before's, so not due; at 22:00:00 it is today's, so due. Off and OnExit are never due on
    // the clock.
    QTest::newRow("never made, time passed") << M::Daily << none << at("2026-12-13 22:00:00") << true;
    QTest::newRow("never made, before the time: yesterday's is missing")
        << M::Daily << none << at("2026-12-13 09:00:00") << true;
    QTest::newRow("made yesterday, time not reached")
        << M::Daily << std::optional(at("2026-12-12 22:00:30")) << at("2026-12-13 21:59:59") << false;
    QTest::newRow("made yesterday, time reached")
        << M::Daily << std::optional(at("2026-12-12 22:00:30")) << at("2026-12-13 22:00:00") << true;
    QTest::newRow("made today after the time")
        << M::Daily << std::optional(at("2026-12-13 22:00:30")) << at("2026-12-13 23:59:00") << false;
    QTest::newRow("missed while closed: made at the next start")
        << M::Daily << std::optional(at("2026-12-11 22:00:10")) << at("2026-12-13 08:00:00") << true;
    QTest::newRow("on exit is never due on the clock")
        << M::OnExit << none << at("2026-12-13 22:00:00") << false;
    QTest::newRow("off") << M::Off << none << at("2026-12-13 22:00:00") << false;
}

void TestAutoBackup::dailyDue() {
    QFETCH(BackupSettings::Mode, mode);
    QFETCH(std::optional<QDateTime>, last);
    QFETCH(QDateTime, now);
    QFETCH(bool, due);
    BackupSettings s;
    s.mode = mode;
    s.time = QTime(22, 0);
    QCOMPARE(BackupSchedule::dailyDue(s, last, now), due);
}

void TestAutoBackup::stale_data() {
    QTest::addColumn<BackupSettings::Mode>("mode");
    QTest::addColumn<std::optional<QDateTime>>("last");
    QTest::addColumn<bool>("stale");
    using M = BackupSettings::Mode;
    const std::optional<QDateTime> none;
    // now: 2026-12-13 22:01
    QTest::newRow("daily, none yet") << M::Daily << none << true;
    QTest::newRow("daily, a day less a minute")
        << M::Daily << std::optional(at("2026-12-12 22:02:00")) << false;
    QTest::newRow("daily, more than a day") << M::Daily << std::optional(at("2026-12-12 22:00:00")) << true;
    QTest::newRow("on exit, six days") << M::OnExit << std::optional(at("2026-12-07 23:00:00")) << false;
    QTest::newRow("on exit, eight days") << M::OnExit << std::optional(at("2026-12-05 23:00:00")) << true;
    QTest::newRow("off, none") << M::Off << none << false;
}

void TestAutoBackup::stale() {
    QFETCH(BackupSettings::Mode, mode);
    QFETCH(std::optional<QDateTime>, last);
    QFETCH(bool, stale);
    BackupSettings s;
    s.mode = mode;
    QCOMPARE(BackupSchedule::stale(s, last, at("2026-12-13 22:01:00")), stale);
}

void TestAutoBackup::namesOfOurBackups_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("ours");
    // File-engine backups carry no extension and server backups end in ".bak". Names of the other
    // kind, manual names, ".partial" names, impossible dates, extra suffixes and the database file
    // are not theirs.
    QTest::newRow("file") << "VTR_Backup_20261213_220100" << false << true;
    QTest::newRow("archive") << "VTR_Backup_20261213_220100.bak" << true << true;
    QTest::newRow("archive for the file kind") << "VTR_Backup_20261213_220100.bak" << false << false;
    QTest::newRow("file for the server kind") << "VTR_Backup_20261213_220100" << true << false;
    QTest::newRow("manual backup") << "202612132201" << false << false;
    QTest::newRow("half written") << "VTR_Backup_20261213_220100.partial" << false << false;
    QTest::newRow("no such day") << "VTR_Backup_20261332_220100" << false << false;
    QTest::newRow("longer") << "VTR_Backup_20261213_220100_copy" << false << false;
    QTest::newRow("the database") << "VTR_Member.dll" << false << false;
}

void TestAutoBackup::namesOfOurBackups() {
    QFETCH(QString, name);
    QFETCH(bool, server);
    QFETCH(bool, ours);
    QCOMPARE(AutoBackup::momentOf(name, server).has_value(), ours);
    const QDateTime moment = at("2026-12-13 22:01:00");
    // fileName followed by momentOf gives back the moment to the second, for both kinds.
    QCOMPARE(AutoBackup::momentOf(AutoBackup::fileName(moment, server), server), std::optional(moment));
}

void TestAutoBackup::settingsReadBackAndDefaults() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vantrel.ini"));
    // A settings file that does not exist yet yields every default.
    const BackupSettings defaults = BackupSettings::read(file);
    QCOMPARE(defaults.mode, BackupSettings::Mode::Off);
    QCOMPARE(defaults.time, QTime(22, 0));
    QCOMPARE(defaults.folder, QStringLiteral("backups"));
    QCOMPARE(defaults.keep, 7);
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue(QStringLiteral("backup/auto"), QStringLiteral("daily"));
        // An hour of one digit is accepted; it reads back as 7:05.
        s.setValue(QStringLiteral("backup/time"), QStringLiteral("7:05"));
        s.setValue(QStringLiteral("backup/folder"), QStringLiteral("/media/usb/备份"));
        s.setValue(QStringLiteral("backup/keep"), QStringLiteral("abc"));
        // A key in another group, to check below that write leaves it alone.
        s.setValue(QStringLiteral("till/continuous_scan"), 1);
    }
    BackupSettings b = BackupSettings::read(file);
    QCOMPARE(b.mode, BackupSettings::Mode::Daily);
    QCOMPARE(b.time, QTime(7, 5));
    QCOMPARE(b.folder, QStringLiteral("/media/usb/备份"));
    QCOMPARE(b.keep, 7); // not a number: the default
    b.mode = BackupSettings::Mode::OnExit;
    b.keep = 30;
    // write rewrites the whole group, so the time read earlier survives the changes to mode and
    // keep.
    QVERIFY(b.write(file));
    const BackupSettings back = BackupSettings::read(file);
    QCOMPARE(back.mode, BackupSettings::Mode::OnExit);
    QCOMPARE(back.keep, 30);
    QCOMPARE(back.time, QTime(7, 5));
    // the other groups of the file stay as they were
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("till/continuous_scan")).toInt(), 1);
}

void TestAutoBackup::rotationKeepsTheNewestOfOurs() {
    AutoFixture f;
    f.configure(BackupSettings::Mode::Daily, 3);
    // Four of our backups with keep 3: after the run, the new one and the two newest old ones
    // should remain.
    const QStringList old{f.ours("2026-12-09 22:00:05"), f.ours("2026-12-10 22:00:05"),
                          f.ours("2026-12-11 22:00:05"), f.ours("2026-12-12 22:00:05")};
    for (const QString& name : old)
        touch(QDir(f.folder.path()).filePath(name));
    // files that are not ours by name, older than all of them
    const QStringList foreign{
        QStringLiteral("202612012200"), QStringLiteral("VTR_Backup_20261201_220000.partial"),
        QStringLiteral("VTR_Backup_20261201_220000.old"),
        AutoBackup::fileName(at("2026-12-01 22:00:00"), !f.t.isServer()), QStringLiteral("notes.txt")};
    for (const QString& name : foreign)
        touch(QDir(f.folder.path()).filePath(name));

    AutoBackup backup(f.db(), BackupSettings::read(f.t.config().settingsFile));
    // lastGood is the moment in the newest file name of ours, read before any run.
    QCOMPARE(backup.lastGood(), std::optional(at("2026-12-12 22:00:05")));
    QCOMPARE(backup.run(f.now), QString());
    const QString made = f.ours("2026-12-13 22:01:00");
    QStringList expected = foreign;
    expected << old.at(2) << old.at(3) << made;
    expected.sort();
    QCOMPARE(f.files(), expected);
    // The two removed are the oldest two of ours, so keep counts the backup just made.
    QCOMPARE(backup.removed().size(), 2);
    QCOMPARE(backup.lastGood(), std::optional(f.now));
    // the new one is a good backup: the restore's check reads it
    QString why;
    const std::optional<BackupContents> c =
        BackupVerifier(f.t.config()).verify(QDir(f.folder.path()).filePath(made), &why);
    QVERIFY2(c, qPrintable(why));
    QCOMPARE(c->members, 1);
}

void TestAutoBackup::failedBackupRemovesNothing() {
    AutoFixture f;
    f.configure(BackupSettings::Mode::Daily, 1);
    const QStringList old{f.ours("2026-12-11 22:00:05"), f.ours("2026-12-12 22:00:05")};
    for (const QString& name : old)
        touch(QDir(f.folder.path()).filePath(name));
    // the new backup's name is taken by a folder: it cannot be written
    QVERIFY(QDir(f.folder.path()).mkdir(f.ours("2026-12-13 22:01:00")));
    AutoBackup backup(f.db(), BackupSettings::read(f.t.config().settingsFile));
    // Rotation follows only a successful write, so with keep 1 both old files stay.
    QVERIFY(!backup.run(f.now).isEmpty());
    QVERIFY(backup.removed().isEmpty());
    QStringList expected = old;
    expected << f.ours("2026-12-13 22:01:00");
    expected.sort();
    QCOMPARE(f.files(), expected);
}

void TestAutoBackup::timerMakesTheDailyBackup() {
    AutoFixture f;
    f.configure(BackupSettings::Mode::Daily);
    // The tick reads the time through clock, so each tick sees f.now.
    f.main().clock = [&f] { return f.now; };
    f.now = at("2026-12-13 21:59:00");
    touch(QDir(f.folder.path()).filePath(f.ours("2026-12-12 22:00:30")));
    // At 21:59 the day before's 22:00:30 backup is still the latest owed one, so nothing is made
    // and the status shows that backup's moment to the minute.
    f.main().BackupTimerTick();
    QCOMPARE(f.files().size(), 1); // not yet
    QCOMPARE(f.main().sbBackup.text, QStringLiteral("上次备份：2026-12-12 22:00"));
    QVERIFY(!f.main().sbBackupWarning.visible);
    QVERIFY(f.main().backupTimer().isActive());

    f.now = at("2026-12-13 22:00:10");
    // Past 22:00 the backup is due and is named by the clock's moment.
    f.main().BackupTimerTick();
    QCOMPARE(f.files().size(), 2);
    QVERIFY(QFile::exists(QDir(f.folder.path()).filePath(f.ours("2026-12-13 22:00:10"))));
    QCOMPARE(f.main().sbBackup.text, QStringLiteral("上次备份：2026-12-13 22:00"));
    f.now = at("2026-12-13 22:01:10");
    // The backup made at 22:00:10 is newer than today's 22:00, so no second one is made.
    f.main().BackupTimerTick();
    QCOMPARE(f.files().size(), 2); // once a day
    QVERIFY(f.ui.messages().isEmpty());
}

void TestAutoBackup::statusBarWarnsWhenTooOld() {
    AutoFixture f;
    f.configure(BackupSettings::Mode::Daily);
    f.main().clock = [&f] { return f.now; };
    f.now = at("2026-12-13 21:00:00");
    touch(QDir(f.folder.path()).filePath(f.ours("2026-12-12 22:00:30")));
    // At 21:00 the last backup is 23 hours old, short of a day, so no warning shows.
    f.main().BackupTimerTick();
    QVERIFY(!f.main().sbBackupWarning.visible);
    // the folder goes away (a USB stick pulled out): the backup fails and the warning says so
    const QString gone = f.folder.path();
    BackupSettings b = BackupSettings::read(f.t.config().settingsFile);
    b.folder = QDir(gone).filePath(QStringLiteral("blocked/sub"));
    touch(QDir(gone).filePath(QStringLiteral("blocked"))); // a file where the folder should be
    // Each tick below runs with the settings as last written, without any reload from the test.
    QVERIFY(b.write(f.t.config().settingsFile));
    f.now = at("2026-12-13 22:30:00");
    f.main().BackupTimerTick();
    QVERIFY(f.main().sbBackupWarning.visible);
    QVERIFY2(f.main().sbBackupWarning.text.startsWith(QStringLiteral("自动备份失败：")),
             qPrintable(f.main().sbBackupWarning.text));
    // The last-backup text follows the configured folder, which holds none of ours, even though
    // the old file still exists in the previous folder.
    QCOMPARE(f.main().sbBackup.text, QStringLiteral("尚无自动备份"));
    // back to the old folder, a day and more after its last backup, with no backup due yet
    b.folder = gone;
    b.time = QTime(23, 0);
    QVERIFY(b.write(f.t.config().settingsFile));
    f.now = at("2026-12-13 22:40:00");
    f.main().BackupTimerTick(); // within the wait after a failure: no new try
    QVERIFY(f.main().sbBackupWarning.text.startsWith(QStringLiteral("自动备份失败：")));
    QCOMPARE(f.files().size(), 2); // the old one and "blocked"
    b.mode = BackupSettings::Mode::OnExit;
    QVERIFY(b.write(f.t.config().settingsFile));
    f.now = at("2026-12-21 23:00:00");
    // OnExit is never due on the clock. With more than a week since the 22:00:30 backup, the
    // weekly warning replaces the failure text.
    f.main().BackupTimerTick();
    QCOMPARE(f.main().sbBackupWarning.text, QStringLiteral("已超过一周没有备份，请检查自动备份！"));
    b.mode = BackupSettings::Mode::Daily;
    QVERIFY(b.write(f.t.config().settingsFile));
    f.now = at("2026-12-21 23:30:00");
    // Daily again, 23:30 is past 23:00, the retry wait has passed, and the backup succeeds.
    f.main().BackupTimerTick(); // due and made: no warning
    QVERIFY(!f.main().sbBackupWarning.visible);
    QCOMPARE(f.main().sbBackup.text, QStringLiteral("上次备份：2026-12-21 23:30"));
    b.mode = BackupSettings::Mode::Off;
    QVERIFY(b.write(f.t.config().settingsFile));
    // Off shows no warning even after more than a month without a backup.
    f.now = at("2027-01-30 23:30:00");
    f.main().BackupTimerTick();
    QVERIFY(!f.main().sbBackupWarning.visible);
}

void TestAutoBackup::backupOnExit() {
    AutoFixture f;
    f.configure(BackupSettings::Mode::OnExit, 2);
    f.main().clock = [&f] { return f.now; };
    // Three of ours with keep 2: after exit, only the newest old one and the backup made at f.now
    // (22:01) remain.
    for (const char* moment : {"2026-12-10 20:00:00", "2026-12-11 20:00:00", "2026-12-12 20:00:00"})
        touch(QDir(f.folder.path()).filePath(f.ours(moment)));
    f.main().fire(QStringLiteral("tbExit"), ScreenModel::Event::Click);
    // exitCode holds the code the program ended with; 0 here means a normal exit after the backup.
    QCOMPARE(f.ui.exitCode, std::optional(0));
    QVERIFY(f.ui.messages().isEmpty());
    QStringList expected{f.ours("2026-12-12 20:00:00"), f.ours("2026-12-13 22:01:00")};
    expected.sort();
    QCOMPARE(f.files(), expected);

    // when it fails the operator is told, and the program still ends
    AutoFixture g;
    g.configure(BackupSettings::Mode::OnExit);
    g.main().clock = [&g] { return g.now; };
    // A folder on the exit backup's name makes it fail.
    QVERIFY(QDir(g.folder.path()).mkdir(g.ours("2026-12-13 22:01:00")));
    g.main().fire(QStringLiteral("tbExit"), ScreenModel::Event::Click);
    QCOMPARE(g.ui.messages().size(), 1);
    QVERIFY(g.ui.lastMessage().startsWith(QStringLiteral("自动备份失败！\n")));
    QCOMPARE(g.ui.exitCode, std::optional(0));
}

void TestAutoBackup::settingsScreenSavesTheBackupSettings() {
    AutoFixture f;
    auto& form = f.screen<TOptionForm>("TOptionForm");
    f.ui.showScreen(form, ShowMode::Modeless);
    // A settings file without a backup group shows the defaults, and the time field stays disabled
    // while Off is chosen.
    QVERIFY(form.rbBackupOff.checked);
    QCOMPARE(form.edtBackupTime.text, QStringLiteral("22:00"));
    QCOMPARE(form.edtBackupKeep.text, QStringLiteral("7"));
    QVERIFY(!form.edtBackupTime.enabled);
    form.rbBackupOff.checked = false;
    form.rbBackupDaily.checked = true;
    // The radio states are set by hand and then the click is fired, because setting checked fires
    // no event on the model.
    form.fire(QStringLiteral("rbBackupDaily"), ScreenModel::Event::Click);
    QVERIFY(form.edtBackupTime.enabled);
    form.edtBackupTime.text = QStringLiteral("8:30");
    form.edtBackupKeep.text = QStringLiteral("14");
    const QString folder = QDir(f.folder.path()).filePath(QStringLiteral("自动备份"));
    f.ui.folderAnswers.push_back(folder); // a folder not made yet
    form.fire(QStringLiteral("btnBackupFolder"), ScreenModel::Event::Click);
    form.fire(QStringLiteral("btnSaveBackup"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("设置成功!")});
    const BackupSettings b = BackupSettings::read(f.t.config().settingsFile);
    QCOMPARE(b.mode, BackupSettings::Mode::Daily);
    QCOMPARE(b.time, QTime(8, 30));
    QCOMPARE(b.keep, 14);
    QCOMPARE(b.folder, folder);
    QVERIFY(QFileInfo(folder).isDir());
    // shown again, the screen reads what was saved
    f.ui.closeScreen(form);
    f.ui.showScreen(form, ShowMode::Modeless);
    QVERIFY(form.rbBackupDaily.checked && !form.rbBackupOff.checked);
    // The time typed as 8:30 comes back with two-digit hours.
    QCOMPARE(form.edtBackupTime.text, QStringLiteral("08:30"));
}

void TestAutoBackup::settingsScreenRefusesBadInput_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row spoils one field. An empty folder column stands for the fixture's folder, spaces
    // are kept as typed, and any other value is a path under the fixture's folder.
    QTest::newRow("no such time") << "25:00"
                                  << "7"
                                  << ""
                                  << "备份时间应为 时:分，例如 22:30"
                                  << "edtBackupTime";
    QTest::newRow("time without minutes") << "22"
                                          << "7"
                                          << ""
                                          << "备份时间应为 时:分，例如 22:30"
                                          << "edtBackupTime";
    QTest::newRow("keep none") << "22:00"
                               << "0"
                               << ""
                               << "保留份数只能是1到999的整数"
                               << "edtBackupKeep";
    QTest::newRow("keep empty") << "22:00"
                                << " "
                                << ""
                                << "保留份数只能是1到999的整数"
                                << "edtBackupKeep";
    QTest::newRow("no folder") << "22:00"
                               << "7"
                               << " "
                               << "请指定备份文件夹！"
                               << "btnBackupFolder";
    QTest::newRow("folder under a file") << "22:00"
                                         << "7"
                                         << "blocked/sub"
                                         << "备份文件夹无法创建或写入："
                                         << "btnBackupFolder";
}

void TestAutoBackup::settingsScreenRefusesBadInput() {
    QFETCH(QString, time);
    QFETCH(QString, keep);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    AutoFixture f;
    // A plain file named "blocked" makes "blocked/sub" impossible to create.
    touch(QDir(f.folder.path()).filePath(QStringLiteral("blocked")));
    auto& form = f.screen<TOptionForm>("TOptionForm");
    f.ui.showScreen(form, ShowMode::Modeless);
    (void)form.takeFocusRequest(nullptr);
    form.rbBackupOff.checked = false;
    form.rbBackupDaily.checked = true;
    form.edtBackupTime.text = time;
    form.edtBackupKeep.text = keep;
    form.edtBackupFolder.text = folder.isEmpty()             ? f.folder.path()
                                : folder.trimmed().isEmpty() ? folder
                                                             : QDir(f.folder.path()).filePath(folder);
    form.fire(QStringLiteral("btnSaveBackup"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY2(f.ui.lastMessage().startsWith(message), qPrintable(f.ui.lastMessage()));
    QCOMPARE(form.takeFocusRequest(nullptr), focus);
    // A refused save writes no backup key at all.
    QVERIFY(
        !QSettings(f.t.config().settingsFile, QSettings::IniFormat).contains(QStringLiteral("backup/auto")));
}

VTR_TEST_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"

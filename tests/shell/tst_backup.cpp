/*
 * Tests the manual backup screen TFrmBackupDatabase. The fixture builds the app screens over a
 * test database, fixes the screen's clock at 09:07:03 on 5 March 2026, shows it and browses into a
 * temporary folder, and start presses OK. The tests cover the file name derived from a moment,
 * what showing proposes, browsing, a backup made and then read back on each engine, a copy taken
 * while another connection holds an open transaction, a failed write, and empty fields.
 */
#include "ScriptedUi.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "shell/TFrmBackupDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct BackupFixture {
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    AppScreens screens{t.db(), state, ui};
    // This relies on screens being declared above, since members initialise in declaration order;
    // the form is the screen object that every test shows and fires events on.
    TFrmBackupDatabase& form =
        *static_cast<TFrmBackupDatabase*>(screens.find(QStringLiteral("TFrmBackupDatabase")));
    QTemporaryDir target;
    const QDateTime moment{QDate(2026, 3, 5), QTime(9, 7, 3)};

    BackupFixture() {
        form.clock = [this] { return moment; };
        ui.showScreen(form, ShowMode::Modeless);
        ui.folderAnswers.push_back(target.path());
        form.fire(QStringLiteral("BtnBrowse"), ScreenModel::Event::Click);
    }
    void start() { form.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click); }
    int members(const QString& file) {
        const QString name = QStringLiteral("check_copy");
        int n = -1;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            c.setDatabaseName(file);
            if (c.open()) {
                QSqlQuery q(c);
                if (q.exec(QStringLiteral("SELECT count(*) FROM User_Info")) && q.next())
                    n = q.value(0).toInt();
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
        return n;
    }
};
} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupName_data();
    void backupName();
    void showProposesFolderAndName();
    void browseReplacesOrKeepsTheFolder();
    void backupIsMadeAndChecked();
    void backupWhileAnotherTillWritesIsIntact();
    void failureLeavesNoFile();
    void emptyFolderIsRefused();
};

void TestBackup::backupName_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("name");
    QTest::newRow("2009-11-12 09:05:07")
        << QDateTime(QDate(2009, 11, 12), QTime(9, 5, 7)) << "20091112090507";
    QTest::newRow("2010-01-01 23:00:00") << QDateTime(QDate(2010, 1, 1), QTime(23, 0, 0)) << "201011230000";
    QTest::newRow("2026-12-31 00:00:09")
        << QDateTime(QDate(2026, 12, 31), QTime(0, 0, 9)) << "20261231000009";
}

void TestBackup::backupName() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, name);
    QCOMPARE(TFrmBackupDatabase::BackupName(moment), name);
}

void TestBackup::showProposesFolderAndName() {
    BackupFixture f;
    f.ui.closeScreen(f.form);
    f.ui.showScreen(f.form, ShowMode::Modeless);
    // Showing again sets the path back to the working folder and the name from the clock, whatever
    // was browsed before.
    QCOMPARE(f.form.edt_BackupPath.text, QDir::currentPath());
    QCOMPARE(f.form.edt_BackupDBName.text, QStringLiteral("202635090703"));
    QVERIFY(f.form.edt_BackupPath.readOnly && f.form.edt_BackupDBName.readOnly);
    QCOMPARE(f.form.takeFocusRequest(nullptr), QStringLiteral("BtnBrowse"));
}

void TestBackup::browseReplacesOrKeepsTheFolder() {
    BackupFixture f;
    // The chosen folder is shown with native separators.
    QCOMPARE(f.form.edt_BackupPath.text, QDir::toNativeSeparators(f.target.path()));
    f.form.fire(QStringLiteral("BtnBrowse"), ScreenModel::Event::Click); // cancelled: no answer scripted
    QCOMPARE(f.form.edt_BackupPath.text, QDir::toNativeSeparators(f.target.path()));
}

void TestBackup::backupIsMadeAndChecked() {
    BackupFixture f;
    f.t.db().exec(
        QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('1', '甲'), ('2', '乙')"));
    f.start();
    const QString file =
        QDir(f.target.path())
            .filePath(f.t.isServer() ? QStringLiteral("202635090703.bak") : QStringLiteral("202635090703"));
    // the message says where the file went
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("备份成功!\n") + QDir::toNativeSeparators(file)});
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QCOMPARE(QDir(f.target.path()).entryList(QDir::Files).size(), 1); // no partial file left beside it
    if (f.t.isServer()) {
        QProcess list;
        // pg_restore lists the archive's contents; a zero exit and a user_info entry show a
        // readable dump holding that table.
        list.start(QStandardPaths::findExecutable(QStringLiteral("pg_restore")),
                   {QStringLiteral("--list"), file});
        QVERIFY(list.waitForFinished(30000));
        QCOMPARE(list.exitCode(), 0);
        QVERIFY(list.readAllStandardOutput().contains("user_info"));
    } else {
        QCOMPARE(f.members(file), 2);
    }
    // the screen is reset for the next backup
    QCOMPARE(f.form.edt_BackupPath.text, QDir::currentPath());

    // a second backup in the same second overwrites the first
    f.t.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('3', '丙')"));
    f.ui.folderAnswers.push_back(f.target.path());
    f.form.fire(QStringLiteral("BtnBrowse"), ScreenModel::Event::Click);
    f.start();
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("备份成功!\n") + QDir::toNativeSeparators(file));
    QCOMPARE(QDir(f.target.path()).entryList(QDir::Files).size(), 1);
    if (!f.t.isServer())
        QCOMPARE(f.members(file), 3);
}

void TestBackup::backupWhileAnotherTillWritesIsIntact() {
    BackupFixture f;
    if (f.t.isServer())
        QSKIP("pg_dump reads one snapshot by design; the file copy is what needs this check");
    f.t.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('1', '甲')"));
    Database other(f.t.config());
    other.open();
    // The other connection's insert and update stay uncommitted for the whole backup.
    Transaction open(other);
    other.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('9', '未提交')"));
    other.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = 100"));
    f.start();
    const QString file = QDir(f.target.path()).filePath(QStringLiteral("202635090703"));
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("备份成功!\n") + QDir::toNativeSeparators(file)});
    QCOMPARE(f.members(file), 1); // what was committed, nothing of the open transaction
    // the copy opens as a database of its own, with every row and the schema
    DbConfig restored;
    restored.filePath = file;
    Database copy(restored);
    copy.open();
    QCOMPARE(copy.scalar(QStringLiteral("SELECT User_Name FROM User_Info")).toString(), QStringLiteral("甲"));
    // The admin table's one row shows that tables other than User_Info came along with the copy.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM admin")).toInt(), 1);
}

void TestBackup::failureLeavesNoFile() {
    BackupFixture f;
    // a folder that cannot hold the file: a plain file stands where the folder should be
    const QString notAFolder = QDir(f.target.path()).filePath(QStringLiteral("blocked"));
    QFile block(notAFolder);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    f.ui.folderAnswers.push_back(notAFolder);
    f.form.fire(QStringLiteral("BtnBrowse"), ScreenModel::Event::Click);
    f.start();
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY2(f.ui.lastMessage().startsWith(QStringLiteral("备份失败!\n")), qPrintable(f.ui.lastMessage()));
    QVERIFY(f.ui.lastMessage().size() > QStringLiteral("备份失败!\n").size()); // and why
    // Only the blocking file remains, so no partial backup was left in the target.
    QCOMPARE(QDir(f.target.path()).entryList(QDir::Files), QStringList{QStringLiteral("blocked")});
    QCOMPARE(f.form.edt_BackupDBName.text, QStringLiteral("202635090703")); // reset for a new try
}

void TestBackup::emptyFolderIsRefused() {
    BackupFixture f;
    // A path of spaces counts as empty.
    f.form.edt_BackupPath.text = QStringLiteral("  ");
    f.start();
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("请指定备份路径!")});
    f.form.edt_BackupPath.text = f.target.path();
    // With an empty name the save is refused and focus goes to the name field; neither refusal
    // writes a file.
    f.form.edt_BackupDBName.text = QString();
    f.start();
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("请指定备份的文件名"));
    QCOMPARE(f.form.takeFocusRequest(nullptr), QStringLiteral("edt_BackupDBName"));
    QVERIFY(QDir(f.target.path()).entryList(QDir::Files).isEmpty());
}

VTR_TEST_MAIN(TestBackup)
#include "tst_backup.moc"

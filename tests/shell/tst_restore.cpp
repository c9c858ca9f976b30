/*
 * Tests restoring the database from a backup through TFrmRestoreDatabase and DatabaseRestore, on a
 * file database or on a server schema, whichever TestDatabase provides. RestoreFixture adds three
 * members, a paid sale and a temporary backup folder to AppFixture. It also fixes the clock at
 * `moment`, so the name of the set-aside copy is known in advance. A test writes a backup, changes
 * the data, then runs openForm, chooses the file, queues an answer and clicks btnOk. Table
 * snapshots then show whether the backup came back, the current data stayed, or nothing changed.
 * Faults enter through `afterStep`, either as a Failure the form reports or as Killed, which
 * escapes `restore` and is followed by a fresh Database.
 */
#include "AppFixture.h"
#include "TableSnapshot.h"
#include "TestMain.h"
#include "base/Money.h"
#include "base/ShellTexts.h"
#include "db/SchemaInstaller.h"
#include "shell/BackupVerifier.h"
#include "shell/DatabaseBackup.h"
#include "shell/DatabaseRestore.h"
#include "shell/TFrmRestoreDatabase.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shop/SaleService.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using TableSnapshot::Snapshot;
Q_DECLARE_METATYPE(DatabaseRestore::Step)

namespace {
struct Killed {}; // the program stopped at a step, with nothing put back

// A logged-in administrator with members and sales, and a folder for backups.
struct RestoreFixture : AppFixture {
    QTemporaryDir folder;
    // The set-aside names the tests expect, in `asideSchema`, in the success message and in the
    // kept file, are this moment written as digits, so a change here must be carried into those
    // names.
    const QDateTime moment{QDate(2026, 12, 13), QTime(18, 30, 5)};
    // Tests add a name here before anything can create it, so the destructor drops it even when a
    // check returns early.
    QStringList setAsideSchemas; // dropped afterwards: TestDatabase drops only its own schema

    RestoreFixture() {
        for (int i = 1; i <= 3; ++i)
            member(QStringLiteral("80%1").arg(i), QStringLiteral("100"));
        sell(1, QStringLiteral("龙井"), QStringLiteral("38"), 2);
    }
    // The DROP uses IF EXISTS, so names whose schema was never made cause no error; on a file
    // database `serverStatement` does nothing.
    ~RestoreFixture() {
        for (const QString& s : setAsideSchemas)
            serverStatement(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s));
    }
    // Copying is deleted because the clock lambda set in `openForm` captures `this`.
    RestoreFixture(const RestoreFixture&) = delete;
    RestoreFixture& operator=(const RestoreFixture&) = delete;

    TFrmRestoreDatabase& form() { return screen<TFrmRestoreDatabase>("TFrmRestoreDatabase"); }

    qint64 member(const QString& card, const QString& balance) {
        return addMember(card, QStringLiteral("会员") + card, {{QStringLiteral("User_ChuZhi"), balance}});
    }
    // a sale through the till's own payment: a pending line, then the payment of it
    void sell(qint64 memberId, const QString& product, const QString& price, int quantity) {
        // The bound values fill UserID, ProName, ProPrice, ProSalePrice and ProShuLiang in that
        // order; the other columns are fixed.
        db().exec(
            QStringLiteral("INSERT INTO S_Order (UserID, StoreID, BrandID, ProSortID, DaoGouID, AdminID, "
                           "ProName, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, ProSalePrice2, "
                           "ProJifen2, OrderOther) VALUES (?, 1, 1, 1, 1, 1, ?, ?, ?, ?, 1, 0, 0, '')"),
            {memberId, product, price, price, quantity});
        SaleService::Request r;
        r.memberId = memberId;
        r.storeId = 1;
        r.adminId = state.MyAdminID.toLongLong();
        // Pays the whole line in cash; for example, price 38 and quantity 2 give 76. The price is
        // read with toInt, so it must be a whole number, as every caller's is.
        r.cash = *Money::parse(QString::number(price.toInt() * quantity));
        const SaleService::Result paid = SaleService::pay(db(), r);
        // qFatal stops the whole run, because every later comparison assumes that the sale was
        // recorded.
        if (paid.refusal != PaymentRefusal::None)
            qFatal("the sale was refused");
    }
    QString backUp() {
        // The server backup is given a .bak extension, and the file database's backup none.
        const QString file = folder.filePath(t.isServer() ? QStringLiteral("202612131830.bak")
                                                          : QStringLiteral("202612131830"));
        const QString failure = DatabaseBackup(db()).writeTo(file);
        if (!failure.isEmpty())
            qFatal("backup failed: %s", qPrintable(failure));
        return file;
    }
    void choose(const QString& file) {
        ui.openFileAnswers.push_back(file);
        form().fire(QStringLiteral("BtnBrowse"), ScreenModel::Event::Click);
    }
    void openForm() {
        form().clock = [this] { return moment; };
        ui.showScreen(form(), ShowMode::Modeless);
    }
    // Matches every file whose name begins with the database file's name, so WAL and shared-memory
    // files and the set-aside copy are listed as well.
    QStringList filesBesideDatabase() const {
        if (t.isServer())
            return {};
        return QFileInfo(t.config().filePath)
            .dir()
            .entryList({QStringLiteral("VTR_Member.dll*")}, QDir::Files);
    }
    // the schemas of this test's server, its own and any set aside
    QStringList schemas() {
        if (!t.isServer())
            return {};
        QStringList out;
        // A prefix match, so it finds the test's own schema and every name built from it, such as
        // the set-aside schema or the `_other` schema.
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE ? ORDER BY 1"),
                      {t.config().schema + QLatin1Char('%')});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Runs one statement on its own named connection, separate from the test's. The inner block
    // destroys the QSqlDatabase handle before removeDatabase, because Qt warns when a connection
    // that is still referenced is removed. On a file database it returns true without doing
    // anything.
    bool serverStatement(const QString& sql) {
        if (!t.isServer())
            return true;
        const QString name = QStringLiteral("restore_admin");
        bool ok = false;
        {
            const DbConfig& c = t.config();
            QSqlDatabase s = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            s.setHostName(c.host);
            s.setPort(c.port);
            s.setUserName(c.user);
            s.setPassword(c.password);
            s.setDatabaseName(c.databaseName);
            if (s.open()) {
                QSqlQuery q(s);
                ok = q.exec(sql);
            }
            s.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }
    QString asideSchema() const {
        return t.config().schema + QStringLiteral("_before_restore_20261213183005");
    }
};

// Compares table by table so that a failure names the table; rows must match in the order
// TableSnapshot gives. A failed check returns only from this helper, but QTest has already
// recorded it.
void compareTables(const Snapshot& actual, const Snapshot& expected) {
    QCOMPARE(actual.size(), expected.size());
    for (const auto& [table, rows] : expected) {
        QVERIFY2(actual.count(table), qPrintable(table + QStringLiteral(" is missing")));
        const QList<QStringList>& back = actual.at(table);
        QVERIFY2(back.size() == rows.size(), qPrintable(table));
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(back.at(i), rows.at(i));
    }
}
} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoreUndoesTheSalesAfterTheBackup();
    void whatTheBackupHoldsIsShownFirst();
    void declinedQuestionChangesNothing();
    void refusedFiles_data();
    void refusedFiles();
    void failureAfterSetAsideLeavesTheData_data();
    void failureAfterSetAsideLeavesTheData();
    void killedRestoreLeavesOneWholeDatabase_data();
    void killedRestoreLeavesOneWholeDatabase();
    void onlyAnAdministratorRestores();
};

void TestRestore::restoreUndoesTheSalesAfterTheBackup() {
    RestoreFixture f;
    const QString file = f.backUp();
    const Snapshot backedUp = TableSnapshot::take(f.db());
    // the day goes on after the backup: a new member, sales
    const qint64 late = f.member(QStringLiteral("8099"), QStringLiteral("500"));
    f.sell(late, QStringLiteral("碧螺春"), QStringLiteral("60"), 1);
    f.sell(2, QStringLiteral("普洱"), QStringLiteral("45"), 3);
    const qint64 salesBefore = f.count(QStringLiteral("S_Sale"));
    // Registered before the restore, so the set-aside schema is dropped even if a check fails.
    f.setAsideSchemas << f.asideSchema();

    f.openForm();
    f.choose(file);
    // The yes answer to the question that btnOk asks.
    f.ui.answers.push_back(true);
    f.form().fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);

    // The first box is that question, and the last one is the success message.
    QCOMPARE(f.ui.boxes.first().kind, QStringLiteral("yesno"));
    QVERIFY2(f.ui.lastMessage().startsWith(QStringLiteral("恢复成功！")), qPrintable(f.ui.lastMessage()));
    compareTables(TableSnapshot::take(f.db()), backedUp);
    // the data of before is kept aside, whole
    const QString aside = f.t.isServer()
                              ? f.asideSchema()
                              : f.t.config().filePath + QStringLiteral(".before-restore-20261213183005");
    // On a server the kept copy is a schema, on SQLite a file beside the database; the success
    // message must name it.
    QVERIFY2(f.ui.lastMessage().contains(aside), qPrintable(f.ui.lastMessage()));
    if (f.t.isServer()) {
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM %1.S_Sale").arg(aside)).toLongLong(),
                 salesBefore);
    } else {
        // and nothing else is left beside the database
        QStringList files = f.filesBesideDatabase();
        // WAL and shared-memory files may or may not be present, so they are left out of the exact
        // comparison.
        files.removeAll(QStringLiteral("VTR_Member.dll-wal"));
        files.removeAll(QStringLiteral("VTR_Member.dll-shm"));
        QCOMPARE(files, (QStringList{QStringLiteral("VTR_Member.dll"), QFileInfo(aside).fileName()}));
        DbConfig c = f.t.config();
        c.filePath = aside;
        Database kept(c);
        kept.open();
        QCOMPARE(kept.scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toLongLong(), salesBefore);
    }
    // everyone logs in again
    QVERIFY(!f.ui.isScreenVisible(f.screens.main()));
    QVERIFY(!f.ui.isScreenVisible(f.form()));
    QVERIFY(f.ui.isScreenVisible(f.screens.login()));
    // The operator is logged out without the program ending, so the restored data is reached only
    // through a new login.
    QVERIFY(f.state.MyAdminID.isEmpty());
    QVERIFY(!f.ui.exitCode);
    TLoginForm& login = f.screens.login();
    login.edtUserName.text = f.t.config().defaultOperatorName;
    login.edtUserPWD.text = f.t.config().defaultOperatorPassword;
    login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(f.ui.isScreenVisible(f.screens.main()));
    // and the till goes on from the restored data
    f.sell(1, QStringLiteral("龙井"), QStringLiteral("38"), 1);
    // Snapshot table names are lower case, hence `s_sale`; the one sale just made is added to the
    // restored count.
    QCOMPARE(f.count(QStringLiteral("S_Sale")), qint64(backedUp.at(QStringLiteral("s_sale")).size() + 1));
}

void TestRestore::whatTheBackupHoldsIsShownFirst() {
    RestoreFixture f;
    const QString file = f.backUp();
    f.openForm();
    // btnOk stays disabled until a chosen file has passed the check.
    QVERIFY(!f.form().btnOk.enabled);
    f.choose(file);
    QVERIFY(f.ui.messages().isEmpty());
    // The chosen path is shown with native separators.
    QCOMPARE(f.form().edt_RestoreFile.text, QDir::toNativeSeparators(file));
    QVERIFY(f.form().btnOk.enabled);
    const QString shown = f.form().lbl_Contents.text;
    QVERIFY2(shown.contains(QStringLiteral("会员：3 人")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("消费记录：1 笔")), qPrintable(shown));
    // The backup time shown is the file's modification time, to the minute.
    QVERIFY2(shown.contains(QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
             qPrintable(shown));
    const QVariant latest = f.scalar(QStringLiteral("SELECT max(SaleDate) FROM S_Sale"));
    // `max(SaleDate)` may come back as a QDateTime or as text, depending on the driver, so both
    // are turned into the text the label should hold.
    const QString lastSale = latest.typeId() == QMetaType::QDateTime
                                 ? latest.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : latest.toString();
    QVERIFY2(shown.contains(QStringLiteral("最近一笔消费：") + lastSale), qPrintable(shown));
}

void TestRestore::declinedQuestionChangesNothing() {
    RestoreFixture f;
    const QString file = f.backUp();
    // A sale after the backup, so that declining can be told apart from restoring.
    f.sell(3, QStringLiteral("普洱"), QStringLiteral("45"), 1);
    const Snapshot now = TableSnapshot::take(f.db());
    const QStringList files = f.filesBesideDatabase();
    f.openForm();
    f.choose(file);
    f.ui.answers.push_back(false);
    f.form().fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
    QVERIFY(f.ui.messages().isEmpty());
    compareTables(TableSnapshot::take(f.db()), now);
    QCOMPARE(f.filesBesideDatabase(), files);
    // On a server, only the test's own schema exists, so nothing was set aside.
    QCOMPARE(f.schemas(), f.t.isServer() ? QStringList{f.t.config().schema} : QStringList{});
    QVERIFY(f.ui.isScreenVisible(f.screens.main()));
}

void TestRestore::refusedFiles_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a backup") << "text"
                                  << "所选文件不是本系统的备份文件！";
    QTest::newRow("empty file") << "empty"
                                << "所选文件不是本系统的备份文件！";
    // An empty expected message accepts either refusal, since a cut-off file may be rejected as
    // damaged or as not being a backup at all.
    QTest::newRow("cut off") << "truncated"
                             << "";
    QTest::newRow("another program's database") << "foreign"
                                                << "所选文件不是本系统的备份文件！";
    // The version is one above kCurrentVersion, and the message names both numbers.
    QTest::newRow("newer schema")
        << "newer"
        << QStringLiteral("此备份由较新版本的程序制作（数据库版本 %1，本程序只认识到版本 %2），不能恢复！")
               .arg(SchemaInstaller::kCurrentVersion + 1)
               .arg(SchemaInstaller::kCurrentVersion);
}

void TestRestore::refusedFiles() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    RestoreFixture f;
    QString file = f.folder.filePath(QStringLiteral("chosen"));
    if (fault == QLatin1String("text") || fault == QLatin1String("empty")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        if (fault == QLatin1String("text"))
            out.write(QByteArray("会员名单\n张三,13800138000\n").repeated(200));
    } else if (fault == QLatin1String("truncated")) {
        QFile whole(f.backUp());
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Keeps the first two thirds of a real backup; for example, 3000 bytes become 2000.
        out.write(bytes.left(bytes.size() * 2 / 3));
    } else if (fault == QLatin1String("foreign")) {
        if (f.t.isServer()) {
            // a backup of another shop's schema on the same server
            f.setAsideSchemas << f.t.config().schema + QStringLiteral("_other");
            DbConfig other = f.t.config();
            other.schema = f.t.config().schema + QStringLiteral("_other");
            Database o(other);
            o.open();
            file += QStringLiteral(".bak");
            QCOMPARE(DatabaseBackup(o).writeTo(file), QString());
            message = QStringLiteral("此备份属于另一个数据库（%1），不能恢复到当前数据库（%2）！")
                          .arg(other.schema, f.t.config().schema);
        } else {
            const QString name = QStringLiteral("foreign");
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                d.setDatabaseName(file);
                QVERIFY(d.open());
                QSqlQuery q(d);
                // The file opens as a database but holds none of the program's tables, and it must
                // still be refused.
                QVERIFY(q.exec(QStringLiteral("CREATE TABLE Kunden (Nr INTEGER PRIMARY KEY, Name TEXT)")));
                d.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    } else if (fault == QLatin1String("newer")) {
        // a backup of a database a later program has moved on
        f.db().exec(QStringLiteral("UPDATE SchemaVersion SET Version = ?"),
                    {SchemaInstaller::kCurrentVersion + 1});
        // The version is raised only long enough to write the backup, and the file is renamed to
        // the chosen name.
        QVERIFY(QFile::rename(f.backUp(), file));
        // Set back at once, so the live database stays at kCurrentVersion and only the backup is
        // newer.
        f.db().exec(QStringLiteral("UPDATE SchemaVersion SET Version = ?"),
                    {SchemaInstaller::kCurrentVersion});
    }
    const Snapshot now = TableSnapshot::take(f.db());
    const QStringList files = f.filesBesideDatabase();

    f.openForm();
    f.choose(file);
    QCOMPARE(f.ui.messages().size(), 1);
    if (message.isEmpty())
        QVERIFY2(f.ui.lastMessage().startsWith(QStringLiteral("备份文件已损坏，不能恢复！")) ||
                     f.ui.lastMessage() == QStringLiteral("所选文件不是本系统的备份文件！"),
                 qPrintable(f.ui.lastMessage()));
    else
        QCOMPARE(f.ui.lastMessage(), message);
    QVERIFY(!f.form().btnOk.enabled);
    QVERIFY(f.form().edt_RestoreFile.text.isEmpty());
    // nothing was asked and nothing changed
    for (const ScriptedUi::Box& b : f.ui.boxes)
        QCOMPARE(b.kind, QStringLiteral("message"));
    compareTables(TableSnapshot::take(f.db()), now);
    QCOMPARE(f.filesBesideDatabase(), files);
}

void TestRestore::failureAfterSetAsideLeavesTheData_data() {
    QTest::addColumn<DatabaseRestore::Step>("step");
    // Each row throws Failure after a different step of the restore.
    QTest::newRow("after the copy was checked") << DatabaseRestore::Step::Staged;
    QTest::newRow("after the set-aside") << DatabaseRestore::Step::SetAside;
    QTest::newRow("after the swap") << DatabaseRestore::Step::Swapped;
    QTest::newRow("after the check of the restored data") << DatabaseRestore::Step::Reopened;
}

void TestRestore::failureAfterSetAsideLeavesTheData() {
    QFETCH(DatabaseRestore::Step, step);
    RestoreFixture f;
    const QString file = f.backUp();
    f.sell(2, QStringLiteral("普洱"), QStringLiteral("45"), 3);
    const Snapshot now = TableSnapshot::take(f.db());
    const QStringList files = f.filesBesideDatabase();
    f.setAsideSchemas << f.asideSchema();

    f.openForm();
    // `prepareRestore` lets the test reach the DatabaseRestore the form creates, before it runs.
    f.form().prepareRestore = [step](DatabaseRestore& r) {
        r.afterStep = [step](DatabaseRestore::Step s) {
            if (s == step)
                throw DatabaseRestore::Failure{QStringLiteral("磁盘已满")};
        };
    };
    f.choose(file);
    f.ui.answers.push_back(true);
    f.form().fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
    // Whatever step fails, the form reports the Failure text and says that the current data is
    // unchanged.
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("恢复失败！\n磁盘已满\n当前数据没有改动。"));
    QVERIFY(f.db().isOpen());
    compareTables(TableSnapshot::take(f.db()), now);
    QCOMPARE(f.filesBesideDatabase(), files);
    // Listing only the test's own schema shows that the set-aside schema is gone again.
    QCOMPARE(f.schemas(), f.t.isServer() ? QStringList{f.t.config().schema} : QStringList{});
    QVERIFY(f.ui.isScreenVisible(f.screens.main())); // still logged in, the till goes on
    QVERIFY(!f.state.MyAdminID.isEmpty());
}

void TestRestore::killedRestoreLeavesOneWholeDatabase_data() {
    QTest::addColumn<DatabaseRestore::Step>("step");
    QTest::addColumn<bool>("restored"); // SQLite; on PostgreSQL the set-aside, restore and swap are one step
    // On SQLite, a stop before the swap leaves the current data, and a stop after it leaves the
    // backup's.
    QTest::newRow("after the copy was checked") << DatabaseRestore::Step::Staged << false;
    QTest::newRow("after the set-aside") << DatabaseRestore::Step::SetAside << false;
    QTest::newRow("after the swap") << DatabaseRestore::Step::Swapped << true;
    QTest::newRow("after the check") << DatabaseRestore::Step::Reopened << true;
}

void TestRestore::killedRestoreLeavesOneWholeDatabase() {
    QFETCH(DatabaseRestore::Step, step);
    QFETCH(bool, restored);
    RestoreFixture f;
    const QString file = f.backUp();
    const Snapshot backedUp = TableSnapshot::take(f.db());
    f.sell(2, QStringLiteral("普洱"), QStringLiteral("45"), 3);
    const Snapshot now = TableSnapshot::take(f.db());
    f.setAsideSchemas << f.asideSchema();
    // On a server, set-aside, restore and swap are done by the time SetAside is reported, so only
    // a stop after Staged keeps the current data.
    if (f.t.isServer())
        restored = step != DatabaseRestore::Step::Staged;

    QString why;
    // Checks the file as the form would, then drives DatabaseRestore directly so it can be stopped
    // at the chosen step.
    const std::optional<BackupContents> contents = BackupVerifier(f.t.config()).verify(file, &why);
    QVERIFY2(contents, qPrintable(why));
    DatabaseRestore r(f.db());
    // Uses the same moment as the form's clock, so the kept file name below matches.
    r.clock = [&f] { return f.moment; };
    r.afterStep = [step](DatabaseRestore::Step s) {
        if (s == step)
            throw Killed{};
    };
    bool killed = false;
    try {
        r.restore(file, *contents);
    } catch (const Killed&) {
        killed = true;
    }
    QVERIFY(killed);
    // the next start of the program
    f.db().close();
    Database next(f.t.config());
    next.open();
    compareTables(TableSnapshot::take(next), restored ? backedUp : now);
    // On SQLite the data from before the restore must also be whole, in the kept file.
    if (restored && !f.t.isServer()) {
        DbConfig c = f.t.config();
        c.filePath += QStringLiteral(".before-restore-20261213183005");
        Database kept(c);
        kept.open();
        compareTables(TableSnapshot::take(kept), now);
    }
}

void TestRestore::onlyAnAdministratorRestores() {
    RestoreFixture f;
    const QString file = f.backUp();
    f.sell(2, QStringLiteral("普洱"), QStringLiteral("45"), 1);
    const Snapshot now = TableSnapshot::take(f.db());
    f.state.MyAdminGroup = QStringLiteral("1");
    // Group 1 is refused from the toolbar before any screen is shown.
    f.screens.main().fire(QStringLiteral("tbRestore"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{ShellTexts::NotAdministrator});
    QVERIFY(f.ui.shown.isEmpty());
    // reached another way, the screen refuses as well
    f.ui.clearRecords();
    f.openForm();
    f.choose(file);
    // One refusal when the form is shown and one on BtnBrowse, so two in all.
    QCOMPARE(f.ui.messages(), QStringList(2, ShellTexts::NotAdministrator));
    QCOMPARE(f.ui.openFileAnswers.size(), std::size_t(1)); // no file dialog was opened
    QVERIFY(!f.form().btnOk.enabled);
    compareTables(TableSnapshot::take(f.db()), now);
    // an administrator gets the screen
    f.state.MyAdminGroup = QStringLiteral("99");
    f.ui.clearRecords();
    // With group 99 the toolbar opens the form, modally.
    f.screens.main().fire(QStringLiteral("tbRestore"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.shown.size(), 1);
    QCOMPARE(f.ui.shown.last().screen, QStringLiteral("TFrmRestoreDatabase"));
    QCOMPARE(f.ui.shown.last().mode, ShowMode::Modal);
    QVERIFY(f.ui.messages().isEmpty());
}

VTR_TEST_MAIN(TestRestore)
#include "tst_restore.moc"

/*
 * Fills a test database with records in every table, records every table's rows and every view's
 * row count, writes a backup with DatabaseBackup, restores it as an operator would, and checks
 * that the restored database matches. The helpers insert and lastId build the SQL, and fill uses
 * lastId to link each row to rows made before it, so the order of its inserts matters. On a
 * PostgreSQL server the live schema is renamed aside and pg_restore is run through runPg. A scope
 * guard then drops the renamed schema through serverStatement. On a file database the backup is
 * copied in as the database file of a fresh folder.
 */
#include "TableSnapshot.h"
#include "TestMain.h"
#include "base/PrivateFiles.h"
#include "db/Database.h"
#include "shell/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
using TableSnapshot::Snapshot;

// Returns the view names of the current schema, sorted, so that two databases can be compared as
// plain lists. The server branch reads information_schema for the session's current schema. The
// file branch reads sqlite_master and lowercases the names, so the order does not depend on how a
// view was spelled when it was created.
QStringList views(Database& db) {
    QSqlQuery q =
        db.exec(db.isServer() ? QStringLiteral("SELECT table_name FROM information_schema.views WHERE "
                                               "table_schema = current_schema() ORDER BY table_name")
                              : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'view' "
                                               "ORDER BY lower(name)"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Returns the highest value of key in table, which the callers take as the id of the row just
// inserted. On an empty table max is null and toInt gives 0. Table and key are pasted into the SQL
// as written, so they must be plain identifiers.
int lastId(Database& db, const char* table, const char* key) {
    return db.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(QLatin1String(key), QLatin1String(table)))
        .toInt();
}

// Builds one ? mark per column and binds the map's values to them. QVariantMap keeps its keys
// sorted, and keys() and values() follow that same order, so each value lands in its own column.
// Example: {{"B",2},{"A",1}} gives INSERT INTO t (A,B) VALUES (?,?) bound to 1, 2.
void insert(Database& db, const char* table, const QVariantMap& row) {
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QLatin1String(table), row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            row.values());
}

// A database holding every kind of record: members with personal data and odd texts, stored value,
// redemptions, pending lines, sales and their lines, products of every mode, count-card records and
// histories, consumptions and returns, settings and operators.
void fill(Database& db) {
    // The text holds a single quote, double quotes, CJK text, a backslash, the LIKE wildcards %
    // and _ and a newline. It is written into several text columns, so the backup must carry each
    // of these through quoting and encoding unchanged.
    const QString odd = QStringLiteral("O'Neil \"引号\" 反斜杠\\ 百分号% 下划线_\n第二行");
    // These settings and print tables are updated, not inserted into, so a fresh test database
    // must already hold a row in each. Otherwise nothing changes and the empty-table check below
    // fails.
    db.exec(QStringLiteral("UPDATE DataSeting SET CashSeting = 50, Biaoti = ?, piaowei1 = ?, SaoMaYes = '1', "
                           "FEnabledCard = 1, FFloatNum = 1"),
            {QStringLiteral("龙井茶楼"), odd});
    db.exec(QStringLiteral("UPDATE TblPrintSet SET FAutoPrint = 1"));
    db.exec(QStringLiteral("INSERT INTO admin (Admin_Name, Admin_Pwd, Admin_Group) VALUES (?, ?, '1')"),
            {QStringLiteral("收银员小李"), QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA")});
    // The counter rows have nonzero last values, so a restore that reset them would show up in the
    // snapshot.
    db.exec(QStringLiteral("INSERT INTO BillCounter (Series, LastValue) VALUES ('sale', 41), ('count', 7)"));
    // The lookup tables get one more row each. Their values only have to survive the round trip
    // unchanged.
    db.exec(QStringLiteral("INSERT INTO User_Sex (SexName) VALUES ('其他')"));
    db.exec(QStringLiteral("INSERT INTO Date_Year (YearName) VALUES ('2030')"));
    db.exec(QStringLiteral("INSERT INTO Date_Month (MonthName) VALUES ('13')"));
    db.exec(QStringLiteral("INSERT INTO Date_Day (DayName) VALUES ('32')"));

    // There are two stores with both values of the show flag. lastId then picks the second store
    // for every later row that names a store.
    insert(db, "SL_Store", {{"StoreName", "西湖分店"}, {"StoreShow", "1"}});
    insert(db, "SL_Store", {{"StoreName", "城东店"}, {"StoreShow", "0"}});
    insert(db, "SL_DaoGou", {{"DaoGouName", "导购甲"}});
    insert(db, "SL_ProSort", {{"ProSortName", "绿茶"}, {"ProSortOrder", 2}});
    insert(db, "SL_Brand", {{"BrandName", "西湖"}, {"BrandOrder", 1}});
    insert(db, "SL_Danwei", {{"DanweiName", "壶"}});
    insert(db, "SL_Zhekou", {{"ZhekouValue", "0.85"}, {"ZhekouSelected", "1"}, {"ZhekouOrder", 1}});
    insert(db, "SL_Color", {{"ColorName", "青"}});
    insert(db, "SL_Size", {{"SizeName", "大"}});
    // The ids are read back rather than assumed, because the server's sequences and the rows
    // already present need not start numbering at 1.
    const int store = lastId(db, "SL_Store", "StoreID");
    const int guide = lastId(db, "SL_DaoGou", "DaoGouID");
    const int sort = lastId(db, "SL_ProSort", "ProSortID");
    const int brand = lastId(db, "SL_Brand", "BrandID");
    const int admin = lastId(db, "admin", "Admin_ID");

    // This member has every personal field filled, a stop flag and a stored hash. Its amounts have
    // four decimal places, and one of them is negative, so rounding or a lost sign would change
    // the snapshot.
    insert(db, "User_Info",
           {{"User_Card", "000123"},
            {"User_Name", "张三"},
            {"User_Sex", "男"},
            {"User_Brithday", "1990-05-17"},
            {"User_Tel", "0571-88886666"},
            {"User_Mobi", "13800138000"},
            {"User_Address", odd},
            {"User_Work", "教师"},
            {"User_Wenhua", "本科"},
            {"User_LikeColor", "清淡"},
            {"User_Size", "龙井"},
            {"User_Yaowei", "西湖"},
            {"User_Other", ""},
            {"User_Date", "2027-12-31 23:59:59"},
            {"User_Stop", 1},
            {"User_CardPWD", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdDI$aGFzaDI"},
            {"User_Xiaofei", "0.9"},
            {"User_Num", 1234},
            {"User_MoneyAll", "98765.4321"},
            {"User_ChuZhi", "1234.5678"},
            {"User_CardCountMoney", "-0.0001"},
            {"User_InputDate", "2026-03-05 14:07:09"}});
    // The second member has a null name. Since lastId takes the highest id, member below is this
    // row, not the fully filled one.
    insert(db, "User_Info", {{"User_Card", "000124"}, {"User_Name", QVariant()}, {"User_ChuZhi", "0"}});
    const int member = lastId(db, "User_Info", "User_ID");

    // Here the before amount plus the added amount equals the after amount: 734.0678 + 500.5 =
    // 1234.5678.
    insert(db, "TblAddMoney",
           {{"FBillNo", "CZ2026030500001"},
            {"UserID", member},
            {"FStoreID", store},
            {"FAddMoney", "500.5"},
            {"FBeforeMoney", "734.0678"},
            {"FAfterMoney", "1234.5678"},
            {"FDate", "2026-03-05 10:00:00"},
            {"FMaker", "admin"},
            {"FAdminID", admin}});
    insert(db, "User_Cash",
           {{"UserID", member},
            {"UserCard", "000124"},
            {"UserName", "李四"},
            {"CashProName", "茶杯"},
            {"CashProPrice", "12.5"},
            {"CashNum", 2},
            {"CashAddMoney", "0"},
            {"CashNumOld", "300"},
            {"CashNumNew", "100"},
            {"CashAdmin", "admin"},
            {"CashDate", "2026-03-05 11:00:00"},
            {"CashOther", odd}});

    insert(db, "Pro2",
           {{"Pro2Card", "6901234567890"},
            {"Pro2Name", "明前龙井"},
            {"Pro2PinYing", "MQLJ"},
            {"Pro2JinJia", "80"},
            {"Pro2ShouJia", "128.88"},
            {"Pro2PifaJia", "100"},
            {"Pro2Chandi", "杭州"},
            {"Pro2Other", odd},
            {"Pro2TejiaYes", "1"},
            {"Pro2SortID", sort},
            {"Pro2BrandID", brand},
            {"Pro2DanweiID", 1}});
    // This is a three-level chain. Pro_Kuan points at Pro_Huo and Pro_Tiao points at Pro_Kuan,
    // each through the id just read, so these inserts must stay in this order.
    insert(db, "Pro_Huo",
           {{"Pro_HuoCard", "H001"},
            {"Pro_HuoName", "碧螺春"},
            {"Pro_ShouJia", "66"},
            {"Pro_SordID", sort},
            {"Pro_BrankID", brand},
            {"Pro_AllJinNum", 10},
            {"Pro_AllSaleNum", 3},
            {"Pro_AllCunNum", 7},
            {"Pro_AllSaleJinE", "198"}});
    const int huo = lastId(db, "Pro_Huo", "Pro_HuoID");
    insert(db, "Pro_Kuan",
           {{"Pro_HuoID", huo},
            {"Pro_KuanCard", "K001"},
            {"Pro_KuanXing", "罐装"},
            {"Pro_KuanAllJinNum", 10},
            {"Pro_KuanAllCunJinE", "462"}});
    const int kuan = lastId(db, "Pro_Kuan", "Pro_KuanID");
    insert(db, "Pro_Tiao",
           {{"Pro_TiaoTiaoMa", "T0001"},
            {"Pro_KuanID", kuan},
            {"Pro_TiaoColorID", 1},
            {"Pro_TiaoSizeID", 1},
            {"Pro_TiaoAllSaleNum", 3},
            {"Pro_TiaoAllSaleJinE", "198"}});
    const int tiao = lastId(db, "Pro_Tiao", "Pro_TiaoID");

    // The line totals are consistent: 109.55 × 2 = 219.1 for ProSalePrice2, and 109 × 2 = 218 for
    // ProJifen2.
    insert(db, "S_Order",
           {{"UserID", member},
            {"StoreID", store},
            {"BrandID", brand},
            {"ProSortID", sort},
            {"DaoGouID", guide},
            {"AdminID", admin},
            {"ProName", "明前龙井"},
            {"ProPrice", "128.88"},
            {"ProSalePrice", "109.55"},
            {"ProShuLiang", 2},
            {"ProJiFen", 109},
            {"ProSalePrice2", "219.1"},
            {"ProJifen2", "218"},
            {"OrderOther", odd},
            {"FTiaoID", tiao},
            {"FBillNo", "XS2026030500002"},
            {"FBillDate", "2026-03-05 12:00:00"}});
    // The cash and card parts add up to the total: 19.1 + 200 = 219.1.
    insert(db, "S_Sale",
           {{"UserID", member},
            {"AdminID", admin},
            {"StoreID", store},
            {"PriceAll", "219.1"},
            {"JiFenAll", "218"},
            {"NumAll", 2},
            {"SaleDate", "2026-03-05 12:30:00"},
            {"SaleInputDate", "2026-03-05 12:30:01"},
            {"FBillNo", "XS2026030500001"},
            {"FCashAll", "19.1"},
            {"FCardAll", "200"}});
    const int sale = lastId(db, "S_Sale", "SaleID");
    insert(db, "S_SaleDetail",
           {{"SaleID", sale},
            {"UserID", member},
            {"BrandID", brand},
            {"ProSortID", sort},
            {"DaoGouID", guide},
            {"ProName", "明前龙井"},
            {"OrderOther", ""},
            {"ProPrice", "128.88"},
            {"ProSalePrice", "109.55"},
            {"ProShuliang", 2},
            {"ProJifen", 109},
            {"FTiaoID", tiao},
            {"FReturnFlag", 1}});
    // The detail id is read inside the map, after the S_SaleDetail row above exists.
    insert(db, "S_SaleStock",
           {{"SaleDetailID", lastId(db, "S_SaleDetail", "SaleDetailID")},
            {"Pro_HuoID", huo},
            {"StockNum", 2},
            {"StockJinE", "219.1"}});
    insert(db, "S_SaleReceipt", {{"SaleID", sale}, {"FCardNo", "000123"}, {"FCash", "100.5"}, {"FUserNum", 218}});
    insert(db, "TblDrawerOpen", {{"FAdminID", 1}, {"FAdminName", "admin"}, {"FDate", "2026-03-05 14:07:09"}});
    insert(db, "TblOpeningBalance",
           {{"UserID", member},
            {"FStoreID", store},
            {"FAmount", "1280.5"},
            {"FDate", "2026-03-01 09:00:00"},
            {"FMaker", "admin"},
            {"FAdminID", 1},
            {"FSource", "会员.xls"}});
    // The till figures agree: float 200 + sale cash 100.5 = expected 300.5, and counted 300 −
    // expected 300.5 = difference −0.5.
    insert(db, "TillShift",
           {{"FTill", "till-1"},
            {"FStoreID", 1},
            {"FAdminID", 1},
            {"FAdminName", "admin"},
            {"FOpenDate", "2026-03-05 08:00:00"},
            {"FCloseDate", "2026-03-05 20:00:00"},
            {"FFloat", "200"},
            {"FSaleCount", 1},
            {"FSaleCash", "100.5"},
            {"FExpectedCash", "300.5"},
            {"FCountedCash", "300"},
            {"FDifference", "-0.5"}});
    insert(db, "TillShiftEntry",
           {{"ShiftID", lastId(db, "TillShift", "ShiftID")},
            {"FKind", 1},
            {"FRowID", sale},
            {"FCash", "100.5"},
            {"FCard", "0"}});

    insert(db, "TblServiceInfo",
           {{"FServiceCard", "FW01"}, {"FServiceName", "足浴"}, {"FShowed", 1}, {"FMemo", odd}});
    const int service = lastId(db, "TblServiceInfo", "FID");
    // FEnabledCount 7 matches the count-card records below: 10 bought − 4 sold + 1 returned.
    insert(db, "TblAddCardCount",
           {{"FUserID", member},
            {"FServiceID", service},
            {"FCount", 10},
            {"FEnabledCount", 7},
            {"FBeforeCount", 0},
            {"FPayMoney", "300"},
            {"FScore", 30},
            {"FAdminID", admin},
            {"FDaoGouID", guide},
            {"FStoreID", store},
            {"FDate", "2026-03-01 09:00:00"},
            {"FMemo", ""}});
    insert(db, "TblAddCardCountHistory",
           {{"FUserID", member},
            {"FServiceID", service},
            {"FCount", 10},
            {"FAdminID", admin},
            {"FDaoGouID", guide},
            {"FStoreID", store},
            {"FPayMoney", "300"},
            {"FScore", 30},
            {"FBeforeCount", 0},
            {"FAfterCount", 10},
            {"FDate", "2026-03-01 09:00:00"},
            {"FMemo", "首次"}});
    insert(db, "TblCardCountSale",
           {{"FBillNo", "JC2026030300001"},
            {"FUserID", member},
            {"FServiceID", service},
            {"FCount", 4},
            {"FDaogouID", guide},
            {"FStoreID", store},
            {"FAdminID", admin},
            {"FDate", "2026-03-03 15:00:00"},
            {"FMemo", "两次"}});
    // FMemo is null here, unlike the other memos, so a null value has to make the round trip.
    insert(db, "TblCardCountSaleHistory",
           {{"FBillNo", "JC2026030300001"},
            {"FUserID", member},
            {"FServiceID", service},
            {"FCount", 4},
            {"FDaogouID", guide},
            {"FStoreID", store},
            {"FAdminID", admin},
            {"FDate", "2026-03-03 15:00:00"},
            {"FMemo", QVariant()},
            {"FScore", 4}});
    insert(db, "TblCardCountReturn",
           {{"FBillNo", "JC2026030300001"},
            {"FUserID", member},
            {"FAdminID", admin},
            {"FStoreID", store},
            {"FServiceID", service},
            {"FDate", "2026-03-04 16:00:00"},
            {"FCount", 1},
            {"FMemo", "退一次"}});
}

// Returns the full path of the program as found on PATH, or an empty string when it is not
// installed. The server branch checks for empty before it uses the tool.
QString pgTool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// Runs a PostgreSQL client program with the test server's connection; the password goes by the
// environment. Returns its error output, empty on success.
QString runPg(const DbConfig& c, const char* tool, QStringList args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), c.password);
    p.setProcessEnvironment(env);
    // --no-password makes the tool fail rather than wait for a prompt if PGPASSWORD is not
    // accepted.
    args.prepend(QStringLiteral("--no-password"));
    args.prepend(QStringLiteral("--username=") + c.user);
    args.prepend(QStringLiteral("--port=") + QString::number(c.port));
    // Each prepend goes to the front, so the final order is host, port, user, --no-password, then
    // the caller's arguments.
    args.prepend(QStringLiteral("--host=") + c.host);
    p.start(pgTool(tool), args);
    // The limit is two minutes. A timeout returns a message, so the caller's isEmpty check fails
    // as it would for any other error.
    if (!p.waitForFinished(120000))
        return QStringLiteral("%1 did not finish").arg(QLatin1String(tool));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

// A plain statement on the test server outside the application's connection.
bool serverStatement(const DbConfig& c, const QString& sql) {
    const QString name = QStringLiteral("restore_admin");
    bool ok = false;
    {
        QSqlDatabase s = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        s.setHostName(c.host);
        s.setPort(c.port);
        s.setUserName(c.user);
        s.setPassword(c.password);
        s.setDatabaseName(c.databaseName);
        if (s.open()) {
            QSqlQuery q(s);
            // Only whether the statement ran is returned; the error text is not passed on.
            ok = q.exec(sql);
        }
        s.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoredBackupEqualsTheOriginal();
};

void TestBackupRestore::restoredBackupEqualsTheOriginal() {
    TestDatabase t;
    Database& db = t.db();
    fill(db);
    // Every table must hold a row before the backup. Otherwise a table that the backup dropped or
    // emptied would still compare equal.
    const Snapshot before = TableSnapshot::take(db);
    for (const auto& [table, rows] : before)
        QVERIFY2(!rows.isEmpty(), qPrintable(table + QStringLiteral(" has no row to carry over")));
    const QStringList viewsBefore = views(db);
    QVERIFY(!viewsBefore.isEmpty());
    QList<int> viewRows;
    // Views keep no rows of their own. Their counts show whether they still resolve against the
    // restored tables.
    for (const QString& v : viewsBefore)
        viewRows << db.scalar(QStringLiteral("SELECT count(*) FROM ") + v).toInt();
    const int lastMember = lastId(db, "User_Info", "User_ID");

    QTemporaryDir folder;
    // The two kinds of database differ here only in the .bak suffix that the server backup gets.
    const QString file =
        folder.filePath(t.isServer() ? QStringLiteral("202635090703.bak") : QStringLiteral("202635090703"));
    // writeTo returns an error text, which is empty on success.
    QCOMPARE(DatabaseBackup(db).writeTo(file), QString());
    QVERIFY(!PrivateFiles::openToOthers(file));
    // The original connection is closed, and from here on only the restored database is read.
    db.close();

    std::unique_ptr<Database> restored;
    QString setAside;
    // The guard runs on every way out of the test, including a failed QVERIFY and a QSKIP.
    // setAside is set before the rename, so IF EXISTS covers a rename that did not happen.
    const auto dropSetAside = qScopeGuard([&] {
        if (!setAside.isEmpty())
            serverStatement(t.config(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(setAside));
    });
    QTemporaryDir data;
    if (t.isServer()) {
        // the documented steps: set the current schema aside, restore the archive, which makes the
        // schema afresh with every table, view, row and sequence position
        if (pgTool("pg_restore").isEmpty())
            QSKIP("pg_restore is not installed");
        setAside = t.config().schema + QStringLiteral("_before_restore");
        QVERIFY(serverStatement(
            t.config(), QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(t.config().schema, setAside)));
        // --no-owner leaves the objects owned by the connecting user. --exit-on-error together
        // with --single-transaction rolls back a partial restore as a whole.
        const QString failure = runPg(t.config(), "pg_restore",
                                      {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"),
                                       QStringLiteral("--single-transaction"),
                                       QStringLiteral("--dbname=") + t.config().databaseName, file});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // This connects with the same configuration, which now finds the schema that pg_restore
        // created afresh under the original name.
        restored = std::make_unique<Database>(t.config());
    } else {
        // the documented steps: the copy becomes the database file of a fresh data folder
        const QString target = QDir(data.path()).filePath(QStringLiteral("VTR_Member.dll"));
        QVERIFY(QFile::copy(file, target));
        DbConfig c = t.config();
        c.filePath = target;
        restored = std::make_unique<Database>(c);
    }
    restored->open();

    const Snapshot after = TableSnapshot::take(*restored);
    // Equal sizes rule out tables that appear only after the restore. The loop below rules out
    // missing ones.
    QCOMPARE(after.size(), before.size());
    for (const auto& [table, rows] : before) {
        // count is checked before at, because at would throw for a missing table instead of
        // failing with this message.
        QVERIFY2(after.count(table), qPrintable(table + QStringLiteral(" is missing after the restore")));
        const QList<QStringList>& back = after.at(table);
        QCOMPARE(back.size(), rows.size());
        // Rows are compared one by one, so a failure names the first row that differs.
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(back.at(i), rows.at(i));
    }
    QCOMPARE(views(*restored), viewsBefore);
    for (qsizetype i = 0; i < viewsBefore.size(); ++i)
        QCOMPARE(restored->scalar(QStringLiteral("SELECT count(*) FROM ") + viewsBefore.at(i)).toInt(),
                 viewRows.at(i));
    // numbering goes on after the restored rows
    restored->exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('000125', '王五')"));
    // The new member's id is compared with the highest id from before the backup. On the server
    // this needs the sequence position to be restored, not started over.
    QVERIFY(lastId(*restored, "User_Info", "User_ID") > lastMember);
}

VTR_TEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"

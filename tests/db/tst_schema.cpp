/*
 * Checks the installed database schema against its callers and its migrations. Each test builds
 * its own TestDatabase, except the read-only name check, which shares one for the whole class. The
 * tests cover starting rows, column defaults, case-blind names, key assignment, exact money, bound
 * text, rollback and DbError text. The migration tests drop tables or indexes, set SchemaVersion
 * back, close, and reopen with the same config. Opening must then bring the version to
 * SchemaInstaller::kCurrentVersion and keep the rows that were already there.
 */
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "base/PasswordHash.h"
#include "db/SchemaInstaller.h"
#include "db/Transaction.h"

#include <QSqlRecord>
#include <QTest>

// QtTest runs each private slot below as a test; a slot ending in _data feeds rows to the slot of
// the same name without that suffix.
class TestSchema : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> shared_;
private Q_SLOTS:
    // Runs once before the first test, so the shared database exists before any row asks for a
    // name.
    void initTestCase() { shared_ = std::make_unique<TestDatabase>(); }
    // Runs once after the last test and releases the shared database.
    void cleanupTestCase() { shared_.reset(); }
    void everyTableAndViewExists_data();
    void everyTableAndViewExists();
    void startingRows();
    void columnNamesIgnoreCase_data();
    void columnNamesIgnoreCase();
    void omittedColumnsTakeDefaults();
    void keysAreAssignedByTheDatabase();
    void viewsKeepRowsWhoseMemberIsGone_data();
    void viewsKeepRowsWhoseMemberIsGone();
    void moneyStaysExactThroughSql();
    void hostileTextIsStoredAsTyped_data();
    void hostileTextIsStoredAsTyped();
    void failedActionLeavesNothingWritten();
    void existingDatabaseIsOpenedAsItIs();
    void firstVersionIsMigrated();
    // QtTest pairs a _data slot with its test by name, so the slot declared between them does not
    // change which rows it gets.
    void historiesGainDateIndexes_data();
    void drawerLogAndSaleReceiptsAreMigrated();
    void historiesGainDateIndexes();
    void shiftTablesAreMigrated();
    void openingBalancesAreMigrated();
    void errorsCarryTheDatabaseText();
};

// One row per table or view name, with the name doubling as the row tag shown in failure output.
void TestSchema::everyTableAndViewExists_data() {
    QTest::addColumn<QString>("name");
    // The last two names repeat SL_DaoGou and admin in a different case, so table lookup must
    // ignore case as well.
    for (const char* n : {"admin",
                          "DataSeting",
                          "TblPrintSet",
                          "User_Info",
                          "User_Sex",
                          "Date_Year",
                          "Date_Month",
                          "Date_Day",
                          "TblAddMoney",
                          "User_Cash",
                          "SL_Store",
                          "SL_DaoGou",
                          "SL_ProSort",
                          "SL_Brand",
                          "SL_Danwei",
                          "SL_Zhekou",
                          "SL_Color",
                          "SL_Size",
                          "Pro2",
                          "Pro_Huo",
                          "Pro_Kuan",
                          "Pro_Tiao",
                          "S_Order",
                          "S_Sale",
                          "S_SaleDetail",
                          "S_SaleStock",
                          "TblServiceInfo",
                          "TblAddCardCount",
                          "TblAddCardCountHistory",
                          "TblCardCountSale",
                          "TblCardCountSaleHistory",
                          "TblCardCountReturn",
                          "TblOpeningBalance",
                          "AddMoneyView",
                          "Pro2_View_All",
                          "S_Order_All",
                          "SaleView",
                          "S_SaleDetail_All",
                          "S_Sale_All",
                          "SL_SaleSingleView",
                          "ServiceView",
                          "QueryServiceView",
                          "AddCardCountView",
                          "AddCardCountHistoryView",
                          "TblCardCountSaleView",
                          "CardCountSaleDView",
                          "SL_Daogou",
                          "Admin"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

// Selecting with a false condition reads no rows but still has the database resolve the name; a
// missing table or view makes exec throw DbError, which fails that row.
void TestSchema::everyTableAndViewExists() {
    QFETCH(QString, name);
    // names come from the fixed list above, never from anyone's typing
    shared_->db().exec(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE 1 = 0"));
}

// A fresh database must hold the seeded rows the program starts from, and the version must already
// be the current one.
void TestSchema::startingRows() {
    TestDatabase t;
    Database& db = t.db();
    // Exactly one settings row; zero or two would mean seeding is missing or repeated.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM DataSeting")).toInt(), 1);
    QSqlQuery admin = db.exec(QStringLiteral("SELECT Admin_Name, Admin_Pwd, Admin_Group FROM admin"));
    QVERIFY(admin.next());
    QCOMPARE(admin.value(0).toString(), t.config().defaultOperatorName);
    // The seeded operator's group is stored as the text "99", so the comparison is against a
    // string, not a number.
    QCOMPARE(admin.value(2).toString(), QStringLiteral("99"));
    // The stored value must differ from the configured password and still verify against it, so it
    // holds only a hash.
    QVERIFY2(admin.value(1).toString() != t.config().defaultOperatorPassword, "password stored in the clear");
    QVERIFY(PasswordHash::verify(admin.value(1).toString(), t.config().defaultOperatorPassword));

    QSqlQuery sex = db.exec(QStringLiteral("SELECT SexName FROM User_Sex ORDER BY SexID"));
    QStringList sexes;
    while (sex.next())
        sexes << sex.value(0).toString();
    // Read in SexID order, the first entry is empty, followed by the two named entries.
    QCOMPARE(sexes, QStringList({QString(), QStringLiteral("男"), QStringLiteral("女")}));
    // scalar returns the first row, which here is the lowest MonthID; its name is empty, so the 13
    // rows counted next are that blank plus twelve.
    QCOMPARE(db.scalar(QStringLiteral("SELECT MonthName FROM Date_Month ORDER BY MonthID")).toString(),
             QString());
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Date_Month")).toInt(), 13);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Date_Day")).toInt(), 32);
    QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM Date_Year")).toInt() > 21);
    // Each lookup table needs at least one row whose show flag is '1'; the table-and-condition
    // text doubles as the failure message.
    for (const char* t : {"SL_Store WHERE StoreShow = '1'", "SL_DaoGou WHERE DaoGouShow = '1'",
                          "SL_ProSort WHERE ProSortShow = '1'", "SL_Brand WHERE BrandShow = '1'",
                          "SL_Danwei WHERE DanweiShow = '1'"})
        QVERIFY2(db.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(t)).toInt() >= 1, t);
    // Discount rows are read as Money and printed in shortest form, so 1.0000 compares as "1" and
    // 0.9000 as "0.9".
    QSqlQuery zk = db.exec(QStringLiteral("SELECT ZhekouValue, ZhekouSelected FROM SL_Zhekou"));
    QStringList values;
    int selected = 0;
    while (zk.next()) {
        values << Money::fromVariant(zk.value(0)).toShortest();
        // The comparison yields a bool that adds 1 or 0, so the count checked below is the number
        // of selected rows.
        selected += zk.value(1).toString() == QLatin1String("1");
    }
    QVERIFY(values.contains(QStringLiteral("1")));
    QVERIFY(values.contains(QStringLiteral("0.9")));
    QCOMPARE(selected, 1);
    // Seeding creates the stock table but leaves it empty.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Pro_Huo")).toInt(), 0);
    QCOMPARE(SchemaInstaller(db).version(), SchemaInstaller::kCurrentVersion);
}

// Each row writes a column with one spelling and reads it back with another, with table and key
// names also spelled differently.
void TestSchema::columnNamesIgnoreCase_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("read");
    QTest::newRow("user_ChuZhi") << "UPDATE User_Info SET user_ChuZhi = 5 WHERE User_id = ?"
                                 << "SELECT User_ChuZhi FROM user_info WHERE USER_ID = ?";
    QTest::newRow("DaogouID") << "UPDATE S_Order SET DaogouID = 5 WHERE UserID = ?"
                              << "SELECT DaoGouID FROM s_order WHERE userid = ?";
    QTest::newRow("ProShuliang") << "UPDATE S_Order SET ProShuliang = 5 WHERE UserID = ?"
                                 << "SELECT PROSHULIANG FROM S_Order WHERE UserID = ?";
}

// Creates a member and one order line for it, runs the write with the member's id, then reads back
// 5 through the other spelling.
void TestSchema::columnNamesIgnoreCase() {
    QFETCH(QString, write);
    QFETCH(QString, read);
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('001', 'A')"));
    // The highest User_ID is the row just inserted, since the database is new and holds only it.
    const QVariant id = db.scalar(QStringLiteral("SELECT max(User_ID) FROM User_Info"));
    db.exec(QStringLiteral("INSERT INTO S_Order (UserID, ProName) VALUES (?, 'tea')"), {id});
    db.exec(write, {id});
    QSqlQuery q = db.exec(read, {id});
    QVERIFY(q.next());
    // Compared as Money, so 5, 5.0 and "5.0000" from the driver all count as equal.
    QCOMPARE(Money::fromVariant(q.value(0)), Money::fromYuan(5));
    // a result column reached by name in another case
    QSqlQuery r =
        db.exec(QStringLiteral("SELECT User_ID, User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id});
    QVERIFY(r.next());
    // The record field is looked up in lower case while the query spelled it User_ID, so name
    // lookup on a result must ignore case too.
    QCOMPARE(r.value(QStringLiteral("user_id")).toString(), id.toString());
}

// Rows inserted with only a few columns must get zero amounts and a current timestamp instead of
// NULL.
void TestSchema::omittedColumnsTakeDefaults() {
    TestDatabase t;
    Database& db = t.db();
    // A two-second margin on each side allows for a stored date kept to whole seconds and for
    // clock rounding.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('100', '张三')"));
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT User_Num, User_MoneyAll, User_ChuZhi, User_CardCountMoney, User_InputDate FROM User_Info"));
    QVERIFY(q.next());
    // toInt turns NULL into 0 as well, so the isNull check on the next line is what proves a real
    // default.
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(!q.value(0).isNull());
    QCOMPARE(Money::fromVariant(q.value(1)), Money());
    QVERIFY(!q.value(2).isNull());
    QCOMPARE(Money::fromVariant(q.value(2)), Money());
    QVERIFY(!q.value(3).isNull());
    // DateText::parse must read whatever text or date the driver returns; the raw value is the
    // failure message if it cannot.
    const QDateTime input = DateText::parse(q.value(4));
    QVERIFY2(input.isValid(), qPrintable(q.value(4).toString()));
    QVERIFY(input >= before && input <= QDateTime::currentDateTime().addSecs(2));

    // Only CashDate's default is checked for User_Cash, whatever the rest of the row holds.
    db.exec(QStringLiteral("INSERT INTO User_Cash (UserID) VALUES (1)"));
    QVERIFY(DateText::parse(db.scalar(QStringLiteral("SELECT CashDate FROM User_Cash"))).isValid());
    db.exec(QStringLiteral("INSERT INTO S_Sale (UserID) VALUES (1)"));
    QSqlQuery s = db.exec(QStringLiteral("SELECT SaleInputDate, FCashAll, FCardAll, PriceAll FROM S_Sale"));
    QVERIFY(s.next());
    QVERIFY(DateText::parse(s.value(0)).isValid());
    QCOMPARE(Money::fromVariant(s.value(1)), Money());
    QVERIFY(!s.value(2).isNull());
    QVERIFY(!s.value(3).isNull());
}

// Keys come from the database: increasing, above zero, and not reused after the highest one is
// deleted.
void TestSchema::keysAreAssignedByTheDatabase() {
    TestDatabase t;
    Database& db = t.db();
    // Three sales with PriceAll 0, 1 and 2; SaleID is never given.
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("INSERT INTO S_Sale (UserID, PriceAll) VALUES (7, ?)"), {i});
    QSqlQuery q = db.exec(QStringLiteral("SELECT SaleID FROM S_Sale ORDER BY SaleID"));
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    QCOMPARE(ids.size(), 3);
    // Strictly increasing keys from the first positive one, such as 1, 2, 3.
    QVERIFY(ids[0] > 0 && ids[0] < ids[1] && ids[1] < ids[2]);
    // a deleted key is not handed out again
    db.exec(QStringLiteral("DELETE FROM S_Sale WHERE SaleID = ?"), {ids[2]});
    db.exec(QStringLiteral("INSERT INTO S_Sale (UserID) VALUES (7)"));
    QVERIFY(db.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toInt() > ids[2]);
}

// Each row names a view and a column that identifies its rows, which must survive the member's
// deletion.
void TestSchema::viewsKeepRowsWhoseMemberIsGone_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("keyColumn");
    QTest::newRow("SaleView") << "SaleView"
                              << "SaleDetailID";
    QTest::newRow("S_SaleDetail_All") << "S_SaleDetail_All"
                                      << "SaleDetailID";
    QTest::newRow("S_Sale_All") << "S_Sale_All"
                                << "SaleID";
    QTest::newRow("SL_SaleSingleView") << "SL_SaleSingleView"
                                       << "SaleID";
    QTest::newRow("AddMoneyView") << "AddMoneyView"
                                  << "FBillNo";
    QTest::newRow("AddCardCountHistoryView") << "AddCardCountHistoryView"
                                             << "FID";
    QTest::newRow("CardCountSaleDView") << "CardCountSaleDView"
                                        << "FID";
}

// Writes one sale, a sale line, a top-up and two count-card history rows for a single member, so
// every view in the table has a row to show.
void TestSchema::viewsKeepRowsWhoseMemberIsGone() {
    QFETCH(QString, view);
    QFETCH(QString, keyColumn);
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('9', '李四')"));
    // The highest User_ID is the member just added, because the database is new.
    const QVariant member = db.scalar(QStringLiteral("SELECT max(User_ID) FROM User_Info"));
    db.exec(QStringLiteral(
                "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, SaleDate) VALUES (?, 1, 1, 10, ?)"),
            {member, DateText::now()});
    const QVariant sale = db.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale"));
    db.exec(QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, ProName, ProSalePrice, ProShuliang) "
                           "VALUES (?, ?, '绿茶', 10, 1)"),
            {sale, member});
    db.exec(QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FDate) VALUES "
                           "('C1', ?, 1, 50, ?)"),
            {member, DateText::now()});
    db.exec(
        QStringLiteral("INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount) VALUES (?, 1, 3)"),
        {member});
    db.exec(QStringLiteral("INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount) "
                           "VALUES ('J1', ?, 1, 1)"),
            {member});

    // View and column come from the fixed rows above, never from typed input.
    const QString sql = QStringLiteral("SELECT ") + keyColumn + QStringLiteral(", User_Name FROM ") + view;
    QSqlQuery before = db.exec(sql);
    QVERIFY(before.next());
    // Before the deletion the view joins in the member's name.
    QCOMPARE(before.value(1).toString(), QStringLiteral("李四"));

    // After the member goes the row must stay, with its name empty or NULL, which is how a join
    // that keeps unmatched rows reports them.
    db.exec(QStringLiteral("DELETE FROM User_Info WHERE User_ID = ?"), {member});
    QSqlQuery after = db.exec(sql);
    QVERIFY2(after.next(), "the row disappeared with its member");
    // Both NULL and an empty string are accepted, since either shows that no member matched.
    QVERIFY(after.value(1).isNull() || after.value(1).toString().isEmpty());
}

// Money written through SQL must add and read back without binary rounding.
void TestSchema::moneyStaysExactThroughSql() {
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card) VALUES ('m')"));
    // Money::parse returns something that must be dereferenced; "0.1" is expected to parse, so it
    // is not checked here.
    const Money dime = *Money::parse(QStringLiteral("0.1"));
    // Three additions of 0.1 done inside SQL; with binary floating point the sum would not compare
    // equal to 0.3.
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = User_ChuZhi + ? WHERE User_Card = 'm'"),
                {dime.toVariant()});
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info"))),
             *Money::parse(QStringLiteral("0.3")));
    // Eight whole digits and four decimals must round-trip to the same shortest text, with no
    // digit dropped or rounded.
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = ? WHERE User_Card = 'm'"),
            {Money::parse(QStringLiteral("12345678.1234"))->toVariant()});
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info"))).toShortest(),
             QStringLiteral("12345678.1234"));
}

// Text that could break a statement built by pasting strings must be stored and found unchanged
// when bound as a parameter.
void TestSchema::hostileTextIsStoredAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("closing quote and statement") << "x'); DELETE FROM User_Info; --";
    QTest::newRow("double quotes") << "say \"hi\"";
    // The lookup uses = rather than LIKE, so % and _ must match only themselves.
    QTest::newRow("wildcards") << "100%_off";
    QTest::newRow("backslash") << "C:\\temp\\";
    QTest::newRow("emoji") << "茶🍵";
    QTest::newRow("very long") << QString(5000, QLatin1Char('y'));
    // Placeholder-like characters inside a bound value must not be taken as placeholders.
    QTest::newRow("placeholder look-alike") << "? :name $1";
}

// A second row named keep sits beside the hostile one, so any statement carried out of the text
// would change the count.
void TestSchema::hostileTextIsStoredAsTyped() {
    QFETCH(QString, text);
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES ('k1', 'keep')"));
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES (?, ?)"),
            {QStringLiteral("k2"), text});
    // Finding the row by equal text and reading the same text back shows it was stored exactly as
    // given.
    QCOMPARE(
        db.scalar(QStringLiteral("SELECT User_Name FROM User_Info WHERE User_Name = ?"), {text}).toString(),
        text);
    // Two rows means the statement-like text deleted nothing.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt(), 2);
}

// A Transaction left without commit must undo every write made inside it and free the connection
// for the next one.
void TestSchema::failedActionLeavesNothingWritten() {
    TestDatabase t;
    Database& db = t.db();
    // The third statement names a missing table, so exec throws DbError and tx is destroyed during
    // unwinding, never reaching commit.
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO S_Sale (UserID, PriceAll) VALUES (1, 10)"));
        db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = User_ChuZhi - 10"));
        db.exec(QStringLiteral("INSERT INTO NoSuchTable (x) VALUES (1)"));
        tx.commit();
        // Reached only if the bad statement did not throw.
        QFAIL("the failing statement did not throw");
    } catch (const DbError&) {
    }
    // The first insert is gone too, so the rollback covered the whole transaction and not just the
    // failing statement.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt(), 0);
    QVERIFY(!db.inTransaction());
    // and the connection is usable for the next action
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO S_Sale (UserID, PriceAll) VALUES (1, 10)"));
    tx.commit();
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt(), 1);
}

// Reopening a database that already exists must keep its data and must not seed it again.
void TestSchema::existingDatabaseIsOpenedAsItIs() {
    TestDatabase t;
    t.db().exec(QStringLiteral("UPDATE DataSeting SET Biaoti = 'kept'"));
    t.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card) VALUES ('x')"));
    // Closing before opening a second Database on the same config makes the reopen go through the
    // install check again.
    t.db().close();
    Database again(t.config());
    again.open();
    QCOMPARE(again.scalar(QStringLiteral("SELECT Biaoti FROM DataSeting")).toString(),
             QStringLiteral("kept"));
    // Still one admin row, so opening did not add the seeded operator again.
    QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM admin")).toInt(), 1);
    QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt(), 1);
}

// Sets the version back to 1 and drops a table that later versions add; reopening must migrate
// forward and keep the member rows.
void TestSchema::firstVersionIsMigrated() {
    TestDatabase t;
    t.db().execFixed(QStringLiteral("DROP TABLE BillCounter"));
    t.db().exec(QStringLiteral("UPDATE SchemaVersion SET Version = 1"));
    t.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card) VALUES ('kept')"));
    t.db().close();
    Database again(t.config());
    again.open();
    QCOMPARE(SchemaInstaller(again).version(), SchemaInstaller::kCurrentVersion);
    // The table exists again and is empty after migration.
    QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM BillCounter")).toInt(), 0);
    QCOMPARE(again.scalar(QStringLiteral("SELECT User_Card FROM User_Info")).toString(),
             QStringLiteral("kept"));
}

// Rolls back to version 3 without the till-shift tables; the migration must recreate them and keep
// members.
void TestSchema::shiftTablesAreMigrated() {
    TestDatabase t;
    t.db().execFixed(QStringLiteral("DROP TABLE TillShiftEntry"));
    t.db().execFixed(QStringLiteral("DROP TABLE TillShift"));
    t.db().exec(QStringLiteral("UPDATE SchemaVersion SET Version = 3"));
    t.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card) VALUES ('kept')"));
    t.db().close();
    Database again(t.config());
    again.open();
    QCOMPARE(SchemaInstaller(again).version(), SchemaInstaller::kCurrentVersion);
    QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM TillShift")).toInt(), 0);
    QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM TillShiftEntry")).toInt(), 0);
    QCOMPARE(again.scalar(QStringLiteral("SELECT User_Card FROM User_Info")).toString(), QStringLiteral("kept"));
    // the migration replayed on its own tables changes nothing
    again.exec(QStringLiteral("UPDATE SchemaVersion SET Version = 3"));
    again.close();
    Database third(t.config());
    third.open();
    QCOMPARE(SchemaInstaller(third).version(), SchemaInstaller::kCurrentVersion);
    // one open shift per operator on a till
    third.exec(QStringLiteral("INSERT INTO TillShift (FTill, FAdminID, FOpenDate) VALUES ('a', 1, '2026-01-01')"));
    // The second insert differs from the first only in FOpenDate, so the DbError comes from a rule
    // over till and operator rather than the date.
    QVERIFY_THROWS_EXCEPTION(DbError, third.exec(QStringLiteral("INSERT INTO TillShift (FTill, FAdminID, "
                                                                "FOpenDate) VALUES ('a', 1, '2026-01-02')")));
}

// Rolls back to version 7 without the opening-balance table; migration recreates it, and a replay
// must keep its rows.
void TestSchema::openingBalancesAreMigrated() {
    TestDatabase t;
    t.db().execFixed(QStringLiteral("DROP TABLE TblOpeningBalance"));
    t.db().exec(QStringLiteral("UPDATE SchemaVersion SET Version = 7"));
    t.db().close();
    Database again(t.config());
    again.open();
    QCOMPARE(SchemaInstaller(again).version(), SchemaInstaller::kCurrentVersion);
    QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM TblOpeningBalance")).toInt(), 0);
    // The amount is inserted as the text '120.5', and the row must still read back as that exact
    // money value.
    again.exec(QStringLiteral("INSERT INTO TblOpeningBalance (UserID, FAmount, FDate, FSource) "
                              "VALUES (1, '120.5', '2026-03-05 14:07:09', 'a.csv')"));
    // replayed over its own table: the rows stay
    again.exec(QStringLiteral("UPDATE SchemaVersion SET Version = 7"));
    again.close();
    Database third(t.config());
    third.open();
    QCOMPARE(SchemaInstaller(third).version(), SchemaInstaller::kCurrentVersion);
    // fromRaw(1205000) equals 120.5, so raw money counts ten-thousandths, matching the four
    // decimals kept elsewhere in this file.
    QCOMPARE(Money::fromVariant(third.scalar(QStringLiteral("SELECT FAmount FROM TblOpeningBalance"))),
             Money::fromRaw(1205000));
    // FStoreID was omitted in the insert and reads back as 0.
    QCOMPARE(third.scalar(QStringLiteral("SELECT FStoreID FROM TblOpeningBalance")).toInt(), 0);
}

// Each row gives the version to fall back to, the indexes migrating from it must create, and older
// index definitions to restore and expect removed.
void TestSchema::historiesGainDateIndexes_data() {
    QTest::addColumn<int>("fromVersion");
    QTest::addColumn<QStringList>("indexes");
    QTest::addColumn<QStringList>("replaced"); // the older indexes the new ones stand in for: name ON table (columns)
    QTest::newRow("dates of the count-card histories")
        << 2 << QStringList{"IX_TblAddCardCountHistory_FDate", "IX_TblCardCountSaleHistory_FDate"}
        << QStringList{};
    QTest::newRow("a member's lines to return") << 6 << QStringList{"IX_S_SaleDetail_UserReturn"} << QStringList{};
    QTest::newRow("a member's card of one item")
        << 8
        << QStringList{"IX_TblAddCardCount_UserService", "IX_TblAddCardCountHistory_UserService",
                       "IX_TblCardCountSaleHistory_UserService"}
        << QStringList{};
    QTest::newRow("a member's opening balances, by member and date")
        << 7 << QStringList{"IX_TblOpeningBalance_UserID", "IX_TblOpeningBalance_FDate"} << QStringList{};
    // The only row with older indexes: from version 9 the three listed ones must replace them, so
    // the old names must be gone afterwards.
    QTest::newRow("newest first by date and id; a shift's figures from the index")
        << 9 << QStringList{"IX_TblAddMoney_DateID", "IX_S_Sale_DateID", "IX_TillShiftEntry_Figures"}
        << QStringList{"IX_TblAddMoney_FDate ON TblAddMoney (FDate)", "IX_S_Sale_SaleDate ON S_Sale (SaleDate)",
                       "IX_TillShiftEntry_Shift ON TillShiftEntry (ShiftID, FKind)"};
}

// A receipt row written before the rollback to version 3 must survive replay, while the dropped
// drawer table comes back empty.
void TestSchema::drawerLogAndSaleReceiptsAreMigrated() {
    TestDatabase t;
    // The receipt row goes in before the version is set back, so the replay below runs over a
    // table that already has data.
    t.db().exec(QStringLiteral("INSERT INTO S_SaleReceipt (SaleID, FCardNo, FCash) VALUES (7, 'A1', 10)"));
    t.db().execFixed(QStringLiteral("DROP TABLE TblDrawerOpen"));
    t.db().exec(QStringLiteral("UPDATE SchemaVersion SET Version = 3"));
    t.db().close();
    Database again(t.config());
    again.open();
    QCOMPARE(SchemaInstaller(again).version(), SchemaInstaller::kCurrentVersion);
    QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM TblDrawerOpen")).toInt(), 0);
    // replayed over a table that is there already: kept as it was
    QCOMPARE(again.scalar(QStringLiteral("SELECT FCardNo FROM S_SaleReceipt WHERE SaleID = 7")).toString(),
             QStringLiteral("A1"));
}

// Drops the expected indexes, restores the older ones, sets the version back, then reopens and
// checks both sets.
void TestSchema::historiesGainDateIndexes() {
    QFETCH(int, fromVersion);
    QFETCH(QStringList, indexes);
    QFETCH(QStringList, replaced);
    TestDatabase t;
    for (const QString& index : indexes)
        t.db().execFixed(QStringLiteral("DROP INDEX ") + index);
    // the database as the version before left it
    for (const QString& index : replaced)
        t.db().execFixed(QStringLiteral("CREATE INDEX ") + index);
    // The version is bound as a parameter, unlike the index statements, which are built from the
    // fixed row data.
    t.db().exec(QStringLiteral("UPDATE SchemaVersion SET Version = ?"), {fromVersion});
    t.db().close();
    Database again(t.config());
    again.open();
    QCOMPARE(SchemaInstaller(again).version(), SchemaInstaller::kCurrentVersion);
    // The server lists indexes in pg_indexes for the current schema; the file database lists them
    // in sqlite_master, compared here in lower case.
    const QString present =
        again.isServer()
            ? QStringLiteral(
                  "SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?")
            : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = ?");
    for (const QString& index : indexes)
        QVERIFY2(again.scalar(present, {index.toLower()}).toInt() == 1, qPrintable(index));
    for (const QString& index : replaced)
        QVERIFY2(again.scalar(present, {index.section(u' ', 0, 0).toLower()}).toInt() == 0, qPrintable(index));
}

// A failing statement must throw DbError carrying the database's message and the statement's own
// text.
void TestSchema::errorsCarryTheDatabaseText() {
    TestDatabase t;
    try {
        t.db().exec(QStringLiteral("SELECT NoSuchColumn FROM User_Info"));
        QFAIL("no error");
    } catch (const DbError& e) {
        // The database's message must name the bad column, in whatever case it reports it.
        QVERIFY2(e.text().contains(QLatin1String("nosuchcolumn"), Qt::CaseInsensitive), qPrintable(e.text()));
        // sql() keeps the statement as written, so the mixed-case name is matched exactly.
        QVERIFY(e.sql().contains(QLatin1String("NoSuchColumn")));
    }
}

VTR_TEST_MAIN(TestSchema)
#include "tst_schema.moc"

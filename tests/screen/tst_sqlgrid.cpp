#include "TestMain.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

class TestSqlGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheSameTextsOnBothEngines();
    void failedStatementKeepsTheRows();
};

void TestSqlGrid::showsTheSameTextsOnBothEngines() {
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_ChuZhi, User_Num, User_Date) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("007"), QStringLiteral("王’五"), QStringLiteral("12.50"), 3,
             QStringLiteral("2999-01-01 00:00:00")});
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4)"),
            {QStringLiteral("0.1")});
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4)"),
            {QStringLiteral("0.2")});
    SqlGridModel grid(db);
    QAbstractItemModelTester tester(&grid);
    grid.load(QStringLiteral("SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
                             "User_ChuZhi AS \"储值金额\", User_Num AS \"积分\", User_Date AS \"有效期\" "
                             "FROM User_Info WHERE User_Card = ?"),
              {QStringLiteral("007")});
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.headerData(1, Qt::Horizontal).toString(), QStringLiteral("卡号"));
    QCOMPARE(grid.text(0, QStringLiteral("卡号")), QStringLiteral("007"));
    QCOMPARE(grid.text(0, QStringLiteral("姓名")), QStringLiteral("王’五"));
    QCOMPARE(grid.text(0, QStringLiteral("储值金额")), QStringLiteral("12.8"));
    QCOMPARE(grid.text(0, QStringLiteral("积分")), QStringLiteral("3"));
    QCOMPARE(grid.text(0, QStringLiteral("有效期")), QStringLiteral("2999-01-01 00:00:00"));
    QVERIFY(grid.isNumericColumn(grid.column(QStringLiteral("储值金额"))));
    QVERIFY(grid.isNumericColumn(grid.column(QStringLiteral("序号"))));
    QVERIFY(!grid.isNumericColumn(grid.column(QStringLiteral("卡号"))));
    QCOMPARE(grid.text(5, QStringLiteral("卡号")), QString());
}

void TestSqlGrid::failedStatementKeepsTheRows() {
    TestDatabase t;
    Database& db = t.db();
    SqlGridModel grid(db);
    grid.load(QStringLiteral("SELECT SexName AS \"性别\" FROM User_Sex ORDER BY SexID"));
    const int rows = grid.rowCount();
    QVERIFY(rows >= 3);
    QVERIFY_THROWS_EXCEPTION(DbError, grid.load(QStringLiteral("SELECT nothing FROM nowhere")));
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.text(2, QStringLiteral("性别")), QStringLiteral("女"));
    grid.reload();
    QCOMPARE(grid.rowCount(), rows);
}

VTR_TEST_MAIN(TestSqlGrid)
#include "tst_sqlgrid.moc"

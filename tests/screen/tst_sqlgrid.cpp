/*
 * Runs SqlGridModel over a TestDatabase that uses either a file engine or a server engine whose
 * cursors show in pg_cursors. Values must read back as the same texts on both engines. A statement
 * that fails throws DbError and leaves the earlier rows in place. Rows arrive in batches of 64:
 * the first batch is read without a cursor, and later batches go through one server cursor, which
 * reload, clear, clearRows and destroying the grid each close.
 */
#include "TestMain.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/SqlGridModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

class TestSqlGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheSameTextsOnBothEngines();
    void failedStatementKeepsTheRows();
    void readsRowsInBatches();
};

void TestSqlGrid::showsTheSameTextsOnBothEngines() {
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_ChuZhi, User_Num, User_Date) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("007"), QStringLiteral("王’五"), QStringLiteral("12.50"), 3,
             QStringLiteral("2999-01-01 00:00:00")});
    // Rounding to four places after each addition gives 12.50 + 0.1 = 12.6, then 12.6 + 0.2 =
    // 12.8, so both engines must show "12.8" rather than a longer binary fraction or "12.80".
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4)"),
            {QStringLiteral("0.1")});
    db.exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = round(User_ChuZhi + ?, 4)"),
            {QStringLiteral("0.2")});
    SqlGridModel grid(db);
    // The tester checks the model's signals and index rules for the rest of the grid's life,
    // including during load.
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
    // A row past the end gives an empty string rather than failing.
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
    // The reload below gives the same count, which shows the failed load also kept the earlier
    // statement to run again.
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.text(2, QStringLiteral("性别")), QStringLiteral("女"));
    grid.reload();
    QCOMPARE(grid.rowCount(), rows);
}

void TestSqlGrid::readsRowsInBatches() {
    TestDatabase t;
    Database& db = t.db();
    {
        Transaction tx(db);
        // Six hundred inserts share one transaction and one commit.
        for (int i = 0; i < 600; ++i)
            db.exec(QStringLiteral("INSERT INTO SL_Color (ColorName) VALUES (?)"), {QStringLiteral("批%1").arg(i)});
        tx.commit();
    }
    const auto cursors = [&] {
        // On the file engine no server cursor can exist, so the count is 0 there.
        return t.isServer() ? db.scalar(QStringLiteral("SELECT count(*) FROM pg_cursors")).toInt() : 0;
    };
    {
        SqlGridModel grid(db);
        grid.load(QStringLiteral("SELECT ColorName AS \"颜色\" FROM SL_Color WHERE ColorName LIKE ? ORDER BY ColorID"),
                  {QStringLiteral("批%")});
        QCOMPARE(grid.rowCount(), 64);
        QVERIFY(grid.canFetchMore());
        QCOMPARE(cursors(), 0); // the first batch needs none
        // On the server, row 599 is deleted before the second batch, so the rows read run from 0
        // to 598.
        const int last = t.isServer() ? 598 : 599;
        if (t.isServer()) {
            // the till goes on before the list is scrolled: the rows read with the rest are today's,
            // the rows shown read again with them
            db.exec(QStringLiteral("UPDATE SL_Color SET ColorName = ? WHERE ColorName = ?"),
                    {QStringLiteral("批首"), QStringLiteral("批0")});
            db.exec(QStringLiteral("DELETE FROM SL_Color WHERE ColorName = ?"), {QStringLiteral("批599")});
            // The first fetchMore opens the cursor and reads the first batch again along with the
            // next one: 128 rows, with row 0 now renamed.
            grid.fetchMore();
            QCOMPARE(cursors(), 1);
            QCOMPARE(grid.rowCount(), 128);
            QCOMPARE(grid.text(0, QStringLiteral("颜色")), QStringLiteral("批首"));
            // from then on the rows stay those of the cursor
            Transaction deleted(db);
            db.exec(QStringLiteral("DELETE FROM SL_Color WHERE ColorName = ?"), {QStringLiteral("批598")});
            deleted.commit();
            Transaction givenUp(db);
            db.exec(QStringLiteral("UPDATE SL_Color SET ColorName = ? WHERE ColorName = ?"),
                    {QStringLiteral("改"), QStringLiteral("批300")});
            grid.fetchMore(); // inside a transaction, which stays sound
            // A plain statement still runs after a fetch made inside the open transaction.
            db.exec(QStringLiteral("SELECT 1"));
        }
        grid.fetchAll();
        QCOMPARE(grid.rowCount(), last + 1);
        QVERIFY(!grid.canFetchMore());
        // The rows checked sit on both sides of each 64-row boundary (63 and 64, 127 and 128),
        // plus the last.
        for (int row : {1, 63, 64, 100, 127, 128, 300, last})
            QCOMPARE(grid.text(row, QStringLiteral("颜色")), QStringLiteral("批%1").arg(row));
        QCOMPARE(grid.text(0, QStringLiteral("颜色")), t.isServer() ? QStringLiteral("批首") : QStringLiteral("批0"));
        grid.reload();
        QCOMPARE(grid.rowCount(), 64);
        QCOMPARE(cursors(), 0); // the first one closed
        // After the reload, a further batch opens a new cursor again on the server.
        grid.fetchMore();
        QCOMPARE(cursors(), t.isServer() ? 1 : 0);
        grid.clear();
        QCOMPARE(grid.columnCount(), 0);
        QCOMPARE(cursors(), 0);
        // Even after clear, reload runs the last statement again, and its first batch needs no
        // cursor.
        grid.reload();
        if (t.isServer()) {
            // most rows gone before the list is scrolled: the rows shown that are gone go too
            db.exec(QStringLiteral("DELETE FROM SL_Color WHERE ColorID NOT IN (SELECT ColorID FROM SL_Color "
                                   "WHERE ColorName LIKE ? ORDER BY ColorID LIMIT 100)"),
                    {QStringLiteral("批%")});
            grid.fetchMore();
            QCOMPARE(grid.rowCount(), 100);
            QVERIFY(!grid.canFetchMore());
            QCOMPARE(grid.text(99, QStringLiteral("颜色")), QStringLiteral("批99"));
            QCOMPARE(cursors(), 1);
        }
        grid.clearRows(); // a list emptied without a statement: its columns stay, its cursor goes
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.columnCount(), 1);
        QVERIFY(!grid.canFetchMore());
        QCOMPARE(cursors(), 0);
        // After clearRows there is no statement left for reload to run, so it reads nothing.
        grid.reload();
        QCOMPARE(grid.rowCount(), 0);
    }
    QCOMPARE(cursors(), 0); // closed with the grid
}

VTR_TEST_MAIN(TestSqlGrid)
#include "tst_sqlgrid.moc"

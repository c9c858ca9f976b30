/*
 * Each data row clears DataSeting, and for a failing row it adds a trigger that aborts any update
 * of that table. It then runs one basic or receipt save and checks that no transaction is left
 * open. The table must then hold the saved value, or no row at all. The trigger is written in
 * PL/pgSQL on a server database, and with RAISE(ABORT) in SQLite otherwise.
 */
#include "TestDatabase.h"
#include "TestMain.h"
#include "shop/SettingsStore.h"

#include <QTest>

// Saving the settings into a table that has lost its row makes the row first; a save that fails
// takes back that row as well.
class TestSettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveIntoAnEmptyTable_data();
    void saveIntoAnEmptyTable();
};

void TestSettingsStore::saveIntoAnEmptyTable_data() {
    QTest::addColumn<bool>("receipt"); // the receipt settings, else the basic ones
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("column"); // a column the save writes
    QTest::addColumn<QString>("stored"); // its value after the save; empty: no row
    QTest::newRow("basic") << false << false << "JifenSeting"
                           << "7";
    QTest::newRow("receipt") << true << false << "Biaoti"
                             << "茶楼";
    QTest::newRow("basic fails") << false << true << "JifenSeting"
                                 << "";
    QTest::newRow("receipt fails") << true << true << "Biaoti"
                                   << "";
}

void TestSettingsStore::saveIntoAnEmptyTable() {
    QFETCH(bool, receipt);
    QFETCH(bool, fails);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    TestDatabase t;
    Database& db = t.db();
    // Empties the table so each save has to create the row itself.
    db.exec(QStringLiteral("DELETE FROM DataSeting"));
    // The trigger refuses only UPDATE, so the row the save inserts goes in, and the test sees
    // whether the failed update takes that row back.
    if (fails && t.isServer()) {
        db.execFixed(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN RAISE EXCEPTION 'settings locked'; END $$"));
        db.execFixed(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON DataSeting "
                                    "FOR EACH ROW EXECUTE FUNCTION refuse_update()"));
    } else if (fails) {
        db.execFixed(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON DataSeting "
                                    "BEGIN SELECT RAISE(ABORT, 'settings locked'); END"));
    }

    SettingsStore store(db);
    const auto save = [&] {
        if (receipt) {
            SettingsStore::Receipt r;
            r.biaoti = QStringLiteral("茶楼");
            store.saveReceipt(r);
        } else {
            SettingsStore::Basic b;
            b.jifenSeting = 7;
            b.salesMode = QStringLiteral("1");
            store.saveBasic(b);
        }
    };
    if (fails)
        QVERIFY_THROWS_EXCEPTION(DbError, save());
    else
        save();

    // Whether the save succeeded or threw, no transaction may be left open.
    QVERIFY(!db.inTransaction());
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM DataSeting")).toInt(), stored.isEmpty() ? 0 : 1);
    if (!stored.isEmpty())
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM DataSeting").arg(column)).toString(), stored);
}

VTR_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

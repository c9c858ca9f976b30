/*
 * Checks that the brand, unit and sort name look-ups return the id of the row whose name matches
 * exactly. They must return 0 for an empty, unknown, space-padded or quote-laden name, and a
 * master list must refuse a second row with a name it already has. Each data row gets a fresh test
 * database and seeds the lists. It then asks TMyFunctionForm for the id, compares it with the id
 * read by plain SQL, and asks NameIds::ids for the same name alongside a store name that was never
 * added.
 */
#include "TestMain.h"
#include "shop/NameIds.h"
#include "shop/TMyFunctionForm.h"

#include <QTest>

class TestLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameToId_data();
    void nameToId();
    void duplicateNamesAreRefused();
};

void TestLookups::nameToId_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName"); // the row whose id must come back; empty: 0
    QTest::newRow("brand found") << "brand"
                                 << "龙井"
                                 << "龙井";
    QTest::newRow("unit found") << "unit"
                                << "壶"
                                << "壶";
    QTest::newRow("sort found") << "sort"
                                << "绿茶"
                                << "绿茶";
    QTest::newRow("empty name gives 0") << "brand"
                                        << ""
                                        << "";
    QTest::newRow("unknown gives 0") << "sort"
                                     << "红茶"
                                     << "";
    QTest::newRow("leading space does not match") << "brand"
                                                  << " 龙井"
                                                  << "";
    // The apostrophe here is a typographic one, seeded through a bound parameter, and the name
    // must be found like any other.
    QTest::newRow("apostrophe name") << "unit"
                                     << "o’z"
                                     << "o’z";
    // The quotes are matched as part of the text, so the whole string finds no brand and gives 0.
    QTest::newRow("quote is no escape") << "brand"
                                        << "x' OR '1'='1"
                                        << "";
}

// master-list names are unique, so a look-up never has two rows to choose from
void TestLookups::duplicateNamesAreRefused() {
    TestDatabase t;
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO SL_Brand (BrandName) VALUES ('龙井')"));
    // The second insert of the same brand name must fail with DbError, and the count below shows
    // the first row is still the only one.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             db.exec(QStringLiteral("INSERT INTO SL_Brand (BrandName) VALUES ('龙井')")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM SL_Brand WHERE BrandName = '龙井'")).toInt(), 1);
}

void TestLookups::nameToId() {
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(QString, expectedName);
    TestDatabase t;
    Database& db = t.db();
    // Both names go into brands and units as bound parameters, so the apostrophe needs no SQL
    // quoting, and 壶 lands after two unit rows rather than first.
    for (const char* n : {"龙井", "o’z"}) {
        db.exec(QStringLiteral("INSERT INTO SL_Brand (BrandName) VALUES (?)"), {QString::fromUtf8(n)});
        db.exec(QStringLiteral("INSERT INTO SL_Danwei (DanweiName) VALUES (?)"), {QString::fromUtf8(n)});
    }
    db.exec(QStringLiteral("INSERT INTO SL_Danwei (DanweiName) VALUES ('壶')"));
    db.exec(QStringLiteral("INSERT INTO SL_ProSort (ProSortName) VALUES ('绿茶')"));
    TMyFunctionForm f(db);
    int id = 0;
    // Stays 0 for the rows whose expected name is empty, which is what a miss must return.
    int expected = 0;
    if (table == QLatin1String("brand")) {
        id = f.BrandIdByName(name);
        if (!expectedName.isEmpty())
            expected = db.scalar(QStringLiteral("SELECT min(BrandID) FROM SL_Brand WHERE BrandName = ?"),
                                 {expectedName})
                           .toInt();
    } else if (table == QLatin1String("unit")) {
        id = f.UnitIdByName(name);
        if (!expectedName.isEmpty())
            expected = db.scalar(QStringLiteral("SELECT min(DanweiID) FROM SL_Danwei WHERE DanweiName = ?"),
                                 {expectedName})
                           .toInt();
    } else {
        id = f.SortIdByName(name);
        if (!expectedName.isEmpty())
            expected =
                db.scalar(QStringLiteral("SELECT min(ProSortID) FROM SL_ProSort WHERE ProSortName = ?"),
                          {expectedName})
                    .toInt();
    }
    // Guards against a seed row that went missing: a failed look-up and a missing expected row
    // would both give 0 and pass.
    QVERIFY(expectedName.isEmpty() || expected > 0);
    QCOMPARE(id, expected);
    // read in one statement with another list's name: the same id
    const NameIds::List list = table == QLatin1String("brand")  ? NameIds::List::Brand
                               : table == QLatin1String("unit") ? NameIds::List::Unit
                                                                : NameIds::List::Category;
    // The store name was never added, so its slot is 0, and the second slot must carry the same id
    // as the single look-up, in the order the pairs were given.
    QCOMPARE(NameIds::ids(db, {{NameIds::List::Store, QStringLiteral("没有")}, {list, name}}),
             (QList<qint64>{0, expected}));
}

VTR_TEST_MAIN(TestLookups)
#include "tst_lookups.moc"

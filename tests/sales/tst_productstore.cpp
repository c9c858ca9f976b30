/*
 * Checks that ProductStore::modify writes only when it reports Saved. Each data row chooses the
 * code given to the edited product and whether its row is deleted first. The test then counts the
 * rows bearing the new name and all rows of Pro2, and confirms that no transaction is left open.
 */
#include "TestMain.h"
#include "db/Database.h"
#include "sales/ProductStore.h"

#include <QTest>

// A modification that the catalogue refuses writes nothing: neither the product modified nor any
// other changes.
class TestProductStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedModificationWritesNothing_data();
    void refusedModificationWritesNothing();
};

void TestProductStore::refusedModificationWritesNothing_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("removedMeanwhile");
    // The expected Saved value is kept as an int, and every compare casts to int, so the enum
    // needs no metatype registration.
    QTest::addColumn<int>("saved");
    QTest::newRow("its own code") << "1201" << false << int(ProductStore::Saved::Saved);
    QTest::newRow("another product's code") << "5120" << false << int(ProductStore::Saved::CardTaken);
    QTest::newRow("removed since it was opened") << "1201" << true << int(ProductStore::Saved::Missing);
}

void TestProductStore::refusedModificationWritesNothing() {
    QFETCH(QString, card);
    QFETCH(bool, removedMeanwhile);
    QFETCH(int, saved);
    TestDatabase t;
    Database& db = t.db();
    const auto add = [&db](const char* code) {
        db.exec(QStringLiteral(
                    "INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show) VALUES (?, ?, 10, '1')"),
                {QLatin1String(code), QStringLiteral("茶")});
        return db.scalar(QStringLiteral("SELECT max(Pro2ID) FROM Pro2")).toLongLong();
    };
    const qint64 id = add("1201");
    const qint64 other = add("5120");
    if (removedMeanwhile)
        db.exec(QStringLiteral("DELETE FROM Pro2 WHERE Pro2ID = ?"), {id});

    const ProductStore store(db);
    // The edit starts from the other product's fields. In the row "another product's code", the
    // card 5120 collides with that product, and modify must answer CardTaken.
    ProductStore::Product p = *store.byId(other);
    p.card = card;
    p.name = QStringLiteral("改");
    QCOMPARE(int(store.modify(id, p)), saved);

    const qint64 renamed =
        db.scalar(QStringLiteral("SELECT count(*) FROM Pro2 WHERE Pro2Name = ?"), {QStringLiteral("改")})
            .toLongLong();
    // Only Saved may leave exactly one renamed row; CardTaken and Missing must leave none.
    QCOMPARE(renamed, saved == int(ProductStore::Saved::Saved) ? 1 : 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Pro2")).toLongLong(), removedMeanwhile ? 1 : 2);
    QVERIFY(!db.inTransaction());
}

VTR_TEST_MAIN(TestProductStore)
#include "tst_productstore.moc"

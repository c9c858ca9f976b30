#include "TestMain.h"
#include "base/PasswordHash.h"

#include <QTest>

// Hashes at both costs: each verifies the right password only, names its own cost, and keeps
// verifying after the cost of new hashes has changed.
class TestPasswordHash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { PasswordHash::setCost(PasswordHash::Cost::Minimal); }
    void eachCostVerifiesItsOwnHashes_data();
    void eachCostVerifiesItsOwnHashes();
};

void TestPasswordHash::eachCostVerifiesItsOwnHashes_data() {
    QTest::addColumn<PasswordHash::Cost>("cost");
    QTest::addColumn<QString>("parameters");
    QTest::newRow("interactive: what the till stores") << PasswordHash::Cost::Interactive << "$m=65536,t=2,";
    QTest::newRow("minimal: the tests' throw-away passwords") << PasswordHash::Cost::Minimal << "$m=8,t=1,";
}

void TestPasswordHash::eachCostVerifiesItsOwnHashes() {
    QFETCH(PasswordHash::Cost, cost);
    QFETCH(QString, parameters);
    PasswordHash::setCost(cost);
    const QString password = QStringLiteral("茶123");
    const QString stored = PasswordHash::hash(password);
    QVERIFY(PasswordHash::looksHashed(stored));
    QVERIFY2(stored.contains(parameters), qPrintable(stored));
    QVERIFY(stored != PasswordHash::hash(password)); // a salt of its own each time
    QVERIFY(PasswordHash::verify(stored, password));
    QVERIFY(!PasswordHash::verify(stored, QStringLiteral("茶124")));

    PasswordHash::setCost(cost == PasswordHash::Cost::Minimal ? PasswordHash::Cost::Interactive
                                                              : PasswordHash::Cost::Minimal);
    QVERIFY(PasswordHash::verify(stored, password));
}

VTR_TEST_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"

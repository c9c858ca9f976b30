/*
 * Calls the count-card services CardCountTopUp, CardCountConsumption and CardCountReturn directly
 * on the database, without any screen, to check that refused requests write nothing. Each test
 * compares whole-database snapshots taken before and after the call.
 */
#include "AppFixture.h"
#include "CountCardData.h"
#include "TestMain.h"
#include "countcards/CardCountConsumption.h"
#include "countcards/CardCountReturn.h"
#include "countcards/CardCountTopUp.h"

#include <QTest>

using namespace CountCardData;

namespace {
struct ServicesFixture : AppFixture {
    int member = addMember(QStringLiteral("C1"), QStringLiteral("王小明"));
    int wash = defineService(*this, QStringLiteral("S1"), QStringLiteral("洗头"));
};
} // namespace

class TestCountCardServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstTopUpMustLoadUses_data();
    void firstTopUpMustLoadUses();
    void returnRefusals_data();
    void returnRefusals();
};

void TestCountCardServices::firstTopUpMustLoadUses_data() {
    QTest::addColumn<int>("uses");
    QTest::newRow("negative") << -2;
    // Zero uses is refused with the same UsesBelowZero result as a negative number.
    QTest::newRow("none") << 0;
}

// The member's totals are raised before the record is looked at: a refused first top-up takes that
// back too.
void TestCountCardServices::firstTopUpMustLoadUses() {
    QFETCH(int, uses);
    ServicesFixture f;
    const QString before = snapshot(f);
    CardCountTopUp::Request request;
    request.memberId = f.member;
    request.serviceId = f.wash;
    request.uses = uses;
    request.amount = Money::fromYuan(30);
    // The member has no record for this item yet, so this would be the first top-up.
    QCOMPARE(CardCountTopUp::load(f.db(), request), CardCountTopUp::Refusal::UsesBelowZero);
    QCOMPARE(snapshot(f), before);
}

void TestCountCardServices::returnRefusals_data() {
    QTest::addColumn<bool>("billOfNoUses");
    QTest::addColumn<int>("refusal");
    QTest::newRow("a bill that holds no consumption")
        << false << int(CardCountReturn::Refusal::NoConsumption);
    QTest::newRow("a consumption of no uses") << true << int(CardCountReturn::Refusal::AllReturned);
}

void TestCountCardServices::returnRefusals() {
    QFETCH(bool, billOfNoUses);
    QFETCH(int, refusal);
    ServicesFixture f;
    loadUses(f, f.member, f.wash, 3);
    // No consumption holds this bill number.
    QString billNo = QStringLiteral("20260305999");
    if (billOfNoUses) {
        const qint64 record = f.scalar(QStringLiteral("SELECT FID FROM TblAddCardCount")).toLongLong();
        const CardCountConsumption::Result taken =
            CardCountConsumption::consume(f.db(), {record, 0, 0, 0, 0, QString()});
        QVERIFY(taken.done);
        billNo = taken.billNo;
    }
    // The snapshot is taken after the consumption, so only the return attempt is checked.
    const QString before = snapshot(f);
    QCOMPARE(int(CardCountReturn::giveBack(f.db(), {billNo, 0, 0, 0})), refusal);
    QCOMPARE(snapshot(f), before);
    // The 3 loaded uses are still there after the refusal.
    QCOMPARE(usesLeft(f, f.member, f.wash), 3);
}

VTR_TEST_MAIN(TestCountCardServices)
#include "tst_countcardservices.moc"

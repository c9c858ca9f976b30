/*
 * Checks the top-up screen, which loads uses onto a member's count-card record for one service
 * item and logs each load in a history row. TopUpFixture shows the screen over one member and
 * three items, one of them hidden. fill drives the screen the way an operator does: scan the card,
 * pick the item, then type the count and amount. history, record and memberMoney read the results
 * back from TblAddCardCountHistory, TblAddCardCount and User_Info. Tests fire btnOk and compare
 * messages, focus requests, stored rows and whole-database snapshots.
 */
#include "AppFixture.h"
#include "CountCardData.h"
#include "StubScreen.h"
#include "TestMain.h"
#include "base/Money.h"
#include "countcards/TFrmAddCardCount.h"
#include "members/TFrmQueryUserInfo.h"
#include "screen/SqlGridModel.h"

#include <QTest>

using namespace CountCardData;

namespace {
struct TopUpFixture : AppFixture {
    TFrmAddCardCount& s = screen<TFrmAddCardCount>("TFrmAddCardCount");
    int member = addMember(QStringLiteral("C1"), QStringLiteral("甲"));
    int wash = defineService(*this, QStringLiteral("S1"), QStringLiteral("洗头"));
    int foot = defineService(*this, QStringLiteral("S2"), QStringLiteral("足浴"));
    // This item is defined with false, and showStep expects it to be left out of the item list.
    int hidden = defineService(*this, QStringLiteral("S3"), QStringLiteral("隐藏"), false);

    TopUpFixture() {
        ui.showScreen(s, ShowMode::Modeless);
        ui.clearRecords();
    }
    // fills the screen for a top-up of the named service
    void fill(const QString& card, const QString& service, const QString& count, const QString& money) {
        s.edtUserCard.text = card;
        // The scan looks up the member by card and fills the member's records.
        AppFixture::fire(s, s.btnScan);
        // indexOf gives -1 for an empty or unknown name, leaving no item chosen; the no-service
        // case relies on this.
        s.cbServiceName.itemIndex = s.cbServiceName.items.indexOf(service);
        // Change lets the screen react to the new item before the count and amount are typed.
        AppFixture::fire(s, s.cbServiceName, ScreenModel::Event::Change);
        s.edtAddCount.text = count;
        s.edtPayMoney.text = money;
    }
    // Reads one column of the row-th history row in FID order, so row 0 is the earliest top-up.
    QVariant history(const char* column, int row) {
        return scalar(QStringLiteral("SELECT %1 FROM TblAddCardCountHistory ORDER BY FID LIMIT 1 OFFSET ?")
                          .arg(QLatin1String(column)),
                      {row});
    }
    // Reads a column of the member's record for the given service. The tests expect one record per
    // member and item.
    QVariant record(const char* column, int service) {
        return scalar(QStringLiteral("SELECT %1 FROM TblAddCardCount WHERE FUserID = ? AND FServiceID = ?")
                          .arg(QLatin1String(column)),
                      {member, service});
    }
    Money memberMoney(const char* column) {
        return Money::fromVariant(
            scalar(QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(QLatin1String(column)),
                   {member}));
    }
};
} // namespace

class TestCardCountTopUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showStep();
    void validations_data();
    void validations();
    void firstAndLaterTopUps();
    void usesLeftNeverBelowZero();
    void failureLeavesNothingWritten();
    void memberPickerHandsTheCardBack();
};

void TestCardCountTopUp::showStep() {
    TopUpFixture f;
    QCOMPARE(f.s.cbServiceName.items, QStringList({"洗头", "足浴"})); // shown items only
    // -1 means no item is picked until the operator chooses one.
    QCOMPARE(f.s.cbServiceName.itemIndex, -1);
    QCOMPARE(f.s.cbSalePerson.itemIndex, 0);
    QCOMPARE(f.s.cbStore.itemIndex, 0);
    QCOMPARE(f.s.edtPayMoney.text, QStringLiteral("0.00"));
    QCOMPARE(f.s.edtDate.text, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(f.s.cards().rowCount(), 0);
    // The history grid is laid out with 11 columns even while it is empty.
    QCOMPARE(f.s.history().columnCount(), 11);
}

void TestCardCountTopUp::validations_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("money");
    QTest::addColumn<int>("guide"); // item of the salesperson list
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no service") << "C1"
                                << ""
                                << "3"
                                << "9" << 0 << "请先选择服务项目!"
                                << "cbServiceName";
    QTest::newRow("no count") << "C1"
                              << "洗头"
                              << " "
                              << "9" << 0 << "请录入充次次数!"
                              << "edtAddCount";
    // A single 0 is treated like a missing count.
    QTest::newRow("count 0") << "C1"
                             << "洗头"
                             << "0"
                             << "9" << 0 << "请录入充次次数!"
                             << "edtAddCount";
    // 00 gets past the missing-count check and is refused as zero instead.
    QTest::newRow("count 00") << "C1"
                              << "洗头"
                              << "00"
                              << "9" << 0 << "充次次数不能为零!"
                              << "edtAddCount";
    QTest::newRow("no amount") << "C1"
                               << "洗头"
                               << "3"
                               << " " << 0 << "交费金额不能为空!"
                               << "edtPayMoney";
    // -1 leaves no salesperson chosen.
    QTest::newRow("no salesperson") << "C1"
                                    << "洗头"
                                    << "3"
                                    << "9" << -1 << "请先指定销售员!"
                                    << "cbSalePerson";
    // Everything else is valid here, so only the card lookup can fail.
    QTest::newRow("unknown card") << "C9"
                                  << "洗头"
                                  << "3"
                                  << "9" << 0 << "录入的会员卡号在会员卡中不存在!"
                                  << "edtUserCard";
}

void TestCardCountTopUp::validations() {
    QFETCH(QString, card);
    QFETCH(QString, service);
    QFETCH(QString, count);
    QFETCH(QString, money);
    QFETCH(int, guide);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TopUpFixture f;
    f.fill(card, service, count, money);
    // Set after fill, so this row's salesperson choice is the one in force.
    f.s.cbSalePerson.itemIndex = guide;
    // Drops messages raised by fill's scan, such as the one for an unknown card, so only btnOk's
    // message is compared.
    f.ui.clearRecords();
    // Discards any pending focus request, so the check below sees only the one btnOk made.
    f.s.takeFocusRequest(nullptr);
    AppFixture::fire(f.s, f.s.btnOk);
    QCOMPARE(f.ui.messages(), QStringList{message});
    QCOMPARE(f.s.takeFocusRequest(nullptr), focus);
    QCOMPARE(f.count(QStringLiteral("TblAddCardCountHistory")), 0);
    // Money() is the zero amount: a refused top-up leaves the member's total untouched.
    QCOMPARE(f.memberMoney("User_MoneyAll"), Money());
}

void TestCardCountTopUp::firstAndLaterTopUps() {
    TopUpFixture f;
    f.fill(QStringLiteral("C1"), QStringLiteral("足浴"), QStringLiteral("10"), QStringLiteral("30.1"));
    f.s.edtScore.text = QStringLiteral("8");
    // The quote in the memo is read back unchanged below.
    f.s.edtMemo.text = QStringLiteral("Tom's 卡");
    AppFixture::fire(f.s, f.s.btnOk);
    QVERIFY(f.ui.boxes.isEmpty());
    QCOMPARE(f.record("FCount", f.foot).toInt(), 10);
    QCOMPARE(f.record("FEnabledCount", f.foot).toInt(), 10);
    QCOMPARE(f.record("FBeforeCount", f.foot).toInt(), 0);
    QCOMPARE(f.record("FMemo", f.foot).toString(), QStringLiteral("Tom's 卡"));
    QCOMPARE(f.history("FBeforeCount", 0).toInt(), 0);
    QCOMPARE(f.history("FAfterCount", 0).toInt(), 10);
    QCOMPARE(f.history("FScore", 0).toInt(), 8);
    QCOMPARE(f.s.edtUserCard.text, QString()); // reset for the next member
    QCOMPARE(f.s.cards().rowCount(), 1);
    QCOMPARE(f.s.history().rowCount(), 1);

    // 6 uses consumed meanwhile; the screen's stale figure (a scan puts 0 there) does not count
    f.db().exec(QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = 4"));
    f.fill(QStringLiteral("C1"), QStringLiteral("足浴"), QStringLiteral("5"), QStringLiteral("0.2"));
    f.s.edtAfterCount.text = QStringLiteral("0");
    AppFixture::fire(f.s, f.s.btnOk);
    // The second load updates the same record: 10 + 5 = 15 loaded and 4 + 5 = 9 left. The history
    // keeps 4 as the before count, taken from the database rather than from the 0 on the screen.
    QCOMPARE(f.count(QStringLiteral("TblAddCardCount")), 1);
    QCOMPARE(f.record("FCount", f.foot).toInt(), 15);
    QCOMPARE(f.record("FEnabledCount", f.foot).toInt(), 9);
    // The record's amount stays 30.1, while the member totals add both payments: 30.1 + 0.2 =
    // 30.3.
    QCOMPARE(Money::fromVariant(f.record("FPayMoney", f.foot)), *Money::parse(QStringLiteral("30.1")));
    QCOMPARE(f.history("FBeforeCount", 1).toInt(), 4);
    QCOMPARE(f.history("FAfterCount", 1).toInt(), 9);
    QCOMPARE(f.memberMoney("User_MoneyAll"), *Money::parse(QStringLiteral("30.3")));
    QCOMPARE(f.memberMoney("User_CardCountMoney"), *Money::parse(QStringLiteral("30.3")));
    QCOMPARE(f.s.history().rowCount(), 2);

    // a free top-up of another item makes a record of its own
    f.fill(QStringLiteral("C1"), QStringLiteral("洗头"), QStringLiteral("2"), QStringLiteral("0.00"));
    AppFixture::fire(f.s, f.s.btnOk);
    QCOMPARE(f.record("FEnabledCount", f.wash).toInt(), 2);
    QCOMPARE(f.s.cards().rowCount(), 2);
    // A free top-up leaves the member totals at 30.3.
    QCOMPARE(f.memberMoney("User_MoneyAll"), *Money::parse(QStringLiteral("30.3")));

    // clicking a record shows its history and its uses left
    f.s.grdCardRecords.currentRow = 0;
    f.s.fire(QStringLiteral("grdCardRecords"), ScreenModel::Event::RowChange);
    // Row 0 is the 足浴 record: its 2 history rows and 9 uses left.
    QCOMPARE(f.s.history().rowCount(), 2);
    QCOMPARE(f.s.edtAfterCount.text, QStringLiteral("9"));
}

void TestCardCountTopUp::usesLeftNeverBelowZero() {
    TopUpFixture f;
    loadUses(f, f.member, f.foot, 3);
    // -2 against 3 uses left is a correction that leaves 1, and -5 lowers the member's total to
    // -5.
    f.fill(QStringLiteral("C1"), QStringLiteral("足浴"), QStringLiteral("-2"), QStringLiteral("-5"));
    AppFixture::fire(f.s, f.s.btnOk); // a correction: accepted
    QCOMPARE(usesLeft(f, f.member, f.foot), 1);
    QCOMPARE(f.memberMoney("User_MoneyAll"), Money::fromYuan(-5));
    // The snapshot covers the database, so the refusals below must write nothing at all.
    const QString before = snapshot(f);
    // The same correction again would take 1 - 2 = -1, which is refused.
    f.fill(QStringLiteral("C1"), QStringLiteral("足浴"), QStringLiteral("-2"), QStringLiteral("-5"));
    AppFixture::fire(f.s, f.s.btnOk);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("可用次数不能小于零!"));
    QCOMPARE(snapshot(f), before);
    // nor does a correction start a card of an item the member has none of
    f.fill(QStringLiteral("C1"), QStringLiteral("洗头"), QStringLiteral("-2"), QStringLiteral("-5"));
    AppFixture::fire(f.s, f.s.btnOk);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("可用次数不能小于零!"));
    QCOMPARE(snapshot(f), before);
}

// failInserts makes inserts into the history table fail. The test expects the record and the
// member totals from the same top-up to stay untouched as well.
void TestCardCountTopUp::failureLeavesNothingWritten() {
    TopUpFixture f;
    loadUses(f, f.member, f.foot, 3);
    failInserts(f, QStringLiteral("TblAddCardCountHistory"));
    const QString before = snapshot(f);
    // This top-up raises an existing record of 3 uses.
    f.fill(QStringLiteral("C1"), QStringLiteral("足浴"), QStringLiteral("4"), QStringLiteral("12"));
    AppFixture::fire(f.s, f.s.btnOk);
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY(f.ui.errors().first().contains(QLatin1String("refused by the test")));
    QCOMPARE(snapshot(f), before);
    f.fill(QStringLiteral("C1"), QStringLiteral("洗头"), QStringLiteral("4"), QStringLiteral("12"));
    AppFixture::fire(f.s, f.s.btnOk); // a first top-up fails as whole too
    QCOMPARE(snapshot(f), before);
}

void TestCardCountTopUp::memberPickerHandsTheCardBack() {
    TopUpFixture f;
    loadUses(f, f.member, f.wash, 3);
    QVERIFY(f.s.btnQuery.enabled);
    // Runs while the member picker is open modally: it types C1, lets the picker search, and
    // double-clicks the first row to choose it.
    f.ui.whileModal[QStringLiteral("TFrmQueryUserInfo")] = [](ScreenModel& m) {
        auto& picker = static_cast<TFrmQueryUserInfo&>(m);
        picker.edtUserCard.text = QStringLiteral("C1");
        AppFixture::fire(picker, picker.edtUserCard, ScreenModel::Event::Change);
        picker.grdMembers.currentRow = 0;
        picker.fire(picker.grdMembers.name(), ScreenModel::Event::DoubleClick);
    };
    AppFixture::fire(f.s, f.s.btnQuery);
    QCOMPARE(f.s.edtUserCard.text, QStringLiteral("C1"));
    // The returned card is looked up exactly as if it had been typed.
    QCOMPARE(f.s.cards().rowCount(), 1); // looked up as if typed

    // closed without a choice: nothing changes
    f.s.edtUserCard.text = QStringLiteral("typed");
    // The picker is closed without a choice, so the card field keeps its text.
    f.ui.whileModal[QStringLiteral("TFrmQueryUserInfo")] = [](ScreenModel& m) { m.ui().closeScreen(m); };
    AppFixture::fire(f.s, f.s.btnQuery);
    QCOMPARE(f.s.edtUserCard.text, QStringLiteral("typed"));
    QVERIFY(f.ui.messages().isEmpty());
}

VTR_TEST_MAIN(TestCardCountTopUp)
#include "tst_cardcounttopup.moc"

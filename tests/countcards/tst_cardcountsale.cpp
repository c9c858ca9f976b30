/*
 * Tests the count-card consumption screen: its first display, the card and service-code checks,
 * consuming up to the uses left, bill numbering, uses changed behind the screen, refused input,
 * and an insert failure. SaleFixture creates two members and two services, the second of which is
 * not shown. The first member holds 3 uses of S1 and 5 of S2; the other member holds 1 use of S2
 * only. Tests set widget fields, fire Enter or button clicks, and queue the answer to the question
 * asked after a sale. They then check messages, the field asked to take focus, the tables, and the
 * next bill number.
 */
#include "AppFixture.h"
#include "CountCardData.h"
#include "TestMain.h"
#include "countcards/TFrmCountCardSale.h"
#include "db/BillCounter.h"
#include "screen/SqlGridModel.h"

#include <QTest>

using namespace CountCardData;

namespace {
struct SaleFixture : AppFixture {
    TFrmCountCardSale& s = screen<TFrmCountCardSale>("TFrmCountCardSale");
    // Gives the first member a value padded with spaces; the screen is expected to show it
    // trimmed.
    int member = addMember(QStringLiteral("C1"), QStringLiteral("甲"),
                           {{QStringLiteral("User_Yaowei"), QStringLiteral(" 龙井 ")}});
    int other = addMember(QStringLiteral("C2"), QStringLiteral("乙"));
    int wash = defineService(*this, QStringLiteral("S1"), QStringLiteral("洗头"));
    // Passing false stores FShowed as 0. The service is hidden, yet a member's record of it can
    // still be picked.
    int foot = defineService(*this, QStringLiteral("S2"), QStringLiteral("足浴"), false);

    SaleFixture() {
        loadUses(*this, member, wash, 3);
        loadUses(*this, member, foot, 5);
        // The other member holds only S2, so scanning S1 for them finds no record of it.
        loadUses(*this, other, foot, 1);
        ui.showScreen(s, ShowMode::Modeless);
        ui.clearRecords();
    }
    void loadMember(const QString& card) {
        s.edtUserCard.text = card;
        AppFixture::fire(s, s.edtUserCard, ScreenModel::Event::Enter);
    }
    void scan(const QString& code) {
        s.edtServiceCard.text = code;
        AppFixture::fire(s, s.edtServiceCard, ScreenModel::Event::Enter);
    }
    void chooseStaff() {
        s.cbSalePerson.itemIndex = 0;
        s.cbStore.itemIndex = 0;
    }
};
} // namespace

class TestCardCountSale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showStep();
    void memberAndScanMessages_data();
    void memberAndScanMessages();
    void consumptionUpToTheUsesLeft_data();
    void consumptionUpToTheUsesLeft();
    void eachConsumptionHasItsOwnBillNumber();
    void staleScreenCannotTakeMoreThanTheRecordHolds();
    void refusedConsumptionWritesNothing_data();
    void refusedConsumptionWritesNothing();
    void failureLeavesNothingWritten();
};

void TestCardCountSale::showStep() {
    SaleFixture f;
    QCOMPARE(f.s.member.lblYaoWeiCaption.text, QStringLiteral("喜欢牌子:"));
    QCOMPARE(f.s.cbSalePerson.itemIndex, -1); // both must be chosen for the first consumption
    QCOMPARE(f.s.cbStore.itemIndex, -1);
    // Before any consumption, the bill label shows sequence 1 for today.
    QCOMPARE(f.s.lblBillNo.text, BillCounter::plain(QDate::currentDate(), 1));
    f.loadMember(QStringLiteral("C1"));
    QCOMPARE(f.s.member.lbl_Name.text, QStringLiteral("甲"));
    QCOMPARE(f.s.member.lblYaoWei.text, QStringLiteral("龙井"));
    // There is one row per loaded record of the first member. Row 1 is S2, the hidden service,
    // with 5 uses left.
    QCOMPARE(f.s.cards().rowCount(), 2);
    f.s.grdCardRecords.currentRow = 1;
    f.s.fire(QStringLiteral("grdCardRecords"), ScreenModel::Event::DoubleClick); // a hidden item by its record
    QCOMPARE(f.s.edtServiceCard.text, QStringLiteral("S2"));
    QCOMPARE(f.s.edtEnabledCount.text, QStringLiteral("5"));
    // Picking a record fills in the code, the uses left, and a default count of 1.
    QCOMPARE(f.s.edtSaleCount.text, QStringLiteral("1"));
}

void TestCardCountSale::memberAndScanMessages_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row gives the expected message and the field that should take focus. Card checks stop
    // before any scan is tried.
    QTest::newRow("no card") << " "
                             << ""
                             << "会员卡卡号不能为空,请先输入会员卡号!"
                             << "edtUserCard";
    QTest::newRow("unknown card") << "C9"
                                  << ""
                                  << "录入的卡号不正确,请核对录入的卡号是否正确!"
                                  << "edtUserCard";
    QTest::newRow("no code") << "C1"
                             << " "
                             << "服务项目代码不能为空,请先录入服务项目代码!"
                             << "edtServiceCard";
    QTest::newRow("unknown code") << "C1"
                                  << "X"
                                  << "录入的服务项目代码不存在,请查看服务项目定义屏幕中是否定义了该服务项目!"
                                  << "edtServiceCard";
    QTest::newRow("no record of the item") << "C2"
                                           << "S1"
                                           << "录入的服务项目没有充次记录!"
                                           << "edtServiceCard";
}

void TestCardCountSale::memberAndScanMessages() {
    QFETCH(QString, card);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    SaleFixture f;
    f.loadMember(card);
    // The scan is skipped when the card was refused, because lbl_CardNo stays empty then.
    if (!f.s.member.lbl_CardNo.text.isEmpty())
        f.scan(code);
    QCOMPARE(f.ui.messages(), QStringList{message});
    QCOMPARE(f.s.takeFocusRequest(nullptr), focus);
    // After every refusal, the uses-left field reads 0.
    QCOMPARE(f.s.edtEnabledCount.text, QStringLiteral("0"));
}

void TestCardCountSale::consumptionUpToTheUsesLeft_data() {
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("left");
    // Starting from 3 uses: taking 2 leaves 1, taking 3 leaves 0, and taking 0 is accepted and
    // leaves 3. Taking 4 is refused and leaves 3.
    QTest::newRow("some") << "2" << true << 1;
    QTest::newRow("all that is left") << "3" << true << 0;
    QTest::newRow("none") << "0" << true << 3;
    QTest::newRow("more than left") << "4" << false << 3;
}

void TestCardCountSale::consumptionUpToTheUsesLeft() {
    QFETCH(QString, taken);
    QFETCH(bool, accepted);
    QFETCH(int, left);
    SaleFixture f;
    f.loadMember(QStringLiteral("C1"));
    f.scan(QStringLiteral("S1"));
    f.chooseStaff();
    f.s.edtSaleCount.text = taken;
    f.s.mmOther.text = QStringLiteral("Tom's");
    f.ui.answers.push_back(true); // go on with the same member
    AppFixture::fire(f.s, f.s.btnSale);
    QCOMPARE(usesLeft(f, f.member, f.wash), left);
    QCOMPARE(f.count(QStringLiteral("TblCardCountSale")), accepted ? 1 : 0);
    QCOMPARE(f.count(QStringLiteral("TblCardCountSaleHistory")), accepted ? 1 : 0);
    if (accepted) {
        // Exactly one box appears, the yes/no question after a successful sale.
        QCOMPARE(f.ui.boxes.size(), 1);
        QCOMPARE(f.ui.boxes.first().kind, QStringLiteral("yesno"));
        QCOMPARE(f.ui.boxes.first().title, QStringLiteral("Vantrel软件"));
        QCOMPARE(f.ui.boxes.first().text, QStringLiteral("结算成功,是否继续消费？"));
        // The history row stores the count exactly as it was typed.
        QCOMPARE(f.scalar(QStringLiteral("SELECT FCount FROM TblCardCountSaleHistory")).toString(), taken);
        QCOMPARE(f.scalar(QStringLiteral("SELECT FMemo FROM TblCardCountSale")).toString(),
                 QStringLiteral("Tom's"));
        QCOMPARE(f.s.member.lbl_CardNo.text, QStringLiteral("C1")); // the member stays for the next item
        QCOMPARE(f.s.edtServiceCard.text, QString());
    } else {
        // The queued yes goes unused, because no success question is asked.
        f.ui.answers.clear();
        QCOMPARE(f.ui.messages(), QStringList{"您的消费次数不能超过可用次数,请及时充次!"});
        QCOMPARE(f.s.takeFocusRequest(nullptr), QStringLiteral("edtSaleCount"));
    }
}

void TestCardCountSale::eachConsumptionHasItsOwnBillNumber() {
    SaleFixture f;
    f.loadMember(QStringLiteral("C1"));
    for (const char* code : {"S1", "S2"}) {
        f.scan(QLatin1String(code));
        f.chooseStaff();
        f.ui.answers.push_back(true);
        AppFixture::fire(f.s, f.s.btnSale);
    }
    // Chopping the last character from today's plain bill number with sequence 0 gives the day
    // prefix. The two sales should get prefix+1 and prefix+2, and the label should move on to
    // prefix+3.
    const QString day = BillCounter::plain(QDate::currentDate(), 0).chopped(1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FBillNo FROM TblCardCountSale ORDER BY FID")).toString(),
             day + QStringLiteral("1"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT max(FBillNo) FROM TblCardCountSale")).toString(),
             day + QStringLiteral("2"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(DISTINCT FBillNo) FROM TblCardCountSaleHistory")).toInt(),
             2);
    QCOMPARE(f.s.lblBillNo.text, day + QStringLiteral("3"));
    f.ui.answers.push_back(false); // no: the screen is cleared
    f.scan(QStringLiteral("S1"));
    f.chooseStaff();
    // This third sale uses the queued no, so afterwards the member and the card grid are emptied.
    AppFixture::fire(f.s, f.s.btnSale);
    QVERIFY(f.s.member.lbl_CardNo.text.isEmpty());
    QCOMPARE(f.s.cards().rowCount(), 0);
    QVERIFY(f.s.cards().columnCount() > 0); // the emptied list keeps its headings
}

void TestCardCountSale::staleScreenCannotTakeMoreThanTheRecordHolds() {
    SaleFixture f;
    f.loadMember(QStringLiteral("C1"));
    f.scan(QStringLiteral("S1"));
    QCOMPARE(f.s.edtEnabledCount.text, QStringLiteral("3"));
    f.db().exec(
        QStringLiteral("UPDATE TblAddCardCount SET FEnabledCount = 1 WHERE FUserID = ? AND FServiceID = ?"),
        {f.member, f.wash}); // taken meanwhile at another till
    f.chooseStaff();
    f.s.edtSaleCount.text = QStringLiteral("2");
    // The screen still shows 3, but the sale checks the stored value of 1 and refuses 2. It then
    // refreshes the field to 1.
    AppFixture::fire(f.s, f.s.btnSale);
    QCOMPARE(f.ui.messages(), QStringList{"您的消费次数不能超过可用次数,请及时充次!"});
    QCOMPARE(f.s.edtEnabledCount.text, QStringLiteral("1"));
    QCOMPARE(usesLeft(f, f.member, f.wash), 1);
    // a code changed after the scan is checked against the member's own record of it
    f.s.edtServiceCard.text = QStringLiteral("S2");
    f.s.edtSaleCount.text = QStringLiteral("1");
    f.ui.answers.push_back(true);
    AppFixture::fire(f.s, f.s.btnSale);
    // The S2 sale draws on the member's S2 record, taking it from 5 to 4. The scanned S1 record
    // stays at 1.
    QCOMPARE(usesLeft(f, f.member, f.foot), 4);
    QCOMPARE(usesLeft(f, f.member, f.wash), 1);
    f.s.edtServiceCard.text = QStringLiteral("S9");
    AppFixture::fire(f.s, f.s.btnSale);
    // An unknown code typed after a scan is refused with the item message.
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("录入的服务项目代码不正确,请核对录入!"));
}

void TestCardCountSale::refusedConsumptionWritesNothing_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    const QString noItem = QStringLiteral("录入的服务项目代码不正确,请核对录入!");
    // When both the code and the count are bad, the code is reported first. A bad count alone
    // gives an error in place of a message.
    QTest::newRow("unknown code") << "C1" << "S9" << "1" << noItem << "";
    QTest::newRow("item the member holds no record of") << "C2" << "S1" << "1" << noItem << "";
    QTest::newRow("the code answered for before the count") << "C1" << "S9" << "x" << noItem << "";
    QTest::newRow("count not a number") << "C1" << "S1" << "1x" << "" << "'1x'不是有效的整数!";
    QTest::newRow("no count") << "C1" << "S1" << " " << "" << "''不是有效的整数!";
}

void TestCardCountSale::refusedConsumptionWritesNothing() {
    QFETCH(QString, card);
    QFETCH(QString, code);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(QString, error);
    SaleFixture f;
    f.loadMember(card);
    f.chooseStaff();
    f.s.edtServiceCard.text = code;
    f.s.edtSaleCount.text = count;
    // Records are cleared after the member loads, so only the sale's own messages and errors are
    // compared.
    f.ui.clearRecords();
    const QString before = snapshot(f);
    AppFixture::fire(f.s, f.s.btnSale);
    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.ui.errors(), error.isEmpty() ? QStringList() : QStringList{error});
    if (!message.isEmpty())
        QCOMPARE(f.s.takeFocusRequest(nullptr), QStringLiteral("edtServiceCard"));
    QCOMPARE(snapshot(f), before);
    // A refused sale uses no bill number, so the label still shows sequence 1.
    QCOMPARE(f.s.lblBillNo.text, BillCounter::plain(QDate::currentDate(), 1));
}

void TestCardCountSale::failureLeavesNothingWritten() {
    SaleFixture f;
    // With the sale row's insert failing, the test expects a single error and an unchanged
    // snapshot. The uses taken and any bill number drawn by the action must therefore be undone
    // too.
    failInserts(f, QStringLiteral("TblCardCountSale"));
    const QString before = snapshot(f);
    f.loadMember(QStringLiteral("C1"));
    f.scan(QStringLiteral("S1"));
    f.chooseStaff();
    AppFixture::fire(f.s, f.s.btnSale);
    QCOMPARE(f.ui.errors().size(), 1);
    QCOMPARE(snapshot(f), before);
}

VTR_TEST_MAIN(TestCardCountSale)
#include "tst_cardcountsale.moc"

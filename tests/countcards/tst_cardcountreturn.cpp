/*
 * Tests the count-card return screen: finding a member and their consumptions, the salesperson and
 * store checks, a confirmed return that gives the uses back once, and an insert failure that must
 * leave every table unchanged. ReturnFixture loads 5 uses of one service for a member. It spends 2
 * of them through the consumption screen, so a real sale with a bill number exists. It then shows
 * the return screen and clears the recorded UI. Tests set widget fields, fire events, and queue
 * yes/no answers in ui.answers before the action that asks.
 */
#include "AppFixture.h"
#include "CountCardData.h"
#include "TestMain.h"
#include "countcards/TFrmCardCountReturn.h"
#include "countcards/TFrmCountCardSale.h"
#include "screen/SqlGridModel.h"

#include <QTest>

using namespace CountCardData;

namespace {
struct ReturnFixture : AppFixture {
    // Members initialise in declaration order before the constructor body runs, so the member and
    // the service exist when the body loads their uses.
    TFrmCardCountReturn& r = screen<TFrmCardCountReturn>("TFrmCardCountReturn");
    int member = addMember(QStringLiteral("C1"), QStringLiteral("王小明"));
    int wash = defineService(*this, QStringLiteral("S1"), QStringLiteral("洗头"));
    QString bill;

    ReturnFixture() {
        loadUses(*this, member, wash, 5);
        // Spends 2 of the 5 uses, leaving 3. This creates the single sale row whose bill number
        // the tests look for.
        consume(QStringLiteral("S1"), 2);
        bill = scalar(QStringLiteral("SELECT FBillNo FROM TblCardCountSale")).toString();
        ui.showScreen(r, ShowMode::Modeless);
        // Drops the messages and boxes raised by the consumption, so each test starts with only
        // what the return screen shows.
        ui.clearRecords();
    }
    // a consumption made on the consumption screen
    void consume(const QString& code, int uses) {
        auto& s = screen<TFrmCountCardSale>("TFrmCountCardSale");
        ui.showScreen(s, ShowMode::Modeless);
        s.edtUserCard.text = QStringLiteral("C1");
        AppFixture::fire(s, s.btnOk);
        s.edtServiceCard.text = code;
        AppFixture::fire(s, s.btnScan);
        s.edtSaleCount.text = QString::number(uses);
        s.mmOther.text = QStringLiteral("Tom's");
        s.cbSalePerson.itemIndex = 0;
        s.cbStore.itemIndex = 0;
        // False is queued as the answer to the question asked after a successful sale.
        ui.answers.push_back(false);
        AppFixture::fire(s, s.btnSale);
    }
    void find(int mode, const QString& text) {
        // Mode 0 searches by card and mode 1 by part of the name, as the data rows use them. Enter
        // on the search field runs the lookup.
        r.cbSelectUser.itemIndex = mode;
        r.edtUserInfo.text = text;
        AppFixture::fire(r, r.edtUserInfo, ScreenModel::Event::Enter);
    }
    void chooseStaff() {
        r.cbDaoGou.itemIndex = 0;
        r.cbStore.itemIndex = 0;
    }
};
} // namespace

class TestCardCountReturn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findMember_data();
    void findMember();
    void returnValidations_data();
    void returnValidations();
    void returnGivesTheUsesBackOnce();
    void failureLeavesNothingWritten();
};

void TestCardCountReturn::findMember_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // An empty message means the member is found. The blank text and '%' rows show that an empty
    // search is refused and that a percent sign matches no name.
    QTest::newRow("by card") << 0 << "C1"
                             << "";
    QTest::newRow("by part of the name") << 1 << "小"
                                         << "";
    QTest::newRow("empty") << 0 << " "
                           << "请先指定会员信息!";
    QTest::newRow("unknown card") << 0 << "C9"
                                  << "不存在该会员,请核对录入的会员信息是否正确!";
    QTest::newRow("percent is no wildcard") << 1 << "%"
                                            << "不存在该会员,请核对录入的会员信息是否正确!";
}

void TestCardCountReturn::findMember() {
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ReturnFixture f;
    // Both buttons are enabled as soon as the screen shows, before any search.
    QVERIFY(f.r.btnMaster.enabled && f.r.btnDetail.enabled);
    f.find(mode, text);
    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.r.member.lbl_Name.text, message.isEmpty() ? QStringLiteral("王小明") : QString());
    // When found, there is one sale, the fixture's bill, with one line of 2 uses. When not found,
    // both grids are empty and the name is blank.
    QCOMPARE(f.r.sales().rowCount(), message.isEmpty() ? 1 : 0);
    QCOMPARE(f.r.lines().rowCount(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        QCOMPARE(f.r.sales().text(0, QStringLiteral("单据号")), f.bill);
        QCOMPARE(f.r.lines().text(0, QStringLiteral("消费次数")), QStringLiteral("2"));
    }
}

void TestCardCountReturn::returnValidations_data() {
    QTest::addColumn<int>("guide");
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("message");
    // -1 leaves that combo with nothing chosen.
    QTest::newRow("no salesperson") << -1 << 0 << "请指定销售员!";
    QTest::newRow("no store") << 0 << -1 << "请指定门店!";
}

void TestCardCountReturn::returnValidations() {
    QFETCH(int, guide);
    QFETCH(int, store);
    QFETCH(QString, message);
    ReturnFixture f;
    f.find(0, QStringLiteral("C1"));
    f.r.cbDaoGou.itemIndex = guide;
    f.r.cbStore.itemIndex = store;
    AppFixture::fire(f.r, f.r.btnReturn);
    QCOMPARE(f.ui.messages(), QStringList{message});
    // A refused return writes no return row.
    QCOMPARE(f.count(QStringLiteral("TblCardCountReturn")), 0);
}

void TestCardCountReturn::returnGivesTheUsesBackOnce() {
    ReturnFixture f;
    QCOMPARE(usesLeft(f, f.member, f.wash), 3);
    f.chooseStaff();
    // With no lines loaded, the button does nothing and shows no box at all.
    AppFixture::fire(f.r, f.r.btnReturn); // no lines shown: nothing, no message
    QVERIFY(f.ui.boxes.isEmpty());

    f.find(0, QStringLiteral("C1"));
    f.ui.answers.push_back(false); // not sure after all
    // Double-clicking a line also asks for confirmation. Answering no leaves the 3 uses left
    // untouched.
    f.r.fire(QStringLiteral("grdConsumptionLines"), ScreenModel::Event::DoubleClick);
    QCOMPARE(usesLeft(f, f.member, f.wash), 3);

    f.ui.clearRecords();
    f.ui.answers.push_back(true);
    AppFixture::fire(f.r, f.r.btnReturn);
    QCOMPARE(f.ui.boxes.first().text, QStringLiteral("确实需要退次吗?"));
    QCOMPARE(f.ui.messages(), QStringList{"退次操作成功!"});
    // Yes gives back the 2 spent uses, so 3 + 2 = 5 left. The sale's count drops to 0, and a
    // history row is added with -2 uses, score 0, and the memo with the return marker appended.
    QCOMPARE(usesLeft(f, f.member, f.wash), 5);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FCount FROM TblCardCountSale")).toInt(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FCount FROM TblCardCountSaleHistory ORDER BY FID DESC")).toInt(),
             -2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FScore FROM TblCardCountSaleHistory ORDER BY FID DESC")).toInt(),
             0);
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT FMemo FROM TblCardCountSaleHistory ORDER BY FID DESC")).toString(),
        QStringLiteral("Tom's退货"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT FBillNo FROM TblCardCountReturn")).toString(), f.bill);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FCount FROM TblCardCountReturn")).toInt(), -2);
    // reloaded: the consumption is listed once for each history row of its bill
    QCOMPARE(f.r.sales().rowCount(), 2);
    QCOMPARE(f.r.lines().rowCount(), 2);

    f.ui.clearRecords();
    f.r.grdConsumptionLines.currentRow = 1; // the return line of the same bill
    f.ui.answers.push_back(true);
    AppFixture::fire(f.r, f.r.btnReturn);
    // The bill is already fully returned, so it is refused. Uses stay at 5 and there is still
    // exactly one return row.
    QCOMPARE(f.ui.messages(), QStringList{"该消费记录已全部退次,不能重复退次!"});
    QCOMPARE(usesLeft(f, f.member, f.wash), 5);
    QCOMPARE(f.count(QStringLiteral("TblCardCountReturn")), 1);
}

void TestCardCountReturn::failureLeavesNothingWritten() {
    ReturnFixture f;
    // The return row's insert will fail. The test expects one error and a snapshot equal to the
    // one taken before, so every other write of the action must be undone as well.
    failInserts(f, QStringLiteral("TblCardCountReturn"));
    const QString before = snapshot(f);
    f.find(0, QStringLiteral("C1"));
    f.chooseStaff();
    f.ui.answers.push_back(true);
    AppFixture::fire(f.r, f.r.btnReturn);
    QCOMPARE(f.ui.errors().size(), 1);
    QCOMPARE(snapshot(f), before);
}

VTR_TEST_MAIN(TestCardCountReturn)
#include "tst_cardcountreturn.moc"

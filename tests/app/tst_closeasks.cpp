/*
 * Checks the question each screen asks through ScriptedUi when canClose is called with unsaved
 * input, with one data row per case. A row names the screen, a Step that puts input on it, the
 * expected box title and question (empty for none), the answer queued for that question, whether
 * canClose returns true, and a Step run afterwards to check what the answer left behind. Each row
 * runs on a new CloseFixture.
 */
#include "../bills/BillFixture.h"
#include "TestMain.h"
#include "bills/BillEntryScreen.h"
#include "countcards/TFrmModiServiceInfo.h"
#include "countcards/TFrmServiceInfo.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCreateCard.h"
#include "members/TModiMemberInfo.h"
#include "sales/TFPro2.h"
#include "sales/TSale3Form.h"
#include "sales/TSaleForm.h"
#include "screen/SqlGridModel.h"
#include "shop/PaymentScreen.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {
using Event = ScreenModel::Event;

// A till with one member (card A1, stored value 50), one bar code (T1) of the inventory tables, one
// catalogue product (P1) and one service item (S1).
struct CloseFixture : BillFixture {
    // memberId is set before the constructor body runs, so the body can store it in
    // state.MyUserID.
    int memberId = memberCard(QStringLiteral("A1"), QStringLiteral("甲"), QStringLiteral("50"));

    CloseFixture() {
        product(QStringLiteral("T1"), QStringLiteral("碧螺春"), QStringLiteral("20"));
        db().exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, "
                                 "Pro2BrandID) VALUES ('P1', '普洱', 20, '1', 1, 1)"));
        db().exec(QStringLiteral(
            "INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed) VALUES ('S1', '洗头', 1)"));
        state.MyUserID = QString::number(memberId); // the member the edit screen opens
    }
    // Counts the member's S_Order rows. The basket step leaves one, and giving up must remove it
    // again.
    qint64 memberLines() {
        return scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE UserID = ?"), {memberId})
            .toLongLong();
    }
    // Setting text alone does not notify the screen; the Change event is what makes it react as it
    // would to typing.
    static void type(ScreenModel& s, Field& f, const QString& text) {
        f.text = text;
        s.fire(f.name(), Event::Change);
    }
    // the member identified and a line of 20 added on a consumption screen
    void basket(ConsumptionScreen& s) {
        s.UserCard.text = QStringLiteral("A1");
        s.fire(QStringLiteral("BtnOk"), Event::Click);
        // TSale3Form takes a bar code (P1 from the catalogue), while TSaleForm takes a typed name
        // and price. Either way one line of 20 is added.
        if (s.isScanning()) {
            s.field(QStringLiteral("edtCode"))->text = QStringLiteral("P1");
            s.fire(QStringLiteral("BtnScanCode"), Event::Click);
        } else {
            s.EditProName.text = QStringLiteral("红茶");
            type(s, s.EditProPrice, QStringLiteral("20"));
        }
        s.fire(QStringLiteral("BtnJoinBuy"), Event::Click);
    }
};

using Step = std::function<void(CloseFixture&, ScreenModel&)>;
} // namespace

// Step has to be a registered metatype before it can be a QTest data column.
Q_DECLARE_METATYPE(Step)

// What each screen asks when the operator closes its window with something in it, and what the
// answer does. Screens that hold nothing close without a question.
class TestCloseAsks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void askedOnClosing_data();
    void askedOnClosing();
};

void TestCloseAsks::askedOnClosing_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Step>("input");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question"); // empty: none
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<Step>("check"); // after the answer

    // Used both as an input that does nothing and as a check that checks nothing.
    const Step nothing = [](CloseFixture&, ScreenModel&) {};
    const Step basket = [](CloseFixture& f, ScreenModel& s) {
        f.basket(static_cast<ConsumptionScreen&>(s));
        // Confirms the line was written before closing is tried, so the checks after the answer
        // start from one line.
        QCOMPARE(f.memberLines(), 1);
    };
    // Answering no must leave the line, the member's card and the 20.00 total in place.
    const Step basketKept = [](CloseFixture& f, ScreenModel& s) {
        auto& sale = static_cast<ConsumptionScreen&>(s);
        QCOMPARE(f.memberLines(), 1);
        QCOMPARE(sale.lines().rowCount(), 1);
        QCOMPARE(sale.member.lbl_CardNo.text, QStringLiteral("A1"));
        QCOMPARE(sale.LabelMoneyAll.text, QStringLiteral("20.00"));
    };
    // Giving up must delete the written line, clear the member and reset the total to "0".
    const Step basketAbandoned = [](CloseFixture& f, ScreenModel& s) { // as 放弃购买 leaves it
        auto& sale = static_cast<ConsumptionScreen&>(s);
        QCOMPARE(f.memberLines(), 0);
        QCOMPARE(sale.CurrentMemberID, 0);
        QVERIFY(sale.member.lbl_CardNo.text.isEmpty());
        QCOMPARE(sale.LabelMoneyAll.text, QStringLiteral("0"));
    };
    const Step identified = [](CloseFixture&, ScreenModel& s) {
        auto& sale = static_cast<ConsumptionScreen&>(s);
        sale.UserCard.text = QStringLiteral("A1");
        sale.fire(QStringLiteral("BtnOk"), Event::Click);
        QCOMPARE(sale.member.lbl_CardNo.text, QStringLiteral("A1"));
    };
    const Step productTyped = [](CloseFixture& f, ScreenModel& s) {
        auto& sale = static_cast<ConsumptionScreen&>(s);
        f.type(s, sale.EditProPrice, QStringLiteral("12"));
    };
    const Step billLine = [](CloseFixture& f, ScreenModel& s) {
        auto& bill = static_cast<BillEntryScreen&>(s);
        f.confirm(bill, QStringLiteral("A1"));
        f.addLine(bill, QStringLiteral("T1"));
        QCOMPARE(bill.gridModel().rowCount(), 1);
    };
    const Step billScanned = [](CloseFixture& f, ScreenModel& s) {
        auto& bill = static_cast<BillEntryScreen&>(s);
        f.confirm(bill, QStringLiteral("A1"));
        f.scan(bill, QStringLiteral("T1"));
    };
    // Captures the two string literal pointers by value. The literals live for the whole program,
    // so the Step outlives this function safely.
    const auto typeInto = [](const char* field, const char* text) {
        return Step([=](CloseFixture& f, ScreenModel& s) {
            f.type(s, *s.field(QLatin1String(field)), QString::fromUtf8(text));
        });
    };
    const Step rechargeTyped = [](CloseFixture& f, ScreenModel& s) {
        auto& r = static_cast<TAddMoney_Frm&>(s);
        r.edt_CardNo.text = QStringLiteral("A1");
        r.fire(QStringLiteral("BtnCard"), Event::Click);
        f.type(s, r.edt_AddMoney, QStringLiteral("100"));
    };
    const Step rechargeCardOnly = [](CloseFixture&, ScreenModel& s) {
        auto& r = static_cast<TAddMoney_Frm&>(s);
        r.edt_CardNo.text = QStringLiteral("A1");
        r.fire(QStringLiteral("BtnCard"), Event::Click);
        QCOMPARE(r.member.lbl_CardNo.text, QStringLiteral("A1"));
    };
    const Step appending = [](CloseFixture&, ScreenModel& s) {
        s.fire(QStringLiteral("BtnAppend"), Event::Click);
    };
    // Composes by copying appending into the lambda, then types a name on the new product.
    const Step appendingTyped = [=](CloseFixture& f, ScreenModel& s) {
        appending(f, s);
        f.type(s, *s.field(QStringLiteral("edtName")), QStringLiteral("乌龙"));
    };
    const Step modifying = [](CloseFixture&, ScreenModel& s) {
        s.fire(QStringLiteral("BtnModify"), Event::Click);
    };
    const Step modified = [=](CloseFixture& f, ScreenModel& s) {
        modifying(f, s);
        f.type(s, *s.field(QStringLiteral("edtRetailPrice")), QStringLiteral("35"));
    };
    const Step serviceUnticked = [](CloseFixture&, ScreenModel& s) {
        // Sets the box directly, with no event. The row for this step still expects the question.
        s.field(QStringLiteral("chkShow"))->checked = false;
    };
    const Step payment = [](CloseFixture& f, ScreenModel& s) {
        f.type(s, *s.field(QStringLiteral("edt_Cash")), QStringLiteral("5"));
    };

    const QString sale = QStringLiteral("Vantrel软件");
    const QString members = QStringLiteral("Vantrel会员软件");
    const QString abandon = ConsumptionScreen::AbandonQuestion;
    // Pins the constant's wording, so the rows that use abandon also check the text shown.
    QCOMPARE(abandon, QStringLiteral("当前会员还有未结帐的产品，是否放弃购买？"));

    QTest::newRow("消费: lines, kept")
        << "TSaleForm" << basket << sale << abandon << false << false << basketKept;
    QTest::newRow("消费: lines, given up as 放弃购买")
        << "TSaleForm" << basket << sale << abandon << true << true << basketAbandoned;
    QTest::newRow("消费 (scanning): lines, kept")
        << "TSale3Form" << basket << sale << abandon << false << false << basketKept;
    QTest::newRow("消费 (scanning): lines, given up")
        << "TSale3Form" << basket << sale << abandon << true << true << basketAbandoned;
    QTest::newRow("消费: a product typed, not added")
        << "TSaleForm" << productTyped << sale << "录入的产品还没有加入购买，是否放弃录入？" << false << false
        << nothing;
    // An identified member with no lines closes without a question.
    QTest::newRow("消费: a member, no lines")
        << "TSaleForm" << identified << sale << "" << false << true << nothing;
    QTest::newRow("消费: nothing") << "TSale3Form" << nothing << sale << "" << false << true << nothing;
    QTest::newRow("零售录单: a line, kept")
        << "TFrmRetailInputBill" << billLine << sale << "当前单据中的产品还没有收款,确实需要放弃吗?" << false
        << false << nothing;
    QTest::newRow("零售录单: a line, given up")
        << "TFrmRetailInputBill" << billLine << sale << "当前单据中的产品还没有收款,确实需要放弃吗?" << true
        << true << nothing;
    // A scan that adds nothing to the grid closes without a question.
    QTest::newRow("零售录单: scanned, nothing added")
        << "TFrmRetailInputBill" << billScanned << sale << "" << false << true << nothing;
    QTest::newRow("建卡: a name typed")
        << "TCreateCard" << typeInto("UserName", "王五") << members
        << "录入的会员资料还没有保存，是否放弃录入？" << false << false << nothing;
    QTest::newRow("建卡: a card typed, given up")
        << "TCreateCard" << typeInto("UserCard", "B2") << members
        << "录入的会员资料还没有保存，是否放弃录入？" << true << true << nothing;
    QTest::newRow("建卡: nothing typed")
        << "TCreateCard" << nothing << members << "" << false << true << nothing;
    QTest::newRow("修改用户信息: a changed phone")
        << "TModiMemberInfo" << typeInto("edt_Tel", "12345") << members
        << "修改的会员资料还没有保存，是否放弃修改？" << false << false << nothing;
    QTest::newRow("修改用户信息: unchanged")
        << "TModiMemberInfo" << nothing << members << "" << false << true << nothing;
    QTest::newRow("充值单: an amount typed")
        << "TAddMoney_Frm" << rechargeTyped << members << "输入的充值金额还没有充值, 是否放弃充值?" << false
        << false << nothing;
    QTest::newRow("充值单: a card, no amount")
        << "TAddMoney_Frm" << rechargeCardOnly << members << "" << false << true << nothing;
    QTest::newRow("服务项目定义: a code typed")
        << "TFrmServiceInfo" << typeInto("edt_ServiceCard", "S2") << sale
        << "录入的服务项目还没有保存, 是否放弃录入?" << false << false << nothing;
    QTest::newRow("服务项目定义: nothing typed")
        << "TFrmServiceInfo" << nothing << sale << "" << false << true << nothing;
    QTest::newRow("修改计次项目: unticked")
        << "TFrmModiServiceInfo" << serviceUnticked << sale << "修改的服务项目还没有保存, 是否放弃修改?"
        << true << true << nothing;
    QTest::newRow("修改计次项目: unchanged")
        << "TFrmModiServiceInfo" << nothing << sale << "" << false << true << nothing;
    QTest::newRow("产品管理: a new product typed")
        << "TFPro2" << appendingTyped << sale << "录入的产品资料还没有保存，是否放弃？" << false << false
        << nothing;
    QTest::newRow("产品管理: a changed price")
        << "TFPro2" << modified << sale << "录入的产品资料还没有保存，是否放弃？" << false << false
        << nothing;
    QTest::newRow("产品管理: 修改 opened, unchanged")
        << "TFPro2" << modifying << sale << "" << false << true << nothing;
    QTest::newRow("产品管理: browsing") << "TFPro2" << nothing << sale << "" << false << true << nothing;
    // the lines wait on the consumption screen: nothing is lost
    QTest::newRow("收款方式: cash typed")
        << "TPayType_Frm" << payment << sale << "" << false << true << nothing;
}

void TestCloseAsks::askedOnClosing() {
    QFETCH(QString, screen);
    QFETCH(Step, input);
    QFETCH(QString, title);
    QFETCH(QString, question);
    QFETCH(bool, answer);
    QFETCH(bool, closes);
    QFETCH(Step, check);

    CloseFixture f;
    // made owns only a screen that the registry does not already hold. A found screen stays owned
    // by f.screens.
    std::unique_ptr<ScreenModel> made; // a screen made afresh for each opening
    ScreenModel* s = f.screens.find(screen);
    if (!s) {
        made = f.screens.make(screen);
        s = made.get();
    }
    QVERIFY(s);
    // Points the edit screen at S1, the item the fixture inserted, before it is shown.
    if (screen == QLatin1String("TFrmModiServiceInfo"))
        s->field(QStringLiteral("edt_ServiceCode"))->text = QStringLiteral("S1");
    f.ui.showScreen(*s, ShowMode::Modeless);
    input(f, *s);
    // Drops the boxes recorded while showing and typing, so only those raised by canClose are
    // compared.
    f.ui.clearRecords();

    // The answer is queued only for a row that expects a question.
    if (!question.isEmpty())
        f.ui.answers.push_back(answer);
    QCOMPARE(s->canClose(), closes);
    QList<ScriptedUi::Box> expected;
    if (!question.isEmpty())
        expected.append({QStringLiteral("yesno"), title, question});
    // At most one box is allowed: exactly the expected yes/no question, or none at all.
    QCOMPARE(f.ui.boxes.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(f.ui.boxes.at(i).kind, expected.at(i).kind);
        QCOMPARE(f.ui.boxes.at(i).title, expected.at(i).title);
        QCOMPARE(f.ui.boxes.at(i).text, expected.at(i).text);
    }
    // Runs after the answer has been applied, so it sees what keeping or giving up left behind.
    check(f, *s);
}

VTR_TEST_MAIN(TestCloseAsks)
#include "tst_closeasks.moc"

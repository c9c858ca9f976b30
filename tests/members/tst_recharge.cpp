/*
 * Tests the member recharge screen by driving its fields and events the way an operator would,
 * then checking the recorded messages, boxes and focus requests, the screen state, the User_Info
 * balance, the TblAddMoney rows, the bill counter and the grid. Each test builds a fresh
 * RechargeFixture, which shows the screen and clears what showing it recorded, so message checks
 * see only the test's own steps. The helpers lookUp, type and recharge stand for card entry with
 * Enter, key-by-key typing through the field's filter, and a full confirm with the OK button.
 * Expected bill numbers come from BillCounter::padded for today's date.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "db/BillCounter.h"
#include "db/Database.h"
#include "members/RechargeBillStore.h"
#include "members/TAddMoney_Frm.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>
#include <QTest>

namespace {
// Expected title and question of the okcancel box that a negative amount raises;
// withdrawalAsksFirst compares every first box against these.
const QString WithdrawTitle = QStringLiteral("Vantrel会员软件");
const QString WithdrawQuestion = QStringLiteral("充值金额为负数, 此操作相当于提现, 是否继续操作?");

// Fixture holding the screen under test plus shortcuts for an operator's actions and for reading
// results back from the database.
struct RechargeFixture : AppFixture {
    // Every helper and test acts on this one screen instance, fetched from the fixture by its
    // name.
    TAddMoney_Frm& s = screen<TAddMoney_Frm>("TAddMoney_Frm");

    // Clearing after showing matters: messages recorded while the screen opens would otherwise be
    // counted by tests that expect exactly one message.
    RechargeFixture() {
        ui.showScreen(s, ShowMode::Modeless);
        ui.clearRecords();
    }
    // Text is set as typed, untrimmed, so any trimming of the card number has to happen in the
    // screen's Enter handler.
    void lookUp(const QString& card) {
        s.edt_CardNo.text = card;
        fire(s, s.edt_CardNo, ScreenModel::Event::Enter);
    }
    // types key by key, as the amount field's key filter lets the keys through
    void type(Field& field, const QString& keys) {
        for (const QChar c : keys) {
            // Refused keys are dropped, not appended, and only accepted keys fire Change; for
            // example "1x2" leaves "12" with two Change events.
            if (field.accepts(c)) {
                field.text += c;
                fire(s, field, ScreenModel::Event::Change);
            }
        }
    }
    // The lookup result is not checked here, so a failed lookup only shows up as the screen's
    // response to OK.
    void recharge(const QString& card, const QString& amount) {
        lookUp(card);
        s.edt_AddMoney.text = amount;
        fire(s, s.BtnOk);
    }
    // Reading through Money::fromVariant lets tests compare balances exactly instead of as
    // floating-point values.
    Money balance(int memberId) {
        return Money::fromVariant(
            scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {memberId}));
    }
    // Bill number for today and the given counter value; counter 4 gives the yyyyMMdd date
    // followed by "4", as checked at the end of billNumbersGrowAndAreNeverReused.
    QString billNo(qint64 counter) const { return BillCounter::padded(QDate::currentDate(), counter); }
};
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the test
// of the same name.
class TestRecharge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rechargeWritesBillAndBalance();
    void refusals_data();
    void refusals();
    void withdrawalAsksFirst_data();
    void withdrawalAsksFirst();
    void billNumbersGrowAndAreNeverReused();
    void storeList();
    void amountKeyFilter();
    void gridReturnsToAllBillsNewestFirst();
    void cancelResetsAndCloses();
    void balanceStaysExactOverManyRecharges();
    void failureHalfWayLeavesNothing();
};

void TestRecharge::rechargeWritesBillAndBalance() {
    RechargeFixture f;
    const int id = f.addMember(
        QStringLiteral("8001"), QStringLiteral("张三"),
        {{"User_ChuZhi", "100"}, {"User_MoneyAll", "321.5"}, {"User_Num", 42}, {"User_Tel", "0571"}});
    // A fresh database starts the recharge series at 1, so the screen offers bill number 1 before
    // anything is entered.
    QCOMPARE(f.s.lbl_BillNo.text, f.billNo(1));
    QCOMPARE(f.s.cbStore.items, QStringList{QStringLiteral("总店")});
    QCOMPARE(f.s.cbStore.itemIndex, 0);
    // The amount stays disabled until a card has been looked up.
    QVERIFY(!f.s.edt_AddMoney.enabled);
    QVERIFY(f.s.btnExcel.enabled);

    // The surrounding spaces check that lookup trims the card number.
    f.lookUp(QStringLiteral(" 8001 "));
    QVERIFY(f.ui.messages().isEmpty());
    QVERIFY(!f.s.edt_CardNo.enabled);
    QVERIFY(f.s.edt_AddMoney.enabled);
    QCOMPARE(f.s.member.lbl_CardNo.text, QStringLiteral("8001"));
    QCOMPARE(f.s.member.lbl_Name.text, QStringLiteral("张三"));
    QCOMPARE(f.s.member.lbl_JiFen.text, QStringLiteral("42"));
    QCOMPARE(f.s.member.lbl_ChuZhiJinE.text, QStringLiteral("100"));
    QCOMPARE(f.s.member.lbl_SalePrice.text, QStringLiteral("321.5"));
    QCOMPARE(f.s.member.lbl_Tel.text, QStringLiteral("0571"));
    QVERIFY(DateText::parse(f.s.member.lbl_InputDate.text).isValid()); // the registration time
    // takeFocusRequest returns and clears the name of the field the screen last asked to focus.
    QCOMPARE(f.s.takeFocusRequest(nullptr), QStringLiteral("edt_AddMoney"));

    f.s.edt_AddMoney.text = QStringLiteral("50.5");
    // Enter in the amount field confirms just like the OK button.
    AppFixture::fire(f.s, f.s.edt_AddMoney, ScreenModel::Event::Enter); // Enter confirms
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("充值成功!")});
    QVERIFY(f.ui.errors().isEmpty());
    // 100 on the card plus 50.5 recharged gives 150.5.
    QCOMPARE(f.balance(id), Money::parse(QStringLiteral("150.5")).value());

    QSqlQuery q =
        f.db().exec(QStringLiteral("SELECT FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, FAfterMoney, "
                                   "FDate, FMaker, FAdminID FROM TblAddMoney"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), f.billNo(1));
    QCOMPARE(q.value(1).toInt(), id);
    // The default store's ID is looked up by its name because the test does not fix it.
    QCOMPARE(q.value(2).toInt(), f.scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = ?"),
                                          {QStringLiteral("总店")})
                                     .toInt());
    QCOMPARE(Money::fromVariant(q.value(3)).toShortest(), QStringLiteral("50.5"));
    QCOMPARE(Money::fromVariant(q.value(4)).toShortest(), QStringLiteral("100"));
    QCOMPARE(Money::fromVariant(q.value(5)).toShortest(), QStringLiteral("150.5"));
    QCOMPARE(DateText::parse(q.value(6)).date(), QDate::currentDate());
    // The maker column holds the trimmed admin name, while the admin ID is stored unchanged.
    QCOMPARE(q.value(7).toString(), f.state.MyAdminName.trimmed());
    QCOMPARE(q.value(8).toString(), f.state.MyAdminID);
    QVERIFY(!q.next());

    // back to the idle state with the next number
    QCOMPARE(f.s.lbl_BillNo.text, f.billNo(2));
    QVERIFY(f.s.edt_CardNo.enabled);
    QVERIFY(f.s.edt_CardNo.text.isEmpty());
    QVERIFY(f.s.member.lbl_CardNo.text.isEmpty());
    QVERIFY(!f.s.edt_AddMoney.enabled);
    QCOMPARE(f.s.takeFocusRequest(nullptr), QStringLiteral("edt_CardNo"));
    QCOMPARE(f.s.gridModel().rowCount(), 1);
    QCOMPARE(f.s.gridModel().text(0, QStringLiteral("充值后金额")), QStringLiteral("150.5"));
    QCOMPARE(f.s.gridModel().text(0, QStringLiteral("门店")), QStringLiteral("总店"));
}

// Each row names the card to look up, whether to confirm, the amount, whether to clear the store
// choice, the one expected message and the expected focus field, where empty means no focus
// request.
void TestRecharge::refusals_data() {
    QTest::addColumn<QString>("card"); // looked up first unless empty
    QTest::addColumn<bool>("confirm"); // then "确认"
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("noStore");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString notFound = QStringLiteral("录入的卡号不正确或不存在，请重新录入!");
    const QString notNumber = QStringLiteral("充值金额不是有效的数字，请重新输入!");
    QTest::newRow("no card typed") << "  " << false << "" << false << "卡号不能为空,请输入卡号!"
                                   << "edt_CardNo";
    QTest::newRow("unknown card") << "9999" << false << "" << false << notFound << "edt_CardNo";
    // Card 7777 belongs to two members in refusals, and the lookup treats that like an unknown
    // card.
    QTest::newRow("card of two members") << "7777" << false << "" << false << notFound << "edt_CardNo";
    // Confirming with no member looked up.
    QTest::newRow("no card looked up") << "" << true << "10" << false << "请先刷卡!"
                                       << "edt_CardNo";
    QTest::newRow("no amount") << "8001" << true << " " << false << "请输入充值金额!"
                               << "edt_AddMoney";
    QTest::newRow("no store") << "8001" << true << "10" << true << "请指定门店!"
                              << "";
    QTest::newRow("zero") << "8001" << true << "0" << false << "充值金额不能为零!"
                          << "edt_AddMoney";
    QTest::newRow("zero with decimals") << "8001" << true << "0.00" << false << "充值金额不能为零!"
                                        << "edt_AddMoney";
    // "-0" counts as zero, not as a withdrawal.
    QTest::newRow("minus zero") << "8001" << true << "-0" << false << "充值金额不能为零!"
                                << "edt_AddMoney";
    // A minus sign is only valid in front, and a lone sign or full stop is not a number.
    QTest::newRow("minus inside") << "8001" << true << "1-2" << false << notNumber << "edt_AddMoney";
    QTest::newRow("minus alone") << "8001" << true << "-" << false << notNumber << "edt_AddMoney";
    QTest::newRow("full stop alone") << "8001" << true << "." << false << notNumber << "edt_AddMoney";
}

void TestRecharge::refusals() {
    QFETCH(QString, card);
    QFETCH(bool, confirm);
    QFETCH(QString, amount);
    QFETCH(bool, noStore);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RechargeFixture f;
    const int id = f.addMember(QStringLiteral("8001"), QStringLiteral("张三"), {{"User_ChuZhi", "100"}});
    f.addMember(QStringLiteral("7777"), QStringLiteral("甲"));
    f.addMember(QStringLiteral("7777"), QStringLiteral("乙"));
    if (!card.isEmpty())
        f.lookUp(card);
    if (confirm) {
        // Discards the focus request left by the lookup, so the checked focus comes from OK alone.
        f.s.takeFocusRequest(nullptr);
        f.s.edt_AddMoney.text = amount;
        if (noStore)
            f.s.cbStore.itemIndex = -1;
        AppFixture::fire(f.s, f.s.BtnOk);
    }
    QCOMPARE(f.ui.messages(), QStringList{message});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.s.takeFocusRequest(nullptr), focus);
    // A card that is not found resets the card field and the member labels and disables the amount
    // and both buttons.
    if (message == QStringLiteral("录入的卡号不正确或不存在，请重新录入!")) {
        QVERIFY(f.s.edt_CardNo.text.isEmpty());
        QVERIFY(!f.s.edt_AddMoney.enabled && !f.s.BtnOk.enabled && !f.s.BtnCancel.enabled);
        QVERIFY(f.s.member.lbl_CardNo.text.isEmpty());
    }
    // Every refusal leaves no bill, an unchanged balance and the counter still at 1, so no bill
    // number is used up.
    QCOMPARE(f.count(QStringLiteral("TblAddMoney")), qint64(0));
    QCOMPARE(f.balance(id), Money::fromYuan(100));
    QCOMPARE(BillCounter::peek(f.db(), RechargeBillStore::Series), qint64(1));
}

// The card holds 100.25: withdrawing 50 leaves 50.25, withdrawing 100.25 leaves exactly 0, and
// 100.26 is refused only after the question has been answered yes.
void TestRecharge::withdrawalAsksFirst_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("balanceAfter");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("withdraw 50") << "-50" << true << "50.25" << QStringList{"充值成功!"};
    QTest::newRow("withdraw everything") << "-100.25" << true << "0" << QStringList{"充值成功!"};
    QTest::newRow("cancelled") << "-50" << false << "100.25" << QStringList{};
    // paying out money the card does not hold
    QTest::newRow("beyond the balance")
        << "-100.26" << true << "100.25" << QStringList{"提现金额不能大于储值金额!"};
}

void TestRecharge::withdrawalAsksFirst() {
    QFETCH(QString, amount);
    QFETCH(bool, answer);
    QFETCH(QString, balanceAfter);
    QFETCH(QStringList, messages);
    RechargeFixture f;
    const int id = f.addMember(QStringLiteral("8001"), QStringLiteral("张三"), {{"User_ChuZhi", "100.25"}});
    // Queued answer for the okcancel box; true means OK.
    f.ui.answers.push_back(answer);
    f.recharge(QStringLiteral("8001"), amount);
    // The question comes first in every row, the over-balance row included, so it is asked before
    // the balance check.
    QCOMPARE(f.ui.boxes.first().kind, QStringLiteral("okcancel"));
    QCOMPARE(f.ui.boxes.first().title, WithdrawTitle);
    QCOMPARE(f.ui.boxes.first().text, WithdrawQuestion);
    QCOMPARE(f.ui.messages(), messages);
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.balance(id), Money::parse(balanceAfter).value());
    // A bill is written only when the recharge succeeded.
    const bool written = messages == QStringList{QStringLiteral("充值成功!")};
    QCOMPARE(f.count(QStringLiteral("TblAddMoney")), qint64(written ? 1 : 0));
    if (written) {
        // A withdrawal is stored as a negative FAddMoney.
        QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT FAddMoney FROM TblAddMoney"))),
                 Money::parse(amount).value());
        QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT FAfterMoney FROM TblAddMoney"))),
                 Money::parse(balanceAfter).value());
    } else {
        // After a cancel or a refusal the member and amount stay on screen and the bill number is
        // not advanced.
        QVERIFY(!f.s.edt_CardNo.enabled); // the member stays in use for another amount
        QCOMPARE(f.s.edt_AddMoney.text, amount);
        QCOMPARE(f.s.lbl_BillNo.text, f.billNo(1));
    }
}

void TestRecharge::billNumbersGrowAndAreNeverReused() {
    RechargeFixture f;
    f.addMember(QStringLiteral("8001"), QStringLiteral("张三"));
    f.recharge(QStringLiteral("8001"), QStringLiteral("10"));
    f.recharge(QStringLiteral("8001"), QStringLiteral("20"));
    // Two recharges used numbers 1 and 2, so 3 is offered next.
    QCOMPARE(f.s.lbl_BillNo.text, f.billNo(3));
    // The next number comes from the counter, not from the bills, so deleting every bill must not
    // bring 1 or 2 back.
    f.db().exec(QStringLiteral("DELETE FROM TblAddMoney"));
    f.ui.showScreen(f.s, ShowMode::Modal); // shown again: the number is read afresh
    QCOMPARE(f.s.lbl_BillNo.text, f.billNo(3));
    f.ui.showScreen(f.s, ShowMode::Modeless);
    f.recharge(QStringLiteral("8001"), QStringLiteral("30"));
    // The first bill after the deletion takes number 3.
    QCOMPARE(f.scalar(QStringLiteral("SELECT FBillNo FROM TblAddMoney")).toString(), f.billNo(3));
    QCOMPARE(f.s.lbl_BillNo.text, f.billNo(4));
    // month and day with leading zeros, the counter without
    QCOMPARE(f.s.lbl_BillNo.text,
             QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("4"));
}

// First block: with every store hidden, showing the screen warns and leaves no store selected, and
// OK is then refused. Second block: the till's store ID limits the list.
void TestRecharge::storeList() {
    {
        RechargeFixture f;
        f.db().exec(QStringLiteral("UPDATE SL_Store SET StoreShow = '0'"));
        f.addMember(QStringLiteral("8001"), QStringLiteral("张三"));
        // Showing the screen again reloads the store list from the database.
        f.ui.showScreen(f.s, ShowMode::Modal);
        QCOMPARE(f.ui.messages(),
                 QStringList{QStringLiteral("数据库中没有找到本店的资料，请与管理员联系。")});
        QVERIFY(f.s.cbStore.items.isEmpty());
        QCOMPARE(f.s.cbStore.itemIndex, -1);
        // Drops the warning from showing the screen, so only the recharge's message is checked.
        f.ui.clearRecords();
        f.recharge(QStringLiteral("8001"), QStringLiteral("10"));
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("请指定门店!")});
        QCOMPARE(f.count(QStringLiteral("TblAddMoney")), qint64(0));
    }
    {
        // a till of one store lists only that store, and the bill carries it
        RechargeFixture f;
        f.addStore(QStringLiteral(" 西湖店 "));
        const int east = f.addStore(QStringLiteral("东门店"));
        // A nonzero store ID for this till restricts the list to that store.
        f.state.MyDianMianID = QString::number(east);
        f.ui.showScreen(f.s, ShowMode::Modal);
        QCOMPARE(f.s.cbStore.items, QStringList{QStringLiteral("东门店")});
        // With the ID set to "0", all shown stores are listed in the order they were added.
        f.state.MyDianMianID = QStringLiteral("0");
        f.ui.showScreen(f.s, ShowMode::Modeless);
        QCOMPARE(f.s.cbStore.items,
                 QStringList({QStringLiteral("总店"), QStringLiteral("西湖店"), QStringLiteral("东门店")}));
        f.addMember(QStringLiteral("8001"), QStringLiteral("张三"));
        f.lookUp(QStringLiteral("8001"));
        f.s.cbStore.itemIndex = 1; // stored with spaces, listed trimmed
        f.s.edt_AddMoney.text = QStringLiteral("5");
        AppFixture::fire(f.s, f.s.BtnOk);
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("充值成功!"));
        // The bill stores the store's ID, and the joined name still holds its spaces.
        QCOMPARE(
            f.scalar(QStringLiteral(
                         "SELECT s.StoreName FROM TblAddMoney b JOIN SL_Store s ON s.StoreID = b.FStoreID"))
                .toString(),
            QStringLiteral(" 西湖店 "));
    }
}

void TestRecharge::amountKeyFilter() {
    RechargeFixture f;
    f.addMember(QStringLiteral("8001"), QStringLiteral("张三"));
    f.lookUp(QStringLiteral("8001"));
    // The leading '-' is kept, while 'x', the second '.', the space and '+' are refused, which
    // leaves "-12.5".
    f.type(f.s.edt_AddMoney, QStringLiteral("-1x2..5 +"));
    QCOMPARE(f.s.edt_AddMoney.text, QStringLiteral("-12.5"));
    // Once the text holds a full stop, a second one is refused but digits are still accepted.
    f.s.edt_AddMoney.text = QStringLiteral("1.");
    QVERIFY(!f.s.edt_AddMoney.accepts(QLatin1Char('.')));
    QVERIFY(f.s.edt_AddMoney.accepts(QLatin1Char('7')));

    // a refused lookup disables the buttons; a key in the amount enables them again
    f.s.BtnOk.enabled = false;
    f.s.BtnCancel.enabled = false;
    f.s.edt_AddMoney.text.clear();
    // The simulated refusal disabled both buttons, and one accepted key must enable them again.
    f.type(f.s.edt_AddMoney, QStringLiteral("8"));
    QVERIFY(f.s.BtnOk.enabled && f.s.BtnCancel.enabled);

    // pasted text that is not an amount is cleared
    f.s.takeFocusRequest(nullptr);
    f.s.edt_AddMoney.text = QStringLiteral("12元");
    // A Change with invalid whole text clears the field and asks for focus back.
    AppFixture::fire(f.s, f.s.edt_AddMoney, ScreenModel::Event::Change);
    QVERIFY(f.s.edt_AddMoney.text.isEmpty());
    QCOMPARE(f.s.takeFocusRequest(nullptr), QStringLiteral("edt_AddMoney"));

    f.s.edt_AddMoney.text = QStringLiteral("1234567890");
    // The exit handler is called directly; ten digits raise the length message, and nine add no
    // second message.
    f.s.edt_AddMoneyExit();
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("充值金额长度不能超过9位!")});
    f.s.edt_AddMoney.text = QStringLiteral("123456789");
    f.s.edt_AddMoneyExit();
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY(f.ui.errors().isEmpty());
}

void TestRecharge::gridReturnsToAllBillsNewestFirst() {
    RechargeFixture f;
    f.addMember(QStringLiteral("8001"), QStringLiteral("张三"));
    f.addMember(QStringLiteral("8002"), QStringLiteral("李四"));
    f.recharge(QStringLiteral("8001"), QStringLiteral("1"));
    f.recharge(QStringLiteral("8002"), QStringLiteral("2"));
    f.recharge(QStringLiteral("8001"), QStringLiteral("3"));
    SqlGridModel& g = f.s.gridModel();
    QStringList captions;
    for (int c = 0; c < g.columnCount(); ++c)
        captions << g.headerData(c, Qt::Horizontal).toString();
    // The grid always shows these nine captions in this order.
    QCOMPARE(captions, QStringList({"单据号", "卡号", "姓名", "充值金额", "充值前金额", "充值后金额",
                                    "充值日期", "门店", "操作人"}));
    QCOMPARE(g.rowCount(), 3);
    // Bills are listed newest first, so bill 3 is at the top.
    QCOMPARE(g.text(0, QStringLiteral("单据号")), f.billNo(3));
    QCOMPARE(g.text(1, QStringLiteral("单据号")), f.billNo(2));
    QCOMPARE(g.text(2, QStringLiteral("单据号")), f.billNo(1));

    // A lookup limits the grid to that member's bills; 8001 has bills 1 and 3, so its latest
    // balance is 1 + 3 = 4.
    f.lookUp(QStringLiteral("8001"));
    QCOMPARE(g.rowCount(), 2);
    QCOMPARE(g.text(0, QStringLiteral("充值后金额")), QStringLiteral("4"));
    QCOMPARE(g.text(1, QStringLiteral("姓名")), QStringLiteral("张三"));
    f.s.edt_AddMoney.text = QStringLiteral("4");
    // After the recharge the grid shows every bill again: 4 rows, with the new bill on top
    // starting from 4.
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(g.rowCount(), 4);
    QCOMPARE(g.text(0, QStringLiteral("单据号")), f.billNo(4));
    QCOMPARE(g.text(0, QStringLiteral("充值前金额")), QStringLiteral("4"));
}

void TestRecharge::cancelResetsAndCloses() {
    RechargeFixture f;
    f.addMember(QStringLiteral("8001"), QStringLiteral("张三"));
    f.lookUp(QStringLiteral("8001"));
    f.s.edt_AddMoney.text = QStringLiteral("10");
    // Cancel both closes the screen and resets it, so reopening starts with no member.
    AppFixture::fire(f.s, f.s.BtnCancel);
    QVERIFY(f.ui.closed.contains(QStringLiteral("TAddMoney_Frm")));
    QVERIFY(f.s.edt_CardNo.enabled && f.s.edt_CardNo.text.isEmpty());
    QVERIFY(!f.s.edt_AddMoney.enabled && f.s.edt_AddMoney.text.isEmpty());
    QVERIFY(f.s.member.lbl_CardNo.text.isEmpty() && f.s.member.lbl_Name.text.isEmpty());
    QCOMPARE(f.count(QStringLiteral("TblAddMoney")), qint64(0));
}

void TestRecharge::balanceStaysExactOverManyRecharges() {
    RechargeFixture f;
    const int id = f.addMember(QStringLiteral("8001"), QStringLiteral("张三"));
    // Each cycle of four adds 0.1, 0.2, -0.3 and 12.35, a net 12.35, and the withdrawal brings the
    // balance back to exactly what it was before the cycle. 250 cycles make 3087.5, which only
    // holds with exact decimal arithmetic.
    const QStringList amounts = {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("-0.3"),
                                 QStringLiteral("12.35")};
    Money expected;
    for (int i = 0; i < 1000; ++i) {
        const QString amount = amounts.at(i % amounts.size());
        expected += Money::parse(amount).value();
        // Each withdrawal asks first, so a yes answer is queued for it.
        if (amount.startsWith(QLatin1Char('-')))
            f.ui.answers.push_back(true);
        f.recharge(QStringLiteral("8001"), amount);
    }
    QCOMPARE(f.ui.messages().count(QStringLiteral("充值成功!")), 1000);
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.balance(id).toShortest(), expected.toShortest());
    QSqlQuery q = f.db().exec(
        QStringLiteral("SELECT FAddMoney, FBeforeMoney, FAfterMoney FROM TblAddMoney ORDER BY FID"));
    Money running;
    int rows = 0;
    // Each row's before amount must equal the previous row's after amount, starting from the zero
    // balance of a new member.
    while (q.next()) {
        const Money add = Money::fromVariant(q.value(0));
        QCOMPARE(Money::fromVariant(q.value(1)), running);
        running += add;
        QCOMPARE(Money::fromVariant(q.value(2)), running);
        ++rows;
    }
    QCOMPARE(rows, 1000);
    QCOMPARE(running, expected);
}

void TestRecharge::failureHalfWayLeavesNothing() {
    RechargeFixture f;
    const int id = f.addMember(QStringLiteral("8001"), QStringLiteral("张三"), {{"User_ChuZhi", "7.5"}});
    // the balance change, written after the bill, fails
    if (f.t.isServer()) {
        f.db().execFixed(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN RAISE EXCEPTION 'balance locked'; END $$"));
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON User_Info "
                                        "FOR EACH ROW EXECUTE FUNCTION refuse_update()"));
    } else {
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON User_Info "
                                        "BEGIN SELECT RAISE(ABORT, 'balance locked'); END"));
    }
    f.recharge(QStringLiteral("8001"), QStringLiteral("20"));
    // The trigger's text reaches the operator as one error, and no success message follows.
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY(f.ui.errors().first().contains(QStringLiteral("balance locked")));
    QVERIFY(f.ui.messages().isEmpty());
    // The bill inserted before the failed update is rolled back, the counter does not advance and
    // no transaction is left open.
    QCOMPARE(f.count(QStringLiteral("TblAddMoney")), qint64(0));
    QCOMPARE(f.balance(id), Money::parse(QStringLiteral("7.5")).value());
    QCOMPARE(BillCounter::peek(f.db(), RechargeBillStore::Series), qint64(1));
    QVERIFY(!f.db().inTransaction());

    // the operator tries again once the fault is gone: the number was not used up
    f.db().execFixed(QStringLiteral("DROP TRIGGER refuse_update") +
                     (f.t.isServer() ? QStringLiteral(" ON User_Info") : QString()));
    // The failure left the member and amount on screen, so OK alone retries.
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("充值成功!")});
    QCOMPARE(f.scalar(QStringLiteral("SELECT FBillNo FROM TblAddMoney")).toString(), f.billNo(1));
    // The retry uses bill number 1, and 7.5 + 20 gives 27.5.
    QCOMPARE(f.balance(id), Money::parse(QStringLiteral("27.5")).value());
}

VTR_TEST_MAIN(TestRecharge)
#include "tst_recharge.moc"

/*
 * Drives the member points-redemption screen through a fixture that shows it modelessly, types
 * into its fields and fires Enter or OK, then checks the recorded messages, focus requests, field
 * enablement, the member's stored points and the rows in User_Cash. The fixture's constructor
 * writes the CashSeting threshold before showing the screen, so each test picks its threshold at
 * construction. A card lookup must come first, because the entry fields stay disabled until a
 * member is accepted. Table-driven tests cover lookup refusals, the card-password prompt, field
 * validation, the cash auto-fill and accepted amounts. The remaining tests cover a balance changed
 * by another till, running out of points, and a failure part-way through a write that must leave
 * nothing behind.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/Money.h"
#include "db/Database.h"
#include "members/TCashForm.h"
#include "members/TFrmCardPwd.h"
#include "screen/SqlGridModel.h"
#include "shop/CardPassword.h"

#include <QSqlQuery>
#include <QTest>

namespace {
struct RedemptionFixture : AppFixture {
    // Bound in the member initialiser, which runs before the constructor body, so the body can
    // already show the screen.
    TCashForm& s = screen<TCashForm>("TCashForm");

    // cashSeting is the points threshold applied at lookup. In the lookupRefusals table a member
    // with 100 points is refused at threshold 100 or 150 and accepted at 99, so the balance must
    // be strictly above it.
    explicit RedemptionFixture(int cashSeting = 0) {
        setSetting(QStringLiteral("CashSeting"), cashSeting);
        ui.showScreen(s, ShowMode::Modeless);
        // Discards what showing the screen recorded, so later checks of messages and errors see
        // only the test's own steps.
        ui.clearRecords();
    }
    // Takes the same path as pressing Enter in the card field. The screen trims the card text, so
    // " 6001 " still finds member 6001.
    void lookUp(const QString& card) {
        s.edtCardNo.text = card;
        fire(s, s.edtCardNo, ScreenModel::Event::Enter);
    }
    // Sets all five entry fields and fires no event. The cash auto-fill therefore happens only
    // when a test calls edtCashEnter. The remark defaults to empty, so a remark left from an
    // earlier entry is overwritten.
    void fill(const QString& item, const QString& value, const QString& points, const QString& cash,
              const QString& remark = {}) {
        s.edtItem.text = item;
        s.edtValue.text = value;
        s.edtPoints.text = points;
        s.edtCash.text = cash;
        s.edtRemark.text = remark;
    }
    // Reads User_Num from the database rather than from the label, so tests can tell what was
    // stored apart from what the screen displays.
    qint64 points(int memberId) {
        return scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {memberId})
            .toLongLong();
    }
    // This is not the negation of entryDisabled: with mixed states both return false, so each
    // check requires all five fields to agree.
    bool entryEnabled() const {
        return s.edtItem.enabled && s.edtValue.enabled && s.edtPoints.enabled && s.edtCash.enabled &&
               s.edtRemark.enabled;
    }
    bool entryDisabled() const {
        return !s.edtItem.enabled && !s.edtValue.enabled && !s.edtPoints.enabled && !s.edtCash.enabled &&
               !s.edtRemark.enabled;
    }
    // Returns true only when every field of the member display has empty text, and also when the
    // display holds no fields at all.
    bool displayEmpty() {
        for (Field* f : s.member.values()) {
            if (!f->text.isEmpty())
                return false;
        }
        return true;
    }
};

// The message each accepted redemption records.
const QString Ok = QStringLiteral("兑分成功！");
} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table that QFETCH
// reads in the slot of the same name without the suffix.
class TestRedemption : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redemptionWritesRowAndPoints();
    void lookupRefusals_data();
    void lookupRefusals();
    void cardPassword_data();
    void cardPassword();
    void fieldChecks_data();
    void fieldChecks();
    void cashFieldFillsIn_data();
    void cashFieldFillsIn();
    void acceptedAmounts_data();
    void acceptedAmounts();
    void fieldsDisabledWhenPointsRunOut();
    void pointsCheckedAsStoredNow();
    void failureHalfWayLeavesNothing();
};

// Covers the whole accepted path with threshold 100 and a member holding 200 points, from lookup
// through the written row to the grid contents.
void TestRedemption::redemptionWritesRowAndPoints() {
    RedemptionFixture f(100);
    const int id = f.addMember(QStringLiteral("6001"), QStringLiteral("王五"),
                               {{"User_Num", 200},
                                {"User_MoneyAll", "88.5"},
                                {"User_Sex", "女"},
                                {"User_Brithday", "1990-05-06"},
                                {"User_LikeColor", "清淡"},
                                {"User_Size", "绿茶"},
                                {"User_Yaowei", "西湖"},
                                {"User_Work", "教师"}});
    // The captions of the three preference fields are already set before any member is looked up.
    QCOMPARE(f.s.member.lblLikeColorCaption.text, QStringLiteral("口味："));
    QCOMPARE(f.s.member.lblSizeCaption.text, QStringLiteral("茶叶类型："));
    QCOMPARE(f.s.member.lblYaoWeiCaption.text, QStringLiteral("喜欢牌子："));
    // Before a lookup the entry fields are disabled, while the export button already works.
    QVERIFY(f.entryDisabled());
    QVERIFY(f.s.btnExcel.enabled);

    f.lookUp(QStringLiteral(" 6001 "));
    QVERIFY(f.ui.boxes.isEmpty());
    QVERIFY(f.entryEnabled());
    // takeFocusRequest returns the name of the field the screen asked to focus. Other tests also
    // call it only to discard a pending request before the step under test.
    QCOMPARE(f.s.takeFocusRequest(nullptr), QStringLiteral("edtItem"));
    // An accepted lookup empties the card field, ready for the next card.
    QVERIFY(f.s.edtCardNo.text.isEmpty());
    QCOMPARE(f.s.member.lbl_CardNo.text, QStringLiteral("6001"));
    QCOMPARE(f.s.member.lbl_Name.text, QStringLiteral("王五"));
    QCOMPARE(f.s.member.lbl_Gender.text, QStringLiteral("女"));
    QCOMPARE(f.s.member.lbl_JiFen.text, QStringLiteral("200"));
    QCOMPARE(f.s.member.lbl_SalePrice.text, QStringLiteral("88.5"));
    QCOMPARE(f.s.member.lbl_Birthday.text, QStringLiteral("1990-05-06"));
    QCOMPARE(f.s.member.lblLikeColor.text, QStringLiteral("清淡"));
    QCOMPARE(f.s.member.lblSize.text, QStringLiteral("绿茶"));
    QCOMPARE(f.s.member.lblYaoWei.text, QStringLiteral("西湖"));
    QCOMPARE(f.s.member.lbl_Job.text, QStringLiteral("教师"));

    // The item has surrounding spaces and a straight apostrophe, and the cash field is left empty
    // for the auto-fill to complete.
    f.fill(QStringLiteral(" it's a cup "), QStringLiteral("12.5"), QStringLiteral("10"), QString(),
           QStringLiteral("生日"));
    // The auto-fill sets cash to value minus points, so one point counts as one unit of money:
    // 12.5 − 10 = 2.5.
    f.s.edtCashEnter();
    QCOMPARE(f.s.edtCash.text, QStringLiteral("2.5"));
    AppFixture::fire(f.s, f.s.edtItem, ScreenModel::Event::Enter); // Enter in the item field confirms
    QCOMPARE(f.ui.messages(), QStringList{Ok});
    QVERIFY(f.ui.errors().isEmpty());
    // Both the database and the label drop from 200 to 190.
    QCOMPARE(f.points(id), qint64(190));
    QCOMPARE(f.s.member.lbl_JiFen.text, QStringLiteral("190"));
    QVERIFY(f.entryEnabled());
    // After success the member stays loaded and the item, value and cash fields are emptied for
    // the next redemption.
    QVERIFY(f.s.edtItem.text.isEmpty() && f.s.edtValue.text.isEmpty() && f.s.edtCash.text.isEmpty());
    QCOMPARE(f.s.takeFocusRequest(nullptr), QStringLiteral("edtItem"));

    QSqlQuery q =
        f.db().exec(QStringLiteral("SELECT UserID, UserCard, UserName, CashProName, CashProPrice, CashNum, "
                                   "CashAddMoney, CashNumOld, CashNumNew, CashAdmin, CashDate, CashOther "
                                   "FROM User_Cash"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), id);
    QCOMPARE(q.value(1).toString(), QStringLiteral("6001"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("王五"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("it’s a cup")); // trimmed and sanitized
    QCOMPARE(Money::fromVariant(q.value(4)).toShortest(), QStringLiteral("12.5"));
    QCOMPARE(q.value(5).toInt(), 10);
    QCOMPARE(Money::fromVariant(q.value(6)).toShortest(), QStringLiteral("2.5"));
    // CashNumOld and CashNumNew record the balance before and after the deduction: 200 and 190.
    QCOMPARE(Money::fromVariant(q.value(7)).toShortest(), QStringLiteral("200"));
    QCOMPARE(Money::fromVariant(q.value(8)).toShortest(), QStringLiteral("190"));
    // The operator recorded on the row is the logged-in administrator's name, taken from the
    // fixture's state.
    QCOMPARE(q.value(9).toString(), f.state.MyAdminName);
    // The next check expects exactly one row, from the single redemption so far.
    QVERIFY(!q.value(10).isNull()); // the time of insertion, from the database
    QCOMPARE(q.value(11).toString(), QStringLiteral("生日"));
    QVERIFY(!q.next());

    // the grid shows this member's redemptions, newest first
    const int other = f.addMember(QStringLiteral("6002"), QStringLiteral("赵六"), {{"User_Num", 500}});
    // This row is written straight to the table for another member. It must stay out of this
    // member's grid and appear only once the screen is shown again.
    f.db().exec(
        QStringLiteral("INSERT INTO User_Cash (UserID, UserCard, CashProName) VALUES (?, '6002', 'x')"),
        {other});
    // A second redemption, paid fully in points: 20 − 20 leaves 0 cash, and the balance goes from
    // 190 to 170.
    f.fill(QStringLiteral("茶叶"), QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("0"));
    AppFixture::fire(f.s, f.s.BtnOk);
    SqlGridModel& g = f.s.gridModel();
    // Only this member's two rows are listed, newest first. Row 0 is the new entry, and row 1 is
    // the earlier one with 2.5 cash.
    QCOMPARE(g.rowCount(), 2);
    QCOMPARE(g.text(0, QStringLiteral("产品名")), QStringLiteral("茶叶"));
    QCOMPARE(g.text(0, QStringLiteral("兑后积分")), QStringLiteral("170"));
    QCOMPARE(g.text(1, QStringLiteral("加现金")), QStringLiteral("2.5"));
    QStringList captions;
    for (int c = 0; c < g.columnCount(); ++c)
        captions << g.headerData(c, Qt::Horizontal).toString();
    // The grid has twelve fixed captions, in this order.
    QCOMPARE(captions, QStringList({"序号", "卡号", "姓名", "产品名", "价值", "兑分", "加现金", "兑前积分",
                                    "兑后积分", "操作员", "时间", "备注"}));
    // shown again: every member's redemptions, the member display empty
    f.ui.closeScreen(f.s);
    f.ui.showScreen(f.s, ShowMode::Modeless);
    // After the screen is shown again the grid lists all three rows, still newest first, and no
    // member is loaded.
    QCOMPARE(g.rowCount(), 3);
    QCOMPARE(g.text(0, QStringLiteral("产品名")), QStringLiteral("茶叶"));
    QCOMPARE(g.text(1, QStringLiteral("卡号")), QStringLiteral("6002"));
    QVERIFY(f.displayEmpty());
    QVERIFY(f.entryDisabled());
}

// Columns: the card typed, the threshold, the expected message (empty means none) and the field
// expected to get focus (empty means no request). Member 6001 holds 100 points.
void TestRedemption::lookupRefusals_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("cashSeting");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no card") << " " << 0 << "请输入卡号!"
                             << "edtCardNo";
    QTest::newRow("unknown card") << "9999" << 0 << "没有查到此用户!"
                                  << "edtCardNo";
    // A balance equal to the threshold is refused, like one below it.
    QTest::newRow("points equal to the threshold") << "6001" << 100 << "积分不够100分，不能兑分！"
                                                   << "";
    QTest::newRow("points below the threshold") << "6001" << 150 << "积分不够150分，不能兑分！"
                                                << "";
    QTest::newRow("points above the threshold") << "6001" << 99 << ""
                                                << "edtItem";
}

// First accepts another member, so the test can see whether a refusal clears the member who was
// shown before.
void TestRedemption::lookupRefusals() {
    QFETCH(QString, card);
    QFETCH(int, cashSeting);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RedemptionFixture f(cashSeting);
    f.addMember(QStringLiteral("6001"), QStringLiteral("王五"), {{"User_Num", 100}});
    f.addMember(QStringLiteral("5001"), QStringLiteral("前一位"), {{"User_Num", 1000}});
    // This member holds 1000 points, above every threshold in the table, so this lookup always
    // succeeds.
    f.lookUp(QStringLiteral("5001")); // a member in use before
    QVERIFY(f.entryEnabled());
    f.ui.clearRecords();
    // Discards the focus request left by the first lookup.
    f.s.takeFocusRequest(nullptr);
    f.lookUp(card);
    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.s.takeFocusRequest(nullptr), focus);
    if (message.isEmpty()) {
        QCOMPARE(f.s.member.lbl_Name.text, QStringLiteral("王五"));
        QVERIFY(f.entryEnabled());
    } else if (card.trimmed().isEmpty()) {
        QCOMPARE(f.s.member.lbl_Name.text, QStringLiteral("前一位")); // nothing looked up
    } else {
        QVERIFY(f.displayEmpty());
        QVERIFY(f.entryDisabled());
        QVERIFY(!f.s.memberId().isValid());
    }
}

// enabled is the FEnabledCard setting, and closePrompt means the prompt is left with its close
// button instead of OK. accepted says whether the member should end up loaded.
void TestRedemption::cardPassword_data() {
    QTest::addColumn<int>("enabled");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closePrompt");
    QTest::addColumn<bool>("accepted");
    // The typed password has spaces around it and still matches, so the typed text is trimmed
    // before the comparison.
    QTest::newRow("right") << 1 << "8866"
                           << " 8866 " << false << true;
    QTest::newRow("wrong") << 1 << "8866"
                           << "8867" << false << false;
    QTest::newRow("prompt closed") << 1 << "8866"
                                   << "" << true << false;
    // When no password is stored, closing the prompt does not refuse the member.
    QTest::newRow("no password, prompt closed") << 1 << ""
                                                << "" << true << true;
    // With card passwords switched off, no prompt is shown and the member is accepted.
    QTest::newRow("passwords off") << 0 << "8866"
                                   << "" << false << true;
}

void TestRedemption::cardPassword() {
    QFETCH(int, enabled);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, closePrompt);
    QFETCH(bool, accepted);
    RedemptionFixture f;
    f.setSetting(QStringLiteral("FEnabledCard"), enabled);
    // The password is stored in the form CardPassword::stored produces, not as typed.
    f.addMember(QStringLiteral("6001"), QStringLiteral("王五"),
                {{"User_Num", 300}, {"User_CardPWD", CardPassword::stored(stored)}, {"User_Tel", "13800"}});
    // Runs while the prompt is shown modally: it types the password and presses either OK or
    // close, which ends the modal loop.
    f.ui.whileModal[QStringLiteral("TFrmCardPwd")] = [&](ScreenModel& m) {
        auto& prompt = static_cast<TFrmCardPwd&>(m);
        prompt.edtCardPwd.text = typed;
        AppFixture::fire(prompt, closePrompt ? prompt.btnClose : prompt.btnOk);
    };
    f.lookUp(QStringLiteral("6001"));
    QCOMPARE(f.ui.isShown(QStringLiteral("TFrmCardPwd")), false);
    // The prompt counts as asked only if it was the first screen shown during the lookup, and that
    // must happen exactly when the setting is 1.
    const bool asked = !f.ui.shown.isEmpty() && f.ui.shown.first().screen == QLatin1String("TFrmCardPwd");
    QCOMPARE(asked, enabled == 1);
    if (accepted) {
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(f.s.member.lbl_Name.text, QStringLiteral("王五"));
        QVERIFY(f.entryEnabled());
    } else {
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("录入的卡密码不正确!")});
        QVERIFY(f.displayEmpty()); // nothing of the member is shown
        QVERIFY(f.entryDisabled());
        // The grid's statement carries no bound values, so it was not narrowed to the refused
        // member.
        QCOMPARE(f.s.gridModel().statementValues(), QVariantList{});
    }
    QVERIFY(f.screen<TFrmCardPwd>("TFrmCardPwd").edtCardPwd.text.isEmpty()); // no password stays behind
}

// Each row breaks one field while the others are valid, and names the expected message and the
// field that should get focus. Rows that break a later field keep the earlier ones valid, so the
// checks run as item, value, points, cash.
void TestRedemption::fieldChecks_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no item") << " "
                             << "12.5"
                             << "10"
                             << "2.5"
                             << "物品不能为空！"
                             << "edtItem";
    QTest::newRow("no value") << "杯"
                              << ""
                              << "10"
                              << "2.5"
                              << "价值不能为空！"
                              << "edtValue";
    QTest::newRow("value with letters") << "杯"
                                        << "12a"
                                        << "10"
                                        << "2.5"
                                        << "价值只能输入数字！"
                                        << "edtValue";
    // The value must be a plain decimal: a second full stop, or a full stop alone, is refused.
    QTest::newRow("value with two full stops") << "杯"
                                               << "1.2.5"
                                               << "1"
                                               << "0.25"
                                               << "价值只能输入数字！"
                                               << "edtValue";
    QTest::newRow("value a full stop") << "杯"
                                       << "."
                                       << "1"
                                       << "0"
                                       << "价值只能输入数字！"
                                       << "edtValue";
    QTest::newRow("no points") << "杯"
                               << "12.5"
                               << ""
                               << "2.5"
                               << "所兑积分不能为空！"
                               << "edtPoints";
    // "10.0" is refused even though it is a whole number, and "-5" gets the same whole-number
    // message instead of the positive one, so points must be plain digits.
    QTest::newRow("points with decimals") << "杯"
                                          << "12.5"
                                          << "10.0"
                                          << "2.5"
                                          << "所兑积分必须是整数！"
                                          << "edtPoints";
    QTest::newRow("negative points") << "杯"
                                     << "12.5"
                                     << "-5"
                                     << "17.5"
                                     << "所兑积分必须是整数！"
                                     << "edtPoints";
    // "00" passes the digits check and is refused only as zero.
    QTest::newRow("zero points") << "杯"
                                 << "12.5"
                                 << "00"
                                 << "12.5"
                                 << "所兑积分必须是大于0的正整数！"
                                 << "edtPoints";
    // The member holds 200, so 201 is refused even though the value of 500 would cover it.
    QTest::newRow("more than held") << "杯"
                                    << "500"
                                    << "201"
                                    << "299"
                                    << "所兑积分不能大于当前积分！"
                                    << "edtPoints";
    QTest::newRow("more than the value") << "杯"
                                         << "15"
                                         << "20"
                                         << "0"
                                         << "所兑积分不能大于价值！"
                                         << "edtPoints";
    QTest::newRow("no cash") << "杯"
                             << "12.5"
                             << "10"
                             << ""
                             << "加现金不能为空！"
                             << "edtCash";
    // A comma is not taken as a decimal separator, and a minus sign makes cash count as not a
    // number.
    QTest::newRow("cash with a comma") << "杯"
                                       << "12.5"
                                       << "10"
                                       << "2,5"
                                       << "加现金必须是数字！"
                                       << "edtCash";
    QTest::newRow("negative cash") << "杯"
                                   << "12.5"
                                   << "10"
                                   << "-2.5"
                                   << "加现金必须是数字！"
                                   << "edtCash";
    // Cash must equal value minus points exactly: 12.5 − 10 = 2.5, so 3 is refused. 2.4999 is
    // refused too, although it rounds to 2.50 at two decimals. Neither case asks for focus.
    QTest::newRow("cash not value - points") << "杯"
                                             << "12.5"
                                             << "10"
                                             << "3"
                                             << "加现金数值不对，请点击加现金输入框，程序自动运算！"
                                             << "";
    QTest::newRow("cash too small") << "杯"
                                    << "12.5"
                                    << "10"
                                    << "2.4999"
                                    << "加现金数值不对，请点击加现金输入框，程序自动运算！"
                                    << "";
}

// A refused entry writes no row, leaves the stored points at 200 and returns focus as listed in
// the table.
void TestRedemption::fieldChecks() {
    QFETCH(QString, item);
    QFETCH(QString, value);
    QFETCH(QString, points);
    QFETCH(QString, cash);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RedemptionFixture f;
    const int id = f.addMember(QStringLiteral("6001"), QStringLiteral("王五"), {{"User_Num", 200}});
    f.lookUp(QStringLiteral("6001"));
    f.s.takeFocusRequest(nullptr);
    f.fill(item, value, points, cash);
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(f.ui.messages(), QStringList{message});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.s.takeFocusRequest(nullptr), focus);
    QCOMPARE(f.count(QStringLiteral("User_Cash")), qint64(0));
    QCOMPARE(f.points(id), qint64(200));
    // Pressing OK validates the cash field but never rewrites it; only the auto-fill does that.
    QCOMPARE(f.s.edtCash.text, cash);
}

// Expected cash after the auto-fill. 100.05 − 100 gives 0.05, and a value of "12.50" gives "2.5",
// so the result is written in its shortest form.
void TestRedemption::cashFieldFillsIn_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("cash");    // what the field shows afterwards
    QTest::addColumn<QString>("message"); // a refusing check: the field keeps what it had
    QTest::newRow("part cash") << "杯"
                               << "12.5"
                               << "10"
                               << "2.5"
                               << "";
    QTest::newRow("all points") << "杯"
                                << "50"
                                << "50"
                                << "0"
                                << "";
    QTest::newRow("cents") << "杯"
                           << "100.05"
                           << "100"
                           << "0.05"
                           << "";
    QTest::newRow("trailing zeros") << "杯"
                                    << "12.50"
                                    << "10"
                                    << "2.5"
                                    << "";
    // 10 points against a value of 9.99 is refused, so the auto-fill checks points against the
    // value before computing.
    QTest::newRow("more points than value") << "杯"
                                            << "9.99"
                                            << "10"
                                            << "x"
                                            << "所兑积分不能大于价值！";
    // The auto-fill also checks the item, so it validates the earlier fields before it computes
    // anything.
    QTest::newRow("no item") << ""
                             << "12.5"
                             << "10"
                             << "x"
                             << "物品不能为空！";
}

// Fills cash with "x" so that a refused auto-fill can be seen leaving the field as it was.
void TestRedemption::cashFieldFillsIn() {
    QFETCH(QString, item);
    QFETCH(QString, value);
    QFETCH(QString, points);
    QFETCH(QString, cash);
    QFETCH(QString, message);
    RedemptionFixture f;
    f.addMember(QStringLiteral("6001"), QStringLiteral("王五"), {{"User_Num", 200}});
    f.lookUp(QStringLiteral("6001"));
    f.fill(item, value, points, QStringLiteral("x"));
    f.s.edtCashEnter();
    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.s.edtCash.text, cash);
}

// In every row cash equals value minus points. "2.50" is accepted as equal to 2.5.
void TestRedemption::acceptedAmounts_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("cash");
    QTest::newRow("points cover the value") << "50"
                                            << "50"
                                            << "0";
    QTest::newRow("cash added") << "12.5"
                                << "10"
                                << "2.5";
    QTest::newRow("cash with trailing zero") << "12.5"
                                             << "10"
                                             << "2.50";
    QTest::newRow("cents") << "100.05"
                           << "100"
                           << "0.05";
}

// Stored amounts are compared as Money, so the typed "2.50" and the stored 2.5 match.
void TestRedemption::acceptedAmounts() {
    QFETCH(QString, value);
    QFETCH(QString, points);
    QFETCH(QString, cash);
    RedemptionFixture f;
    const int id = f.addMember(QStringLiteral("6001"), QStringLiteral("王五"), {{"User_Num", 200}});
    f.lookUp(QStringLiteral("6001"));
    f.fill(QStringLiteral("杯"), value, points, cash);
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(f.ui.messages(), QStringList{Ok});
    // The balance after the redemption is 200 minus the points redeemed.
    QCOMPARE(f.points(id), 200 - points.toLongLong());
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT CashAddMoney FROM User_Cash"))),
             Money::parse(cash).value());
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT CashProPrice FROM User_Cash"))),
             Money::parse(value).value());
}

void TestRedemption::fieldsDisabledWhenPointsRunOut() {
    RedemptionFixture f(20); // tested at lookup only: the member may redeem down to zero
    const int id = f.addMember(QStringLiteral("6001"), QStringLiteral("王五"), {{"User_Num", 30}});
    f.lookUp(QStringLiteral("6001"));
    f.fill(QStringLiteral("杯"), QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("0"));
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(f.s.member.lbl_JiFen.text, QStringLiteral("5"));
    QVERIFY(f.entryEnabled());
    // Redeems the last 5 points: 5.5 − 5 = 0.5 cash.
    f.fill(QStringLiteral("勺"), QStringLiteral("5.5"), QStringLiteral("5"), QStringLiteral("0.5"));
    // Discards the pending request so the final focus check sees only what the second redemption
    // asked for.
    f.s.takeFocusRequest(nullptr);
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(f.ui.messages(), QStringList({Ok, Ok}));
    QCOMPARE(f.points(id), qint64(0));
    QCOMPARE(f.s.member.lbl_JiFen.text, QStringLiteral("0"));
    // At zero points entry is disabled, the fields are emptied and no focus is requested.
    QVERIFY(f.entryDisabled());
    QVERIFY(f.s.edtItem.text.isEmpty() && f.s.edtPoints.text.isEmpty() && f.s.edtRemark.text.isEmpty());
    QCOMPARE(f.s.takeFocusRequest(nullptr), QString());
}

// The screen shows 200 while the database is set to 8 behind its back. OK checks against the
// stored balance, refuses 10, and updates the label to 8.
void TestRedemption::pointsCheckedAsStoredNow() {
    RedemptionFixture f;
    const int id = f.addMember(QStringLiteral("6001"), QStringLiteral("王五"), {{"User_Num", 200}});
    f.lookUp(QStringLiteral("6001"));
    // another till spends points while this screen shows 200
    f.db().exec(QStringLiteral("UPDATE User_Info SET User_Num = 8 WHERE User_ID = ?"), {id});
    f.fill(QStringLiteral("杯"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"));
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("所兑积分不能大于当前积分！")});
    QCOMPARE(f.s.member.lbl_JiFen.text, QStringLiteral("8"));
    QCOMPARE(f.points(id), qint64(8));
    QCOMPARE(f.count(QStringLiteral("User_Cash")), qint64(0));
    // 8 points with 2 cash against a value of 10 passes, and the row records the stored 8 as the
    // balance before.
    f.fill(QStringLiteral("杯"), QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("2"));
    AppFixture::fire(f.s, f.s.BtnOk);
    QCOMPARE(f.ui.lastMessage(), Ok);
    QCOMPARE(f.points(id), qint64(0));
    QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT CashNumOld FROM User_Cash"))),
             Money::fromYuan(8));
}

// A trigger rejects every update to User_Info, so lowering the points fails after the User_Cash
// row has been inserted.
void TestRedemption::failureHalfWayLeavesNothing() {
    RedemptionFixture f;
    const int id = f.addMember(QStringLiteral("6001"), QStringLiteral("王五"), {{"User_Num", 200}});
    f.lookUp(QStringLiteral("6001"));
    // lowering the points, written after the redemption row, fails
    if (f.t.isServer()) {
        f.db().execFixed(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN RAISE EXCEPTION 'points locked'; END $$"));
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON User_Info "
                                        "FOR EACH ROW EXECUTE FUNCTION refuse_update()"));
    } else {
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON User_Info "
                                        "BEGIN SELECT RAISE(ABORT, 'points locked'); END"));
    }
    f.fill(QStringLiteral("杯"), QStringLiteral("12.5"), QStringLiteral("10"), QStringLiteral("2.5"));
    AppFixture::fire(f.s, f.s.BtnOk);
    // Exactly one error carries the trigger's text, and no success message follows it.
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY(f.ui.errors().first().contains(QStringLiteral("points locked")));
    QVERIFY(f.ui.messages().isEmpty());
    // No User_Cash row remains, and points and label stay at 200, so the inserted row was undone
    // together with the failed update.
    QCOMPARE(f.count(QStringLiteral("User_Cash")), qint64(0));
    QCOMPARE(f.points(id), qint64(200));
    QCOMPARE(f.s.member.lbl_JiFen.text, QStringLiteral("200"));
    QCOMPARE(f.s.edtItem.text, QStringLiteral("杯")); // kept for another try
    // No transaction is left open once the failure has been reported.
    QVERIFY(!f.db().inTransaction());
}

VTR_TEST_MAIN(TestRedemption)
#include "tst_redemption.moc"

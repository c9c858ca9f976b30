/*
 * Drives the plain-entry sale screen (TSaleForm) and the code-scanning sale screen (TSale3Form)
 * through a scripted UI backed by a test database, checking messages, focus requests, labels and
 * stored S_Order rows. Every test builds a fresh SaleFixture, seeds members, settings or products,
 * and opens a screen modeless. A member is then identified through the card field and buttons are
 * fired. The screens keep each unpaid line as an S_Order row keyed by the member's ID; rows with
 * UserID 0 belong to no member. Modal helper screens such as the card password prompt and the
 * goods search are answered by handlers registered in ui.whileModal, which run while that screen
 * is up.
 */
#include "AppFixture.h"
#include "StubScreen.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "db/Database.h"
#include "members/TFrmCardPwd.h"
#include "sales/TFrmGoodsQuery.h"
#include "sales/TSale3Form.h"
#include "sales/TSaleForm.h"
#include "screen/SqlGridModel.h"
#include "shell/TMain.h"
#include "shop/CardPassword.h"
#include "shop/MemberHistory.h"
#include "shop/SalePricing.h"

#include <QTest>

namespace {
using Event = ScreenModel::Event;

// Formats today's date shifted by the given number of days, so expiry dates stay relative to when
// the test runs; negative values give past dates.
QString inDays(int days) {
    return DateText::formatDate(QDate::currentDate().addDays(days));
}

// Adds helpers shared by the sale tests to AppFixture: member seeding, opening either sale screen,
// identifying a card, keying a line, choosing a discount and counting a member's unpaid lines.
struct SaleFixture : AppFixture {
    // Both screens are looked up by name from the fixture's screen set, so every test reaches the
    // same instances through these references.
    TSaleForm& plain = screen<TSaleForm>("TSaleForm");
    TSale3Form& scanning = screen<TSale3Form>("TSale3Form");

    // Seeds a member with a card that expires in a year and a stored value of 200, then returns
    // the new member's ID from addMember.
    int member(const QString& card, const QVariantMap& more = {}) {
        // Entries in more are copied over these defaults, so a test can replace the expiry date or
        // add columns such as User_Stop or User_CardPWD.
        QVariantMap columns{{QStringLiteral("User_Date"), inDays(365)}, {QStringLiteral("User_ChuZhi"), 200}};
        for (auto it = more.begin(); it != more.end(); ++it)
            columns[it.key()] = it.value();
        // The member name is a fixed prefix followed by the card number.
        return addMember(card, QStringLiteral("会员") + card, columns);
    }
    // Opens the plain screen, or the scanning one when scan is true, and returns it through their
    // common ConsumptionScreen type.
    ConsumptionScreen& open(bool scan) {
        // The cast gives both branches of the conditional the same reference type, because
        // TSaleForm and TSale3Form differ.
        ConsumptionScreen& s = scan ? static_cast<ConsumptionScreen&>(scanning) : plain;
        ui.showScreen(s, ShowMode::Modeless); // a modal screen of the scripted UI would close at once
        return s;
    }
    // Types the card into the card field and clicks BtnOk, which is how either screen looks the
    // member up.
    void identify(ConsumptionScreen& s, const QString& card) {
        s.UserCard.text = card;
        s.fire(s.isScanning() ? QStringLiteral("BtnOk") : QStringLiteral("BtnOk"), Event::Click);
    }
    // a line on the plain screen, the price run through the discount as the operator types it
    void addLine(const QString& name, const QString& price, const QString& quantity = QStringLiteral("1")) {
        plain.EditProName.text = name;
        plain.EditProPrice.text = price;
        // The Change event on the price runs the discount, so the discounted price and points
        // fields are filled in before the line is added.
        plain.fire(QStringLiteral("EditProPrice"), Event::Change);
        plain.EditProShuliang.text = quantity;
        fire(plain, plain.BtnJoinBuy);
    }
    // Selects the discount by its text; an unknown factor leaves itemIndex at -1, which
    // discountedPriceAndPoints checks for.
    void chooseDiscount(ConsumptionScreen& s, const QString& factor) {
        s.ComboBoxDiscount.itemIndex = int(s.ComboBoxDiscount.items.indexOf(factor));
        s.ComboBoxDiscount.text = factor;
    }
    // Counts the member's rows in S_Order, which are the lines added but not yet paid.
    qint64 pending(int memberId) {
        return scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE UserID = ?"), {memberId})
            .toLongLong();
    }
};
} // namespace

// Each slot with a _data twin runs once per row that the twin adds, fetching that row's columns
// with QFETCH.
class TestConsumption : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void discountedPriceAndPoints_data();
    void discountedPriceAndPoints();
    void addValidation_data();
    void addValidation();
    void lineIsStoredExactlyAndSummed();
    void openingShowsUnkeyedLines();
    void identificationRefusals_data();
    void identificationRefusals();
    void cardPassword_data();
    void cardPassword();
    void secondMemberWaitsForPendingLines();
    void deleteAbandonAndClose();
    void scanningAndGoodsSearchHandBack();
    void historyOpensMemberQuery();
    void mainWindowOpensTheScreenOfTheSalesMode();
};

// The points expected in these rows are the discounted price times pointsPer100 divided by 100,
// with the fraction dropped. For example, 58.5 at 10 per 100 gives 5.85, which is kept as 5.
void TestConsumption::discountedPriceAndPoints_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("pointsPer100");
    QTest::addColumn<QString>("salePrice");
    QTest::addColumn<QString>("points");
    QTest::newRow("9 at 0.9") << "9"
                              << "0.9" << 2 << 100 << "8.1"
                              << "8";
    // 12.5 and 13.5 rounded to whole numbers give 12 and 14: exact halves go to the even neighbour
    // rather than always up.
    QTest::newRow("12.5, no decimals, half to even") << "12.5"
                                                     << "1" << 0 << 100 << "12"
                                                     << "12";
    QTest::newRow("13.5, no decimals, half to even") << "13.5"
                                                     << "1" << 0 << 100 << "14"
                                                     << "14";
    // 12.25 times 0.9 is 11.025, and rounding half to even at two decimals gives 11.02 rather than
    // 11.03.
    QTest::newRow("11.025 to two decimals") << "12.25"
                                            << "0.9" << 2 << 100 << "11.02"
                                            << "11";
    QTest::newRow("58.5 at 10 per 100") << "58.5"
                                        << "1" << 2 << 10 << "58.5"
                                        << "5";
    // 58 times 1 divided by 100 is 0.58, which drops to 0 points.
    QTest::newRow("58 at 1 per 100") << "58"
                                     << "1" << 2 << 1 << "58"
                                     << "0";
}

void TestConsumption::discountedPriceAndPoints() {
    QFETCH(QString, price);
    QFETCH(QString, factor);
    QFETCH(int, decimals);
    QFETCH(int, pointsPer100);
    QFETCH(QString, salePrice);
    QFETCH(QString, points);
    SaleFixture f;
    // FFloatNum sets how many decimals the discounted price keeps, and JifenSeting sets the points
    // earned per 100 of price.
    f.setSetting(QStringLiteral("FFloatNum"), decimals);
    f.setSetting(QStringLiteral("JifenSeting"), pointsPer100);
    ConsumptionScreen& s = f.open(false);
    f.chooseDiscount(s, factor);
    // Guards the row's factor: an index of -1 would mean the factor is not in the combo box, and
    // the comparisons below would not test the intended discount.
    QVERIFY(s.ComboBoxDiscount.itemIndex >= 0);
    s.EditProPrice.text = price;
    s.fire(QStringLiteral("EditProPrice"), Event::Change);
    QCOMPARE(s.EditProSalePrice.text, salePrice);
    QCOMPARE(s.EditProJIfen.text, points);
    // A computed price must not raise any message box.
    QVERIFY(f.ui.messages().isEmpty());
}

// Every row after the first has an identified member and exactly one bad field, so each row checks
// a single refusal, its message and where focus goes.
void TestConsumption::addValidation_data() {
    QTest::addColumn<bool>("identified");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("salePrice");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no member") << false << "本店"
                               << "红茶"
                               << "10"
                               << "10"
                               << "10"
                               << "1"
                               << "请先刷卡！"
                               << "UserCard";
    QTest::newRow("no brand") << true << ""
                              << "红茶"
                              << "10"
                              << "10"
                              << "10"
                              << "1"
                              << "请选择品牌！"
                              << "ComboBoxBrand";
    QTest::newRow("no product") << true << "本店"
                                << ""
                                << "10"
                                << "10"
                                << "10"
                                << "1"
                                << "产品不能为空！"
                                << "EditProName";
    QTest::newRow("no price") << true << "本店"
                              << "红茶"
                              << ""
                              << "10"
                              << "10"
                              << "1"
                              << "价格不能为空！"
                              << "EditProPrice";
    // Two decimal points make the price fail as a number even though the other fields are valid.
    QTest::newRow("price two stops") << true << "本店"
                                     << "红茶"
                                     << "1..2"
                                     << "1"
                                     << "1"
                                     << "1"
                                     << "价格只能为数字!"
                                     << "EditProPrice";
    QTest::newRow("no discounted price") << true << "本店"
                                         << "红茶"
                                         << "10"
                                         << ""
                                         << "10"
                                         << "1"
                                         << "打折价不能为空！"
                                         << "EditProSalePrice";
    QTest::newRow("discounted price text") << true << "本店"
                                           << "红茶"
                                           << "10"
                                           << "9a"
                                           << "9"
                                           << "1"
                                           << "打折价只能为数字!"
                                           << "EditProSalePrice";
    // A discounted price of 10.01 over a list price of 10 is refused, while an equal price is
    // accepted, as lineIsStoredExactlyAndSummed shows.
    QTest::newRow("discounted above list") << true << "本店"
                                           << "红茶"
                                           << "10"
                                           << "10.01"
                                           << "10"
                                           << "1"
                                           << "打折价不能大于价格!"
                                           << "EditProSalePrice";
    QTest::newRow("no points") << true << "本店"
                               << "红茶"
                               << "10"
                               << "10"
                               << ""
                               << "1"
                               << "积分不能为空！"
                               << "EditProJIfen";
    QTest::newRow("points text") << true << "本店"
                                 << "红茶"
                                 << "10"
                                 << "10"
                                 << "x"
                                 << "1"
                                 << "积分只能为数字!"
                                 << "EditProJIfen";
    QTest::newRow("no quantity") << true << "本店"
                                 << "红茶"
                                 << "10"
                                 << "10"
                                 << "10"
                                 << ""
                                 << "数量不能为空！"
                                 << "EditProShuliang";
    // A fractional quantity is refused; lineIsStoredExactlyAndSummed shows that 0 is still
    // accepted.
    QTest::newRow("quantity 2.5") << true << "本店"
                                  << "红茶"
                                  << "10"
                                  << "10"
                                  << "10"
                                  << "2.5"
                                  << "数量只能为正整数!"
                                  << "EditProShuliang";
}

void TestConsumption::addValidation() {
    QFETCH(bool, identified);
    QFETCH(QString, brand);
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, salePrice);
    QFETCH(QString, points);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    SaleFixture f;
    f.member(QStringLiteral("A1"));
    // An unkeyed line already in S_Order gives a nonzero count to compare against, so the check
    // below shows that a refused add neither inserts nor removes rows.
    f.db().exec(QStringLiteral("INSERT INTO S_Order (UserID, ProName) VALUES (0, '旧')"));
    TSaleForm& s = f.plain;
    f.open(false);
    if (identified)
        f.identify(s, QStringLiteral("A1"));
    s.ComboBoxBrand.text = brand;
    s.EditProName.text = name;
    s.EditProPrice.text = price;
    s.EditProSalePrice.text = salePrice;
    s.EditProJIfen.text = points;
    s.EditProShuliang.text = quantity;
    const qint64 before = f.count(QStringLiteral("S_Order"));
    // Drops the messages recorded while opening and identifying, so only the refusal from the add
    // is compared.
    f.ui.clearRecords();
    // The first call discards any focus request left from opening and identifying, so the later
    // call returns only the request made by the refused add.
    s.takeFocusRequest(nullptr);
    AppFixture::fire(s, s.BtnJoinBuy);
    QCOMPARE(f.ui.messages(), QStringList{message});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(s.takeFocusRequest(nullptr), focus);
    QCOMPARE(f.count(QStringLiteral("S_Order")), before);
}

// JifenSeting is 10, so 58.5 earns 5 points per unit (5.85 truncated). Three units store 175.5 and
// 15 points. The second line, 0.1 at 0.9 times 3, stores 0.27 and 0 points, and the hand-typed
// third line stores 0. That gives totals of 175.77 and 15.00.
void TestConsumption::lineIsStoredExactlyAndSummed() {
    SaleFixture f;
    f.setSetting(QStringLiteral("JifenSeting"), 10);
    const int id = f.member(QStringLiteral("A1"));
    TSaleForm& s = f.plain;
    f.open(false);
    f.identify(s, QStringLiteral("A1"));
    f.addLine(QStringLiteral("龙井"), QStringLiteral("58.5"), QStringLiteral("3"));
    f.chooseDiscount(s, QStringLiteral("0.9"));
    // The discount is chosen only after the first line, so the first line is keyed at the
    // preselected factor 1.
    f.addLine(QStringLiteral("点心"), QStringLiteral("0.1"), QStringLiteral("3"));
    // a discounted price equal to the list price, and a quantity of 0
    s.EditProName.text = QStringLiteral("赠品");
    s.EditProPrice.text = QStringLiteral("5");
    s.EditProSalePrice.text = QStringLiteral("5");
    s.EditProJIfen.text = QStringLiteral("0");
    s.EditProShuliang.text = QStringLiteral("0");
    AppFixture::fire(s, s.BtnJoinBuy);
    QVERIFY(f.ui.messages().isEmpty());

    // All three lines are stored under the identified member, including the one with a quantity of
    // 0.
    QCOMPARE(f.pending(id), 3);
    QSqlQuery q =
        f.db().exec(QStringLiteral("SELECT ProSalePrice, ProJiFen, ProShuLiang, ProSalePrice2, ProJifen2, "
                                   "StoreID, BrandID, ProSortID, DaoGouID, AdminID FROM S_Order "
                                   "WHERE UserID = ? ORDER BY OrderID"),
                    {id});
    QVERIFY(q.next());
    QCOMPARE(Money::fromVariant(q.value(0)).toShortest(), QStringLiteral("58.5"));
    QCOMPARE(q.value(1).toInt(), 5); // per unit, truncated
    // ProSalePrice2 and ProJifen2 hold the line totals, discounted price times quantity and points
    // times quantity, while ProSalePrice and ProJiFen hold the per-unit values.
    QCOMPARE(Money::fromVariant(q.value(3)).toShortest(), QStringLiteral("175.5"));
    QCOMPARE(Money::fromVariant(q.value(4)).toShortest(), QStringLiteral("15"));
    // The store, brand, sort and guide IDs are filled from the screen's selections, whichever ones
    // the fixture provides.
    QVERIFY(q.value(5).toInt() > 0 && q.value(6).toInt() > 0 && q.value(7).toInt() > 0 &&
            q.value(8).toInt() > 0);
    QCOMPARE(q.value(9).toString(), f.state.MyAdminID);
    QVERIFY(q.next());
    QCOMPARE(Money::fromVariant(q.value(0)).toShortest(), QStringLiteral("0.09"));
    QCOMPARE(Money::fromVariant(q.value(3)).toShortest(), QStringLiteral("0.27")); // no float drift
    QVERIFY(q.next());
    QCOMPARE(Money::fromVariant(q.value(3)).toShortest(), QStringLiteral("0"));

    QCOMPARE(s.lines().rowCount(), 3);
    // The totals are formatted to two decimals and are sums of the stored line totals, not of
    // per-unit values.
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("175.77"));
    QCOMPARE(s.JifenAll.text, QStringLiteral("15.00"));
    QCOMPARE(s.lines().text(0, QStringLiteral("产品")), QStringLiteral("龙井"));
    QCOMPARE(s.lines().text(0, QStringLiteral("导购")), QStringLiteral("店员"));
    // After an add the quantity goes back to 1 and the product name is cleared, ready for the next
    // line.
    QCOMPARE(s.EditProShuliang.text, QStringLiteral("1"));
    QVERIFY(s.EditProName.text.isEmpty());
}

// Lines stored with UserID 0 are loaded when the screen opens, before any member is identified.
// Closing and reopening makes the screen reread the database.
void TestConsumption::openingShowsUnkeyedLines() {
    SaleFixture f;
    TSaleForm& s = f.plain;
    f.open(false);
    QCOMPARE(s.lines().rowCount(), 0);
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("0.00"));
    f.ui.closeScreen(s);
    f.db().exec(
        QStringLiteral("INSERT INTO S_Order (UserID, ProName, ProSalePrice2, ProJifen2) VALUES (0, ?, ?, ?)"),
        {QStringLiteral("无主"), QStringLiteral("12.5"), 3});
    f.open(false);
    QCOMPARE(s.lines().rowCount(), 1);
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("12.50"));
    QCOMPARE(s.JifenAll.text, QStringLiteral("3.00"));
    QCOMPARE(s.ComboBoxDiscount.text, QStringLiteral("1")); // the preselected discount
    // The member panel's caption labels are set from the fixture's configuration, not left at
    // their defaults.
    QCOMPARE(s.member.lblLikeColorCaption.text, QStringLiteral("口味："));
    QCOMPARE(s.member.lblSizeCaption.text, QStringLiteral("茶叶类型："));
}

// Each refusal clears the card field, asks for focus on it and leaves no member selected. The
// plain and scanning screens word the empty-card message differently.
void TestConsumption::identificationRefusals_data() {
    QTest::addColumn<bool>("scan");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("message");
    // Blanks count as an empty card, so the input is trimmed before it is checked.
    QTest::newRow("empty, plain") << false << "  "
                                  << "卡号不能为空!";
    QTest::newRow("empty, scanning") << true << ""
                                     << "卡号不能为空！";
    QTest::newRow("unknown") << false << "NOPE"
                             << "没有找到该用户";
    QTest::newRow("locked") << false << "LOCK"
                            << "该用户已被锁定!";
    QTest::newRow("expired yesterday") << true << "OLD"
                                       << "该卡已过期!";
    // A card whose expiry date is today is already refused, so a card is only valid before its
    // expiry date.
    QTest::newRow("expires today") << false << "TODAY"
                                   << "该卡已过期!";
}

void TestConsumption::identificationRefusals() {
    QFETCH(bool, scan);
    QFETCH(QString, card);
    QFETCH(QString, message);
    SaleFixture f;
    // The extra columns lock one member and move the other two expiry dates to yesterday and
    // today; the card password is left unset.
    f.member(QStringLiteral("LOCK"), {{QStringLiteral("User_Stop"), 1}});
    f.member(QStringLiteral("OLD"), {{QStringLiteral("User_Date"), inDays(-1)}});
    f.member(QStringLiteral("TODAY"), {{QStringLiteral("User_Date"), inDays(0)}});
    ConsumptionScreen& s = f.open(scan);
    f.identify(s, card);
    QCOMPARE(f.ui.messages(), QStringList{message});
    QVERIFY(s.UserCard.text.trimmed().isEmpty());
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("UserCard"));
    QVERIFY(s.member.lbl_CardNo.text.isEmpty());
    QCOMPARE(s.CurrentMemberID, 0);
}

// With FEnabledCard on, identifying opens the TFrmCardPwd prompt once. The answer is trimmed
// before it is compared with the stored form, and a refusal keeps the card text. Closing the
// prompt is accepted only when no password is stored.
void TestConsumption::cardPassword_data() {
    QTest::addColumn<bool>("scan");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("answer"); // empty: the prompt is closed
    QTest::addColumn<QString>("message");
    QTest::newRow("right") << false << "8866"
                           << " 8866 "
                           << "";
    QTest::newRow("wrong, plain") << false << "8866"
                                  << "8867"
                                  << "录入的卡密码不正确, 请重新录入!";
    QTest::newRow("wrong, scanning") << true << "8866"
                                     << "1"
                                     << "录入的卡密码不正确!";
    QTest::newRow("prompt closed") << true << "8866"
                                   << ""
                                   << "录入的卡密码不正确!";
    QTest::newRow("no password, prompt closed") << false << ""
                                                << ""
                                                << "";
}

void TestConsumption::cardPassword() {
    QFETCH(bool, scan);
    QFETCH(QString, stored);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    SaleFixture f;
    // Turns on the card password check; the password is saved in the form CardPassword::stored
    // produces, not as typed.
    f.setSetting(QStringLiteral("FEnabledCard"), 1);
    const int id =
        f.member(QStringLiteral("PW"), {{QStringLiteral("User_CardPWD"), CardPassword::stored(stored)}});
    ConsumptionScreen& s = f.open(scan);
    int prompts = 0;
    // Runs while the prompt is modal: it counts the prompt, types the row's answer, then clicks
    // OK, or clicks close when the answer is empty.
    f.ui.whileModal[QStringLiteral("TFrmCardPwd")] = [&](ScreenModel& m) {
        auto& prompt = static_cast<TFrmCardPwd&>(m);
        ++prompts;
        prompt.edtCardPwd.text = answer;
        AppFixture::fire(prompt, answer.isEmpty() ? prompt.btnClose : prompt.btnOk);
    };
    f.identify(s, QStringLiteral("PW"));
    // The prompt opens once even when no password is stored.
    QCOMPARE(prompts, 1);
    QVERIFY(f.screen<TFrmCardPwd>("TFrmCardPwd").edtCardPwd.text.isEmpty()); // not kept once compared
    if (message.isEmpty()) {
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(s.CurrentMemberID, id);
        QCOMPARE(s.member.lbl_CardNo.text, QStringLiteral("PW"));
        // The member panel shows the stored value of 200 that SaleFixture::member gives every
        // member.
        QCOMPARE(s.member.lbl_ChuZhiJinE.text, QStringLiteral("200"));
    } else {
        QCOMPARE(f.ui.messages(), QStringList{message});
        QCOMPARE(s.UserCard.text, QStringLiteral("PW")); // the card field keeps its text
        QVERIFY(s.member.lbl_CardNo.text.isEmpty());
    }
}

// While the identified member has unpaid lines, another card is refused and the screen keeps the
// first member and the lines. The same card, or a second card after the lines are abandoned, is
// accepted. Lines left under a member's ID reappear when that member is identified again.
void TestConsumption::secondMemberWaitsForPendingLines() {
    SaleFixture f;
    const int a = f.member(QStringLiteral("A1"));
    const int b = f.member(QStringLiteral("B2"));
    TSaleForm& s = f.plain;
    f.open(false);
    f.identify(s, QStringLiteral("A1"));
    f.addLine(QStringLiteral("红茶"), QStringLiteral("30"));
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("30.00"));

    // The refusal leaves the current member, receipt card, panel, total and stored line as they
    // were.
    f.identify(s, QStringLiteral("B2"));
    QCOMPARE(f.ui.messages(),
             QStringList{QStringLiteral("当前会员还有未结帐的产品，请先收款结帐或放弃购买！")});
    QCOMPARE(s.CurrentMemberID, a);
    QCOMPARE(s.CurrentCardNo, QStringLiteral("A1")); // the receipt's card stays the paying member's
    QCOMPARE(s.member.lbl_CardNo.text, QStringLiteral("A1"));
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("30.00"));
    QCOMPARE(f.pending(a), 1);

    f.ui.clearRecords();
    f.identify(s, QStringLiteral("A1")); // the same member again is fine
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(s.lines().rowCount(), 1);

    // Abandoning deletes the member's unpaid rows, which is what allows a second member in.
    AppFixture::fire(s, s.BtnCancelBuy); // 放弃购买
    QCOMPARE(f.pending(a), 0);
    f.identify(s, QStringLiteral("B2"));
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(s.CurrentMemberID, b);

    // lines a member left behind show as soon as he is identified, with his amount due
    f.db().exec(QStringLiteral("INSERT INTO S_Order (UserID, ProName, ProSalePrice2) VALUES (?, '旧', 7)"),
                {a});
    // Abandons the current member B2 so A1 can be identified again and pick up the row inserted
    // for him.
    AppFixture::fire(s, s.BtnCancelBuy);
    f.identify(s, QStringLiteral("A1"));
    QCOMPARE(s.lines().rowCount(), 1);
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("7.00"));
}

// Deleting works on the grid's current row, abandoning clears the member and all his lines, and
// closing the screen abandons the sale in progress.
void TestConsumption::deleteAbandonAndClose() {
    SaleFixture f;
    const int a = f.member(QStringLiteral("A1"));
    TSaleForm& s = f.plain;
    f.open(false);
    // No grid row is current, so deleting has nothing to act on and must not raise an error.
    s.DBGridOrder.currentRow = -1;
    AppFixture::fire(s, s.BtnDeleteItem); // nothing to delete
    QVERIFY(f.ui.errors().isEmpty());

    f.identify(s, QStringLiteral("A1"));
    f.addLine(QStringLiteral("红茶"), QStringLiteral("30"));
    f.addLine(QStringLiteral("绿茶"), QStringLiteral("20"));
    // Row 1 is the second line added, so the first line and its 30.00 total remain.
    s.DBGridOrder.currentRow = 1;
    AppFixture::fire(s, s.BtnDeleteItem);
    QCOMPARE(f.pending(a), 1);
    QCOMPARE(s.lines().text(0, QStringLiteral("产品")), QStringLiteral("红茶"));
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("30.00"));

    AppFixture::fire(s, s.BtnCancelBuy);
    QCOMPARE(f.pending(a), 0);
    QCOMPARE(s.CurrentMemberID, 0);
    QVERIFY(s.member.lbl_CardNo.text.isEmpty());
    // After abandoning, the total reads "0" rather than the two-decimal form used when lines are
    // loaded.
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("0"));

    // closing abandons the sale in progress
    f.identify(s, QStringLiteral("A1"));
    f.addLine(QStringLiteral("红茶"), QStringLiteral("30"));
    // BtnCancel both hides the screen and deletes the member's unpaid lines; reopening and
    // identifying shows nothing left.
    AppFixture::fire(s, s.BtnCancel);
    QVERIFY(!f.ui.isScreenVisible(s));
    QCOMPARE(f.pending(a), 0);
    f.open(false);
    f.identify(s, QStringLiteral("A1"));
    QCOMPARE(s.lines().rowCount(), 0);
}

// On the scanning screen a line comes from a product code, not from typed fields. Only products
// with Pro2Show '1' can be found, and the name is trimmed. A product picked in the goods search
// fills the fields as if its code had been scanned. Points again use 10 per 100: 58.5 gives 5.
void TestConsumption::scanningAndGoodsSearchHandBack() {
    SaleFixture f;
    f.setSetting(QStringLiteral("JifenSeting"), 10);
    f.member(QStringLiteral("S1"));
    // 690001 is for sale, with blanks around its name; 690002 has Pro2Show '0', so it is hidden
    // from both the scan and the search.
    f.db().exec(QStringLiteral(
        "INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, Pro2BrandID) "
        "VALUES ('690001', ' 普洱 ', 58.5, '1', 1, 1), ('690002', '停售', 9, '0', 1, 1)"));
    TSale3Form& s = f.scanning;
    f.open(true);
    f.identify(s, QStringLiteral("S1"));
    // After identification on this screen, focus moves to the code field instead of the product
    // fields.
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("edtCode"));

    AppFixture::fire(s, s.BtnJoinBuy);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("请先扫码！"));

    s.edtCode.text = QStringLiteral("690002");
    AppFixture::fire(s, s.BtnScanCode);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("没有找到该编码的产品！"));
    QVERIFY(s.EditProName.text.isEmpty());

    // a product chosen in the goods search arrives as its code, followed by 扫码
    f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("1"));
    // Runs while the goods search is modal: it checks that only the product for sale is listed,
    // then double-clicks it to hand it back.
    bool searchOpened = false;
    f.ui.whileModal[QStringLiteral("TFrmGoodsQuery")] = [&](ScreenModel& m) {
        searchOpened = true;
        auto& search = static_cast<TFrmGoodsQuery&>(m);
        QCOMPARE(search.gridModel().rowCount(), 1); // the products for sale
        QCOMPARE(search.gridModel().text(0, QStringLiteral("编码")), QStringLiteral("690001"));
        search.grd_Goods.currentRow = 0;
        search.fire(QStringLiteral("grd_Goods"), Event::DoubleClick);
    };
    AppFixture::fire(s, s.btnQueryHand);
    QVERIFY(searchOpened);
    QCOMPARE(s.EditProName.text, QStringLiteral("普洱"));
    // The brand and sort names are looked up from the product's Pro2BrandID and Pro2SortID, both 1
    // here.
    QCOMPARE(s.edtMark.text, QStringLiteral("本店"));
    QCOMPARE(s.edtSort.text, QStringLiteral("茶水"));
    QCOMPARE(s.EditProPrice.text, QStringLiteral("58.5"));
    QCOMPARE(s.EditProSalePrice.text, QStringLiteral("58.5"));
    QCOMPARE(s.EditProJIfen.text, QStringLiteral("5"));
    // The code field is cleared once the product fills the line, and focus moves to the add
    // button.
    QVERIFY(s.edtCode.text.isEmpty());
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("BtnJoinBuy"));

    AppFixture::fire(s, s.BtnJoinBuy);
    QCOMPARE(s.lines().rowCount(), 1);
    QCOMPARE(s.LabelMoneyAll.text, QStringLiteral("58.50"));
    QVERIFY(s.edtMark.text.isEmpty());
    // After the line is added the product fields are cleared and focus moves to the pay button.
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("BtnPayMoney"));

    f.ui.closeScreen(s);
}

void TestConsumption::historyOpensMemberQuery() {
    SaleFixture f;
    f.member(QStringLiteral("H1"));
    TSaleForm& s = f.plain;
    f.open(false);
    AppFixture::fire(s, s.BtnView); // no member query screen in the build yet: nothing happens
    QVERIFY(f.ui.errors().isEmpty());

    // Registers as the screen named TViewForm, so BtnView finds it and calls showMemberHistory. It
    // records the card it was given and shows itself modeless.
    class QueryStub : public StubScreen, public MemberHistory {
    public:
        explicit QueryStub(UiPort& ui) : StubScreen(QStringLiteral("TViewForm"), ui) {}
        void showMemberHistory(const QString& card) override {
            ui().showScreen(*this, ShowMode::Modeless);
            searched = card;
        }
        QString searched;
    };
    auto stub = std::make_unique<QueryStub>(f.ui);
    QueryStub& query = *stub;
    f.screens.add(std::move(stub));
    // With no member identified, BtnView does not open the query.
    AppFixture::fire(s, s.BtnView); // no member shown: nothing
    QCOMPARE(query.showCount, 0);
    f.identify(s, QStringLiteral("H1"));
    AppFixture::fire(s, s.BtnView);
    QCOMPARE(query.showCount, 1);
    QCOMPARE(query.searched, QStringLiteral("H1"));
    QCOMPARE(f.ui.shown.last().mode, ShowMode::Modeless);
}

// The main window's sale button opens the screen that matches SaoMaYes: the plain screen modeless
// by default, and the scanning screen modal when SaoMaYes is "1".
void TestConsumption::mainWindowOpensTheScreenOfTheSalesMode() {
    SaleFixture f;
    f.ui.showScreen(f.screens.main(), ShowMode::Modeless);
    QVERIFY(f.screens.main().tbSale.enabled);
    AppFixture::fire(f.screens.main(), f.screens.main().tbSale);
    QCOMPARE(f.ui.shown.last().screen, QStringLiteral("TSaleForm"));
    QCOMPARE(f.ui.shown.last().mode, ShowMode::Modeless);
    f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("1"));
    AppFixture::fire(f.screens.main(), f.screens.main().tbSale);
    QCOMPARE(f.ui.shown.last().screen, QStringLiteral("TSale3Form"));
    QCOMPARE(f.ui.shown.last().mode, ShowMode::Modal);
}

// Expands to the test program's entry point, which runs every slot of TestConsumption.
VTR_TEST_MAIN(TestConsumption)
#include "tst_consumption.moc"

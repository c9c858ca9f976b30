/*
 * Tests the bill entry screen model without widgets: a BillFixture opens the screen over a test
 * database, sets field texts directly, fires events or clicks, and reads back field texts, the
 * recorded messages, focus requests and the S_Order rows each added line writes. Data-driven cases
 * cover bill and walk-in numbering, points from price, discounts, quantity checks and the refusals
 * on confirming a card or scanning a bar code. Other cases check how adding, deleting, switching
 * modes and a failed insert leave the totals and boxes.
 */
#include "BillFixture.h"
#include "TestMain.h"
#include "bills/TFrmRetailInputBill.h"
#include "db/BillCounter.h"
#include "members/TFrmCardPwd.h"
#include "shop/CardPassword.h"

#include <QTest>

class TestRetailBill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void billNumbersNeverRepeat_data();
    void billNumbersNeverRepeat();
    void walkInNumber_data();
    void walkInNumber();
    void pointsForPrice_data();
    void pointsForPrice();
    void discountedLineKeepsExactPrice_data();
    void discountedLineKeepsExactPrice();
    void addAndDeleteMoveTheTotals();
    void quantityMustBeAWholeNumberAboveZero_data();
    void quantityMustBeAWholeNumberAboveZero();
    void confirmRefusals_data();
    void confirmRefusals();
    void cardPassword_data();
    void cardPassword();
    void scanRefusals_data();
    void scanRefusals();
    void scanFillsTheBoxes();
    void addLooksUpATypedBarCodeFirst();
    void walkInModeKeepsABillWithLines();
    void emptyBillDoesNothing();
    void viewMemberOpensTheMemberQuery();
    void failedInsertWritesNothing();
};

void TestRetailBill::billNumbersNeverRepeat_data() {
    QTest::addColumn<int>("existingRows");
    QTest::newRow("empty table") << 0;
    QTest::newRow("40 rows from before") << 40;
}

// The first number expected is the existing S_Order row count plus one: with 40 old rows the bill
// opens at counter 41.
void TestRetailBill::billNumbersNeverRepeat() {
    QFETCH(int, existingRows);
    BillFixture f;
    for (int i = 0; i < existingRows; ++i)
        f.db().exec(QStringLiteral("INSERT INTO S_Order (FBillNo) VALUES ('old')"));
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    const QDate today = QDate::currentDate();
    BillEntryScreen& s = f.open();
    QCOMPARE(s.lbl_BillNo.text, BillCounter::plain(today, existingRows + 1));
    QCOMPARE(s.lbl_BillDate.text, today.toString(QStringLiteral("yyyy-MM-dd")));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("500"));
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("T1"));
    f.addLine(s, QStringLiteral("T1"));
    f.addLine(s, QStringLiteral("T1"));
    // Row 2 is the third line; after deleting it two rows still carry the bill's number and the
    // number itself is unchanged.
    s.grd_BillLines.currentRow = 2;
    f.click(s, s.btnDeletItem); // deleting a line frees no number
    QCOMPARE(s.lbl_BillNo.text, BillCounter::plain(today, existingRows + 1));
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE FBillNo = ?"), {s.lbl_BillNo.text})
                 .toInt(),
             2);
    // the counter counts bills, not lines: the next bill ends in the next counter
    f.ui.closeScreen(s);
    // The number is read from s again, so the test relies on open handing back the same screen
    // object. With 40 old rows and two saved lines the next number is 42, not 43.
    f.open();
    QCOMPARE(s.lbl_BillNo.text, BillCounter::plain(today, existingRows + 2));
}

void TestRetailBill::walkInNumber_data() {
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<int>("next");
    QTest::newRow("no walk-in card") << QStringList{"8001"} << 1;
    // A card counts wherever XX appears in it: XX1 and aXXb make two, so the next walk-in counter
    // is 3, while 8001 never counts.
    QTest::newRow("two cards with XX") << QStringList{"XX1", "aXXb", "8001"} << 3;
}

void TestRetailBill::walkInNumber() {
    QFETCH(QStringList, cards);
    QFETCH(int, next);
    BillFixture f;
    for (const QString& c : cards)
        f.memberCard(c, QStringLiteral("客") + c);
    BillEntryScreen& s = f.open();
    f.walkIn(s);
    const QDate d = QDate::currentDate();
    // The walk-in number is XX followed by year, month and day with no zero padding, then the
    // counter: a month of 1 and a day of 5 appear as 1 and 5, not 01 and 05.
    QCOMPARE(s.lbl_RetailNo.text,
             QStringLiteral("XX%1%2%3%4").arg(d.year()).arg(d.month()).arg(d.day()).arg(next));
    QVERIFY(!s.edt_CardNo.enabled);
    QVERIFY(!s.BtnView.visible);
    QCOMPARE(f.ui.lastMessage(), QString());
}

void TestRetailBill::pointsForPrice_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("points");
    // The rows fit points = price × setting ÷ 100, cut to one decimal, with any result under 10
    // becoming 0: 128.6 gives 12.86 and so 12.8, 99.9 gives 9.99 and so 0, and with setting 5, 200
    // gives 10 while 199.99 gives 0. A price that is not a number gives 0.
    QTest::newRow("99.9 below 10 points") << 10 << "99.9"
                                          << "0";
    QTest::newRow("100 gives 10") << 10 << "100"
                                  << "10";
    QTest::newRow("128.6 gives 12.8") << 10 << "128.6"
                                      << "12.8";
    QTest::newRow("99 gives 0") << 10 << "99"
                                << "0";
    QTest::newRow("other setting") << 5 << "200"
                                   << "10";
    QTest::newRow("other setting below") << 5 << "199.99"
                                         << "0";
    QTest::newRow("not a number") << 10 << "."
                                  << "0";
}

void TestRetailBill::pointsForPrice() {
    QFETCH(int, setting);
    QFETCH(QString, price);
    QFETCH(QString, points);
    BillFixture f;
    f.setSetting(QStringLiteral("JifenSeting"), setting);
    // PointsForPrice is static and reads the setting from the database passed in, so no open
    // screen is needed.
    QCOMPARE(BillEntryScreen::PointsForPrice(f.db(), price), points);
}

void TestRetailBill::discountedLineKeepsExactPrice_data() {
    QTest::addColumn<QString>("listPrice");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discounted");
    QTest::addColumn<QString>("unitPoints");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("billPoints");
    // 19 × 0.95 = 18.05 a unit and 36.1 for two; the unit points of 1.805 fall under 10 and give
    // 0.
    QTest::newRow("0.95 of 19") << "19"
                                << "0.95"
                                << "2"
                                << "18.05"
                                << "0"
                                << "36.1"
                                << "0";
    // At full price 128.6 gives 12.8 points a unit, but the bill shows 36 = 12 × 3, because only
    // the whole part of the unit points is kept on the line.
    QTest::newRow("full price 128.6") << "128.6"
                                      << "1"
                                      << "3"
                                      << "128.6"
                                      << "12.8"
                                      << "385.8"
                                      << "36";
    // 250 × 0.50 = 125 and 12.5 points a unit, of which 12 reach the bill.
    QTest::newRow("half of 250") << "250"
                                 << "0.50"
                                 << "1"
                                 << "125"
                                 << "12.5"
                                 << "125"
                                 << "12";
}

void TestRetailBill::discountedLineKeepsExactPrice() {
    QFETCH(QString, listPrice);
    QFETCH(QString, rate);
    QFETCH(QString, quantity);
    QFETCH(QString, discounted);
    QFETCH(QString, unitPoints);
    QFETCH(QString, total);
    QFETCH(QString, billPoints);
    BillFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("茶壶"), listPrice);
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    f.scan(s, QStringLiteral("T1"));
    PickList::selectText(s.cb_DisCount, rate);
    // Picking a rate changes nothing until the change event is fired; the event recomputes the
    // discounted price and the unit points.
    s.fire(QStringLiteral("cb_DisCount"), ScreenModel::Event::Change);
    QCOMPARE(s.edt_DisCountPrice.text, discounted);
    QCOMPARE(s.edt_JiFen.text, unitPoints);
    s.edt_Num.text = quantity;
    f.click(s, s.btnJoinIn);
    QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.lastMessage()));
    QSqlQuery q = f.db().exec(
        QStringLiteral("SELECT ProPrice, ProSalePrice, ProJiFen, ProShuLiang, UserID FROM S_Order"));
    QVERIFY(q.next());
    // The line keeps the list price and the exact discounted price side by side.
    QCOMPARE(Money::fromVariant(q.value(0)), *Money::parse(listPrice));
    QCOMPARE(Money::fromVariant(q.value(1)), *Money::parse(discounted));
    // ProJiFen is compared with the whole part of the unit points, the raw value divided by
    // Money::kScale, so 12.8 gives 12.
    QCOMPARE(q.value(2).toInt(), int(Money::parse(unitPoints)->raw() / Money::kScale));
    QCOMPARE(q.value(3).toString(), quantity);
    QCOMPARE(q.value(4).toInt(), 0);
    QCOMPARE(s.lbl_TotalPrice.text, total);
    QCOMPARE(s.lbl_TotalNum.text, quantity);
    QCOMPARE(s.lblJiFen.text, billPoints);
    // the boxes are ready for the next item
    QVERIFY(s.edt_ProdTiao.text.isEmpty() && s.edt_ProdName.text.isEmpty());
    // After a line is added the quantity goes back to 1 and the rate to 1.
    QCOMPARE(s.edt_Num.text, QStringLiteral("1"));
    QCOMPARE(s.cb_DisCount.text, QStringLiteral("1"));
}

void TestRetailBill::addAndDeleteMoveTheTotals() {
    BillFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    f.product(QStringLiteral("T2"), QStringLiteral("茶盘"), QStringLiteral("150"));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    // 150 × 2 = 300 with 15 points each makes 30; 20 × 3 = 60 more gives 360 for 5 items, and the
    // 2 points of a 20 item fall under 10, so the points stay 30.
    f.addLine(s, QStringLiteral("T2"), QStringLiteral("2"));
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("300"));
    QCOMPARE(s.lblJiFen.text, QStringLiteral("30"));
    f.addLine(s, QStringLiteral("T1"), QStringLiteral("3"));
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("360"));
    QCOMPARE(s.lbl_TotalNum.text, QStringLiteral("5"));
    QCOMPARE(s.gridModel().rowCount(), 2);
    // Grid cells are looked up by column heading; the operator column holds the logged-in admin's
    // name trimmed.
    QCOMPARE(s.gridModel().text(1, QStringLiteral("产品名")), QStringLiteral("茶杯"));
    QCOMPARE(s.gridModel().text(1, QStringLiteral("操作员")), f.state.MyAdminName.trimmed());
    QCOMPARE(s.gridModel().text(1, QStringLiteral("店名")), QStringLiteral("总店"));
    s.grd_BillLines.currentRow = 1;
    // Deleting row 1 takes its 60 and 3 items off, leaving 300 and 2.
    f.click(s, s.btnDeletItem);
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("300"));
    QCOMPARE(s.lbl_TotalNum.text, QStringLiteral("2"));
    s.grd_BillLines.currentRow = 0;
    f.click(s, s.btnDeletItem); // the points go with their line too
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("0"));
    QCOMPARE(s.lblJiFen.text, QStringLiteral("0"));
    QCOMPARE(f.count(QStringLiteral("S_Order")), 0);
}

void TestRetailBill::quantityMustBeAWholeNumberAboveZero_data() {
    QTest::addColumn<QString>("quantity");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-1";
    QTest::newRow("fraction") << "1.5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
}

void TestRetailBill::quantityMustBeAWholeNumberAboveZero() {
    QFETCH(QString, quantity);
    BillFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    BillEntryScreen& s = f.open();
    // Walk-in mode comes first so the quantity check, not the missing customer, is what refuses
    // the line.
    f.walkIn(s);
    f.addLine(s, QStringLiteral("T1"), quantity);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("数量必须是大于0的整数,请重新录入!"));
    // takeFocusRequest hands back the name of the box the screen asked to focus, here the quantity
    // box.
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("edt_Num"));
    QCOMPARE(f.count(QStringLiteral("S_Order")), 0);
    QCOMPARE(Money::parse(s.lbl_TotalPrice.text), Money());
}

void TestRetailBill::confirmRefusals_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("boxCleared");
    // Spaces only count as empty; for empty and unknown cards the box keeps what was typed, so
    // only the other rows check that it was cleared.
    QTest::newRow("empty") << "  "
                           << "会员卡卡号不能为空,请先输入会员卡号!" << false;
    QTest::newRow("unknown") << "9999"
                             << "录入的卡号不正确,请核对录入的卡号是否正确!" << false;
    QTest::newRow("locked") << "8002"
                            << "该用户已被锁定!" << true;
    // The expiry is one minute in the past, so the card is expected to be refused by its time, not
    // just its date.
    QTest::newRow("expired a minute ago") << "8003"
                                          << "该卡已过期" << true;
    // A null User_Date is refused with a message different from the expired one.
    QTest::newRow("no expiry on file") << "8004"
                                       << "该卡的有效日期无法识别" << true;
}

void TestRetailBill::confirmRefusals() {
    QFETCH(QString, card);
    QFETCH(QString, message);
    QFETCH(bool, boxCleared);
    BillFixture f;
    f.memberCard(QStringLiteral("8002"), QStringLiteral("锁"), QStringLiteral("0"),
                 {{QStringLiteral("User_Stop"), 1}});
    f.memberCard(QStringLiteral("8003"), QStringLiteral("过期"), QStringLiteral("0"),
                 {{QStringLiteral("User_Date"), QDateTime::currentDateTime().addSecs(-60).toString(
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    f.memberCard(QStringLiteral("8004"), QStringLiteral("无期"), QStringLiteral("0"),
                 {{QStringLiteral("User_Date"), QVariant()}});
    BillEntryScreen& s = f.open();
    // Drops any focus request left by opening, so the one read below comes from the refusal.
    s.takeFocusRequest(nullptr);
    f.confirm(s, card);
    QCOMPARE(f.ui.lastMessage(), message);
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("edt_CardNo"));
    QVERIFY(s.member.lbl_CardNo.text.isEmpty());
    if (boxCleared)
        QVERIFY(s.edt_CardNo.text.isEmpty());
}

void TestRetailBill::cardPassword_data() {
    QTest::addColumn<int>("enabled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password") << 1 << "6688" << true;
    QTest::newRow("wrong password") << 1 << "6689" << false;
    QTest::newRow("cancelled") << 1 << QString() << false;
    QTest::newRow("passwords off: no question") << 0 << QString() << true;
}

void TestRetailBill::cardPassword() {
    QFETCH(int, enabled);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    BillFixture f;
    f.setSetting(QStringLiteral("FEnabledCard"), enabled);
    // The password is stored through CardPassword::stored, so the prompt has to match typed text
    // against that stored form rather than the plain 6688.
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("50.5"),
                 {{QStringLiteral("User_CardPWD"), CardPassword::stored(QStringLiteral("6688"))},
                  {QStringLiteral("User_Num"), 120},
                  {QStringLiteral("User_Tel"), QStringLiteral("13900000000")}});
    BillEntryScreen& s = f.open();
    // the card password prompt of every screen
    int asked = 0;
    // The handler runs when the prompt opens; a null typed string stands for cancelling with
    // btnClose, any other text is submitted with btnOk.
    f.ui.whileModal[QStringLiteral("TFrmCardPwd")] = [&](ScreenModel& m) {
        ++asked;
        auto& prompt = static_cast<TFrmCardPwd&>(m);
        prompt.edtCardPwd.text = typed;
        AppFixture::fire(prompt, typed.isNull() ? prompt.btnClose : prompt.btnOk);
    };
    // The spaces around the card number are expected to be trimmed, as the card label then reads
    // 8001.
    f.confirm(s, QStringLiteral(" 8001 "));
    // With passwords off no prompt opens and the card is accepted; a wrong and a cancelled
    // password give the same refusal.
    QCOMPARE(asked, enabled == 1 ? 1 : 0);
    if (accepted) {
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(s.member.lbl_CardNo.text, QStringLiteral("8001"));
        QCOMPARE(s.member.lbl_ChuZhiJinE.text, QStringLiteral("50.5"));
        QCOMPARE(s.member.lbl_JiFen.text, QStringLiteral("120"));
        QCOMPARE(s.member.lbl_Tel.text, QStringLiteral("13900000000"));
        QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("edt_ProdTiao"));
    } else {
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("录入的卡密码不正确,请重新录入!"));
        QVERIFY(s.member.lbl_CardNo.text.isEmpty());
    }
}

void TestRetailBill::scanRefusals_data() {
    QTest::addColumn<bool>("customer");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("name"); // the product box afterwards
    // Without a customer the scan is refused before the bar code is looked up.
    QTest::newRow("no customer yet") << false << "T1" << QStringList{"请先录入会员卡信息!"} << "";
    QTest::newRow("empty bar code") << true << " " << QStringList{"产品条码不能为空!"} << "";
    QTest::newRow("unknown bar code")
        << true << "ZZ" << QStringList{"录入的产品条码不正确, 请验证录入的产品条码是否正确!"} << "";
    QTest::newRow("style missing") << true << "NOKUAN"
                                   << QStringList{"根据录入的产品条码,没有找到对应的货号!"} << "";
    QTest::newRow("article missing") << true << "NOHUO"
                                     << QStringList{"根据录入的产品条码,没有找到对应的货号!"} << "";
    QTest::newRow("category and brand missing: the scan goes on")
        << true << "NOSORT"
        << QStringList{"根据录入的产品条码在产品类中没有找到对应的产品类别!",
                       "根据录入的产品条码在产品类中没有找到对应的产品类别!"}
        << "无类";
}

void TestRetailBill::scanRefusals() {
    QFETCH(bool, customer);
    QFETCH(QString, code);
    QFETCH(QStringList, messages);
    QFETCH(QString, name);
    BillFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    // This product is given category 99 and brand 98, which are expected to have no rows, so both
    // lookups fail and two messages appear, yet its name is still filled.
    f.product(QStringLiteral("NOSORT"), QStringLiteral("无类"), QStringLiteral("20"), 99, 98);
    // NOKUAN points at style 777, which has no row; NOHUO points at a new style whose article 888
    // has no row, so each breaks the bar code → style → article chain at a different link and both
    // give the same message.
    f.db().exec(QStringLiteral("INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID) VALUES ('NOKUAN', 777)"));
    f.db().exec(QStringLiteral("INSERT INTO Pro_Kuan (Pro_HuoID) VALUES (888)"));
    f.db().exec(QStringLiteral("INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID) VALUES ('NOHUO', ?)"),
                {f.lastId("Pro_Kuan", "Pro_KuanID")});
    BillEntryScreen& s = f.open();
    if (customer)
        f.walkIn(s);
    // Messages from opening and entering walk-in mode are dropped so only the scan's are compared.
    f.ui.clearRecords();
    f.scan(s, code);
    QCOMPARE(f.ui.messages(), messages);
    QCOMPARE(s.edt_ProdName.text, name);
    QCOMPARE(f.count(QStringLiteral("S_Order")), 0);
}

void TestRetailBill::scanFillsTheBoxes() {
    BillFixture f;
    // The fixture's existing category and brand are used so the scan can fill in their names.
    const int sort = f.scalar(QStringLiteral("SELECT ProSortID FROM SL_ProSort")).toInt();
    const int brand = f.scalar(QStringLiteral("SELECT BrandID FROM SL_Brand")).toInt();
    f.addGuide(QStringLiteral("小李"));
    f.product(QStringLiteral("T1"), QStringLiteral("紫砂壶"), QStringLiteral("128.6"), sort, brand,
              QStringLiteral("手工"));
    BillEntryScreen& s = f.open();
    f.walkIn(s);
    // A rate, a guide and quantity 4 are preset to show that a scan resets them: rate to 1, guide
    // to index 0, quantity to 1.
    PickList::select(s.cb_DisCount, 3);
    PickList::select(s.cb_DaoGou, 1);
    s.edt_Num.text = QStringLiteral("4");
    f.scan(s, QStringLiteral("T1"));
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(s.edt_ProdName.text, QStringLiteral("紫砂壶"));
    QCOMPARE(s.edt_Price.text, QStringLiteral("128.6"));
    QCOMPARE(s.cb_DisCount.text, QStringLiteral("1"));
    QCOMPARE(s.edt_DisCountPrice.text, QStringLiteral("128.6"));
    QCOMPARE(s.edt_JiFen.text, QStringLiteral("12.8"));
    QCOMPARE(s.edt_SortName.text, QStringLiteral("茶水"));
    QCOMPARE(s.edt_Brand.text, QStringLiteral("本店"));
    QCOMPARE(s.edt_Memo.text, QStringLiteral("手工"));
    QCOMPARE(s.cb_DaoGou.itemIndex, 0);
    QCOMPARE(s.edt_Num.text, QStringLiteral("1"));
    // the discounted price typed by hand: the points follow it
    s.edt_DisCountPrice.text = QStringLiteral("200");
    s.fire(QStringLiteral("edt_DisCountPrice"), ScreenModel::Event::Change);
    QCOMPARE(s.edt_JiFen.text, QStringLiteral("20"));
    // The box takes digits and at most one full stop; letters are refused.
    QVERIFY(!s.edt_DisCountPrice.accepts(QLatin1Char('a')));
    QVERIFY(s.edt_DisCountPrice.accepts(QLatin1Char('.')));
    s.edt_DisCountPrice.text = QStringLiteral("20.5");
    QVERIFY(!s.edt_DisCountPrice.accepts(QLatin1Char('.'))); // one full stop only
}

void TestRetailBill::addLooksUpATypedBarCodeFirst() {
    BillFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    const qint64 t2 = f.product(QStringLiteral("T2"), QStringLiteral("茶盘"), QStringLiteral("150"));
    BillEntryScreen& s = f.open();
    f.walkIn(s);
    f.scan(s, QStringLiteral("T1"));
    // The product fields still hold T1 from the scan, but the add is expected to use the bar code
    // now in the box and write a single row with T2's id, name and price.
    s.edt_ProdTiao.text = QStringLiteral("T2"); // typed over, not scanned
    f.click(s, s.btnJoinIn);
    QSqlQuery q = f.db().exec(QStringLiteral("SELECT FTiaoID, ProName, ProSalePrice FROM S_Order"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), t2);
    QCOMPARE(q.value(1).toString(), QStringLiteral("茶盘"));
    QCOMPARE(Money::fromVariant(q.value(2)), BillFixture::m("150"));
    QVERIFY(!q.next());
}

void TestRetailBill::walkInModeKeepsABillWithLines() {
    BillFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    BillEntryScreen& s = f.open();
    const QString first = s.lbl_BillNo.text;
    // Switching to walk-in on an empty bill replaces the number; once the bill has lines, going to
    // member mode and back keeps it, with its one line of 20 × 2 = 40.
    f.walkIn(s); // an empty bill takes a new number
    QVERIFY(s.lbl_BillNo.text != first);
    f.addLine(s, QStringLiteral("T1"), QStringLiteral("2"));
    const QString withLines = s.lbl_BillNo.text;
    s.RB_CardNo.checked = true;
    f.click(s, s.RB_CardNo); // back to member mode: bill, lines and totals stay
    f.confirm(s, QStringLiteral("8001"));
    f.walkIn(s);
    QCOMPARE(s.lbl_BillNo.text, withLines);
    QCOMPARE(s.gridModel().rowCount(), 1);
    QCOMPARE(s.lbl_TotalPrice.text, QStringLiteral("40"));
}

void TestRetailBill::emptyBillDoesNothing() {
    BillFixture f;
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("10"));
    BillEntryScreen& s = f.open();
    f.confirm(s, QStringLiteral("8001"));
    // With no lines, delete and pay show no box and the payment window does not open.
    f.click(s, s.btnDeletItem);
    f.click(s, s.btnPayMoney);
    QVERIFY(f.ui.boxes.isEmpty());
    QVERIFY(!f.ui.isShown(QStringLiteral("TFrmPayType")));
    // adding with neither a card nor a walk-in number does nothing either
    f.ui.closeScreen(s);
    f.open();
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    s.edt_ProdTiao.text = QStringLiteral("T1");
    // With no card confirmed and no walk-in number the add writes nothing and shows no box.
    f.click(s, s.btnJoinIn);
    QVERIFY(f.ui.boxes.isEmpty());
    QCOMPARE(f.count(QStringLiteral("S_Order")), 0);
}

void TestRetailBill::viewMemberOpensTheMemberQuery() {
    BillFixture f;
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    BillEntryScreen& s = f.open();
    // Before a card is confirmed BtnView opens nothing.
    f.click(s, s.BtnView); // no card confirmed: nothing
    QVERIFY(!f.ui.isShown(QStringLiteral("TViewForm")));
    f.confirm(s, QStringLiteral("8001"));
    f.click(s, s.BtnView);
    QVERIFY(f.ui.isShown(QStringLiteral("TViewForm")));
    ScreenModel* query = f.screens.find(QStringLiteral("TViewForm"));
    // The member query opens with the confirmed card already searched, so its name label is
    // filled.
    QCOMPARE(query->field(QStringLiteral("lbl_Name"))->text, QStringLiteral("张三")); // its card search ran
    QVERIFY(f.ui.messages().isEmpty());
}

void TestRetailBill::failedInsertWritesNothing() {
    BillFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("茶杯"), QStringLiteral("20"));
    BillEntryScreen& s = f.open();
    f.walkIn(s);
    // failOn makes the insert into S_Order fail; the message expected is a fixed text, a line
    // break, then the database's error, without the SQL statement.
    f.failOn(QStringLiteral("S_Order"), QStringLiteral("INSERT"));
    f.addLine(s, QStringLiteral("T1"));
    QVERIFY(f.ui.lastMessage().startsWith(QStringLiteral("向销售临时表插入记录时出错,事务已回滚!\n")));
    QVERIFY(f.ui.lastMessage().contains(QStringLiteral("trigger refused the write")));
    QVERIFY2(!f.ui.lastMessage().contains(QStringLiteral("INSERT"), Qt::CaseInsensitive),
             qPrintable(f.ui.lastMessage())); // no statement shown to the operator
    QCOMPARE(f.count(QStringLiteral("S_Order")), 0);
    // The rollback leaves no S_Order row and the total at zero.
    QCOMPARE(Money::parse(s.lbl_TotalPrice.text), Money());
    QCOMPARE(s.edt_ProdName.text, QStringLiteral("茶杯")); // the boxes stay for another try
}

VTR_TEST_MAIN(TestRetailBill)
#include "tst_retailbill.moc"

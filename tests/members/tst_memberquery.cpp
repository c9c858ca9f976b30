/*
 * Tests the member query screen and the member picker through their screen models, without
 * widgets, against a fixture database seeded per test. QueryFixture adds bills and bill lines,
 * fires the two search buttons after setting their inputs, and reads whole grid columns by header
 * caption. Each test seeds members, shows or picks through the fixture's recording UI, fires
 * events such as Click, Change, RowChange and DoubleClick, and compares labels, grid rows, message
 * boxes and focus requests. Modal screens are driven by whileModal callbacks keyed by screen name,
 * which let a test act inside a screen while it is shown modally.
 */
#include "AppFixture.h"
#include "StubScreen.h"
#include "TestMain.h"
#include "base/ShellTexts.h"
#include "members/TFrmQueryUserInfo.h"
#include "members/TViewForm.h"
#include "screen/SqlGridModel.h"
#include "shell/TMain.h"

#include <QTest>

namespace {
using Event = ScreenModel::Event;

// Holds references to the registered TViewForm and TFrmQueryUserInfo screens; every helper below
// acts on them or on the fixture's database.
struct QueryFixture : AppFixture {
    TViewForm& view = screen<TViewForm>("TViewForm");
    TFrmQueryUserInfo& picker = screen<TFrmQueryUserInfo>("TFrmQueryUserInfo");

    // Inserts one single-item sale bill for the member, made by the logged-in operator, in store 0
    // unless one is given. Returns the highest SaleID, which is the new bill's number as long as
    // ids grow.
    int addBill(int member, const QString& price, int points, const QString& date, int store = 0) {
        db().exec(QStringLiteral(
                      "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate) "
                      "VALUES (?, ?, ?, ?, ?, 1, ?)"),
                  {member, state.MyAdminID.toInt(), store, price, points, date});
        return scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toInt();
    }
    // A negative quantity marks the line as a return with FReturnFlag 1; billsAndLines relies on
    // this for its -2 line.
    void addLine(int bill, int member, const QString& product, const QString& price, const QString& salePrice,
                 int quantity, int points) {
        db().exec(QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, ProName, ProPrice, ProSalePrice, "
                                 "ProShuliang, ProJifen, FReturnFlag) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {bill, member, product, price, salePrice, quantity, points, quantity < 0 ? 1 : 0});
    }
    // Sets the input and fires the button, as typing and clicking would; trimming and validation
    // are left to the screen.
    void searchCard(const QString& card) {
        view.edtCardNo.text = card;
        fire(view, view.btnFindByCard);
    }
    void searchName(const QString& name) {
        view.edtName.text = name;
        fire(view, view.btnFindByName);
    }
    // Loads every row first, then returns that column's text for each row from top to bottom; an
    // empty grid gives an empty list.
    static QStringList column(SqlGridModel& grid, const char* caption) {
        grid.fetchAll();
        QStringList out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out << grid.text(r, QString::fromUtf8(caption));
        return out;
    }
};
} // namespace

class TestMemberQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showResetsTheScreen();
    void cardSearch();
    void searchMessages_data();
    void searchMessages();
    void nameSearchListsAllAndShowsTheNewest();
    void nameSearchIsLiteral_data();
    void nameSearchIsLiteral();
    void memberWithoutBills();
    void billsAndLines();
    void modifyHandsTheMemberToTheEditScreen();
    void pickerFilters_data();
    void pickerFilters();
    void pickerHandsBack();
    void pickerIgnoresAnEmptyGrid();
};

void TestMemberQuery::showResetsTheScreen() {
    QueryFixture f;
    f.addMember(QStringLiteral("1001"), QStringLiteral("张三"));
    f.ui.showScreen(f.view, ShowMode::Modeless);
    f.searchCard(QStringLiteral("1001"));
    // Ticks the Excel-all option so closing has something to reset.
    f.view.chk_ExcelAll.checked = true;
    f.ui.closeScreen(f.view);
    QVERIFY(!f.view.chk_ExcelAll.checked);

    // Ticked again while hidden: showing must reset it too, not only closing.
    f.view.chk_ExcelAll.checked = true;
    f.ui.showScreen(f.view, ShowMode::Modeless);
    QVERIFY(!f.view.chk_ExcelAll.checked);
    QVERIFY(f.view.btnExcel.enabled);
    // A fresh showing starts with no member displayed and all three grids empty, whatever was
    // found before.
    QVERIFY(f.view.member.lbl_CardNo.text.isEmpty());
    QVERIFY(f.view.member.lbl_Name.text.isEmpty());
    QCOMPARE(f.view.results().rowCount(), 0);
    QCOMPARE(f.view.bills().rowCount(), 0);
    QCOMPARE(f.view.lines().rowCount(), 0);
    // Field captions come from ShellTexts with a full-width colon appended.
    QCOMPARE(f.view.member.lblSizeCaption.text, ShellTexts::MemberFieldCaption2 + QStringLiteral("："));
    QCOMPARE(f.view.member.lblLikeColorCaption.text, ShellTexts::MemberFieldCaption1 + QStringLiteral("："));
    QCOMPARE(f.view.member.lblYaoWeiCaption.text, ShellTexts::MemberFieldCaption3 + QStringLiteral("："));
    QVERIFY(f.screens.main().tbQuery.enabled);
}

void TestMemberQuery::cardSearch() {
    QueryFixture f;
    f.addMember(QStringLiteral("1001"), QStringLiteral("张三"));
    // A member with every field set and spaces around the name, to check how each one is
    // displayed.
    f.addMember(QStringLiteral("1002"), QStringLiteral(" 李四 "),
                {{"User_Sex", "女"},
                 {"User_Brithday", "1990-02-03"},
                 {"User_Num", 120},
                 {"User_MoneyAll", "1234.5"},
                 {"User_ChuZhi", "88.25"},
                 {"User_Wenhua", "大学"},
                 {"User_Size", "绿茶"},
                 {"User_LikeColor", "清淡"},
                 {"User_Yaowei", "龙井"},
                 {"User_InputDate", "2024-06-01 09:30:15"},
                 {"User_Tel", "0571-1"},
                 {"User_Mobi", "13800000000"},
                 {"User_Address", "西湖区"},
                 {"User_Date", "2027-05-01 00:00:00"},
                 {"User_Stop", 1},
                 {"User_Other", "老客户"}});
    f.ui.showScreen(f.view, ShowMode::Modeless);
    // Leftover text in the name field, which a card search must also clear.
    f.view.edtName.text = QStringLiteral("left over");
    // The leading space is trimmed before lookup, so card 1002 is found.
    f.searchCard(QStringLiteral(" 1002"));
    QVERIFY(f.ui.boxes.isEmpty());
    const TViewForm& v = f.view;
    const QStringList shown = {
        v.member.lbl_CardNo.text,     v.member.lbl_Name.text,      v.member.lbl_Gender.text,
        v.member.lbl_Birthday.text,   v.member.lbl_JiFen.text,     v.member.lbl_SalePrice.text,
        v.member.lbl_ChuZhiJinE.text, v.member.lbl_Education.text, v.member.lblSize.text,
        v.member.lblLikeColor.text,   v.member.lblYaoWei.text,     v.member.lbl_InputDate.text,
        v.member.lbl_Tel.text,        v.member.lbl_Mobi.text,      v.member.lbl_Address.text,
        v.member.lbl_Expiry.text,     v.member.lbl_State.text,     v.member.lbl_Memo.text};
    // The name loses its spaces, the expiry date loses its time, and User_Stop 1 is shown as 已锁定.
    QCOMPARE(shown, QStringList({"1002", "李四", "女", "1990-02-03", "120", "1234.5", "88.25", "大学", "绿茶",
                                 "清淡", "龙井", "2024-06-01 09:30:15", "0571-1", "13800000000", "西湖区",
                                 "2027-05-01", "已锁定", "老客户"}));
    QVERIFY(v.edtCardNo.text.isEmpty());
    QVERIFY(v.edtName.text.isEmpty());
    // A card search lists exactly the one member, and its results include the 储值金额 column that
    // name searches lack.
    QCOMPARE(QueryFixture::column(f.view.results(), "卡号"), QStringList({"1002"}));
    QCOMPARE(f.view.results().text(0, QStringLiteral("储值金额")), QStringLiteral("88.25"));

    // The first member has only card and name, so the state reads 已启用 and the address stays empty.
    f.searchCard(QStringLiteral("1001"));
    QCOMPARE(v.member.lbl_Name.text, QStringLiteral("张三"));
    QCOMPARE(v.member.lbl_State.text, QStringLiteral("已启用"));
    QVERIFY(v.member.lbl_Address.text.isEmpty());
}

// Each row names the input to fill, what goes into it, and the single message expected.
void TestMemberQuery::searchMessages_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Blank spaces count as an empty card number.
    QTest::newRow("card empty") << "edtCardNo"
                                << "   "
                                << "请输入卡号!";
    QTest::newRow("card not on file") << "edtCardNo"
                                      << "9999"
                                      << "没有查到此卡号!";
    // Card lookup is exact: 100 is part of 1001 but matches nothing.
    QTest::newRow("card is part of a card") << "edtCardNo"
                                            << "100"
                                            << "没有查到此卡号!";
    QTest::newRow("name empty") << "edtName"
                                << ""
                                << "请输入用户姓名！";
    QTest::newRow("name not on file") << "edtName"
                                      << "王五"
                                      << "没有查到此用户！";
}

void TestMemberQuery::searchMessages() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QueryFixture f;
    const int id = f.addMember(QStringLiteral("1001"), QStringLiteral("张三"));
    f.addBill(id, QStringLiteral("10"), 10, QStringLiteral("2026-01-02 10:00:00"));
    f.ui.showScreen(f.view, ShowMode::Modeless);
    // A first, successful search puts member 1001 and its bill on display, so the failed search
    // can be shown not to disturb them.
    f.searchCard(QStringLiteral("1001"));
    // Drops the records of that search so only the failing search's message is compared.
    f.ui.clearRecords();
    f.view.field(field)->text = typed;
    // The search button is chosen from the field: btnFindByCard for edtCardNo, btnFindByName
    // otherwise.
    f.fire(f.view, *f.view.field(field == QLatin1String("edtCardNo") ? QStringLiteral("btnFindByCard")
                                                                     : QStringLiteral("btnFindByName")));
    QCOMPARE(f.ui.messages(), QStringList({message}));
    // Focus is asked for on the field at fault, and its text is left as typed for correction.
    QCOMPARE(f.view.takeFocusRequest(nullptr), field);
    QCOMPARE(f.view.field(field)->text, typed);
    QCOMPARE(f.view.member.lbl_CardNo.text, QStringLiteral("1001")); // the member on display stays
    QCOMPARE(f.view.member.lbl_Name.text, QStringLiteral("张三"));
    QCOMPARE(f.view.results().rowCount(), 1);
    QCOMPARE(f.view.bills().rowCount(), 1);
}

void TestMemberQuery::nameSearchListsAllAndShowsTheNewest() {
    QueryFixture f;
    // Four members, three of them containing 张; only 2001 and 2004 get bills.
    const int first = f.addMember(QStringLiteral("2001"), QStringLiteral("张三"));
    f.addMember(QStringLiteral("2002"), QStringLiteral("张三丰"));
    f.addMember(QStringLiteral("2003"), QStringLiteral("李四"));
    const int newest = f.addMember(QStringLiteral("2004"), QStringLiteral("小张"));
    f.addBill(first, QStringLiteral("5"), 5, QStringLiteral("2026-01-02 10:00:00"));
    f.addBill(newest, QStringLiteral("7"), 7, QStringLiteral("2026-01-03 10:00:00"));
    f.ui.showScreen(f.view, ShowMode::Modeless);
    // Spaces around the name are trimmed, and the remaining 张 matches anywhere in a name.
    f.searchName(QStringLiteral(" 张 "));
    QVERIFY(f.ui.boxes.isEmpty());
    // The newest match, 2004, is displayed and its row is current; results run newest first and
    // leave out 李四.
    QCOMPARE(f.view.member.lbl_CardNo.text, QStringLiteral("2004"));
    QCOMPARE(QueryFixture::column(f.view.results(), "姓名"), QStringList({"小张", "张三丰", "张三"}));
    // Name results carry no 储值金额 column: column() gives -1 for a caption the grid lacks.
    QCOMPARE(f.view.results().column(QStringLiteral("储值金额")), -1);
    QCOMPARE(f.view.grdResults.currentRow, 0);
    // Only the displayed member's bills are loaded: the one bill of 7.
    QCOMPARE(QueryFixture::column(f.view.bills(), "消费额"), QStringList({"7"}));
    QVERIFY(f.view.edtName.text.isEmpty());

    // clicking another result shows that member and that member's bills
    f.view.grdResults.currentRow = 2;
    f.view.fire(QStringLiteral("grdResults"), Event::RowChange);
    QCOMPARE(f.view.member.lbl_CardNo.text, QStringLiteral("2001"));
    QCOMPARE(f.view.member.lbl_Name.text, QStringLiteral("张三"));
    QCOMPARE(QueryFixture::column(f.view.bills(), "消费额"), QStringList({"5"}));
    QCOMPARE(f.view.results().rowCount(), 3); // the list stays
    // 张三丰 has no bills, so selecting that row empties the bill grid.
    f.view.grdResults.currentRow = 1;
    f.view.fire(QStringLiteral("grdResults"), Event::RowChange);
    QCOMPARE(f.view.member.lbl_Name.text, QStringLiteral("张三丰"));
    QCOMPARE(f.view.bills().rowCount(), 0);
}

// Each row types a name fragment holding a character with special meaning in SQL or LIKE, and
// gives the only names expected back.
void TestMemberQuery::nameSearchIsLiteral_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("apostrophe") << "O'B" << QStringList{"O'Brien"};
    // The straight apostrophe typed matches the curly one stored in O’Neil.
    QTest::newRow("apostrophe of a sanitized name") << "O'N" << QStringList{"O’Neil"};
    // 0% finds 100%纯 but not 100纯, so % is matched as itself, not as a wildcard.
    QTest::newRow("percent") << "0%" << QStringList{"100%纯"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    // A lone _ finds only the name with a real underscore, not axb.
    QTest::newRow("lone underscore") << "_" << QStringList{"a_b"};
    QTest::newRow("backslash") << "\\" << QStringList{"back\\slash"};
}

void TestMemberQuery::nameSearchIsLiteral() {
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QueryFixture f;
    // Card numbers are C plus the current row count, so each insert gets a fresh one: with an
    // empty table, C0 to C7.
    for (const char* name :
         {"O'Brien", "O’Neil", "100%纯", "100纯", "a_b", "axb", "back\\slash", "backslash"})
        f.addMember(QStringLiteral("C") + QString::number(f.count(QStringLiteral("User_Info"))),
                    QString::fromUtf8(name));
    f.ui.showScreen(f.view, ShowMode::Modeless);
    f.searchName(typed);
    // No message box may appear; on failure the first box's text is printed.
    QVERIFY2(f.ui.boxes.isEmpty(), qPrintable(f.ui.boxes.value(0).text));
    QCOMPARE(QueryFixture::column(f.view.results(), "姓名"), listed);
    // The first listed name is also the one displayed.
    QCOMPARE(f.view.member.lbl_Name.text, listed.first());
}

void TestMemberQuery::memberWithoutBills() {
    QueryFixture f;
    // Member 3001 has a bill and 3002 none, so the second search has to clear the grids left by
    // the first.
    const int other = f.addMember(QStringLiteral("3001"), QStringLiteral("有消费"));
    f.addBill(other, QStringLiteral("9"), 9, QStringLiteral("2026-01-02 10:00:00"));
    f.addMember(QStringLiteral("3002"), QStringLiteral("没消费"));
    f.ui.showScreen(f.view, ShowMode::Modeless);
    f.searchCard(QStringLiteral("3001"));
    QCOMPARE(f.view.bills().rowCount(), 1);
    f.searchCard(QStringLiteral("3002"));
    QCOMPARE(f.view.member.lbl_Name.text, QStringLiteral("没消费"));
    QCOMPARE(f.view.bills().rowCount(), 0);
    QCOMPARE(f.view.lines().rowCount(), 0);
    // With no bills there is no current bill row and the lines grid stays empty, yet the bill grid
    // keeps its headers.
    QCOMPARE(f.view.grdBills.currentRow, -1);
    QCOMPARE(f.view.bills().headerData(3, Qt::Horizontal).toString(), QStringLiteral("消费额"));
}

void TestMemberQuery::billsAndLines() {
    QueryFixture f;
    const int id = f.addMember(QStringLiteral("4001"), QStringLiteral("王五"));
    // Two bills in one store: the older with one 红茶 line, the newer with a 绿茶 return of -2 and a
    // 茶点 line of 3.
    const int store = f.addStore(QStringLiteral("西湖店"));
    const int older = f.addBill(id, QStringLiteral("30"), 30, QStringLiteral("2026-01-02 10:00:00"), store);
    f.addLine(older, id, QStringLiteral("红茶"), QStringLiteral("10"), QStringLiteral("10"), 3, 1);
    const int newer = f.addBill(id, QStringLiteral("1.4"), 2, QStringLiteral("2026-02-03 11:12:13"), store);
    f.addLine(newer, id, QStringLiteral("绿茶"), QStringLiteral("15"), QStringLiteral("12.5"), -2, 3);
    f.addLine(newer, id, QStringLiteral("茶点"), QStringLiteral("9.9"), QStringLiteral("8.8"), 3, 1);
    f.ui.showScreen(f.view, ShowMode::Modeless);
    f.searchCard(QStringLiteral("4001"));

    SqlGridModel& bills = f.view.bills();
    // Bills are listed newest first, and the newest one is current, so the lines grid shows its
    // lines.
    QCOMPARE(QueryFixture::column(bills, "序号"),
             QStringList({QString::number(newer), QString::number(older)}));
    QCOMPARE(bills.text(0, QStringLiteral("姓名")), QStringLiteral("王五"));
    QCOMPARE(bills.text(0, QStringLiteral("积分")), QStringLiteral("2"));
    QCOMPARE(bills.text(0, QStringLiteral("消费额")), QStringLiteral("1.4"));
    QCOMPARE(bills.text(0, QStringLiteral("消费时间")), QStringLiteral("2026-02-03 11:12:13"));
    QCOMPARE(bills.text(0, QStringLiteral("店名")), QStringLiteral("西湖店"));
    // The operator shown is the admin whose id the fixture's state holds, the same id addBill
    // records.
    QCOMPARE(bills.text(0, QStringLiteral("操作员")),
             f.scalar(QStringLiteral("SELECT Admin_Name FROM admin WHERE Admin_ID = ?"),
                      {f.state.MyAdminID.toInt()})
                 .toString());

    // the newest bill's lines, newest line first; the return line's totals are positive
    SqlGridModel& lines = f.view.lines();
    QCOMPARE(QueryFixture::column(lines, "产品名"), QStringList({"茶点", "绿茶"}));
    QCOMPARE(lines.text(1, QStringLiteral("消费序号")), QString::number(newer));
    QCOMPARE(lines.text(1, QStringLiteral("价格")), QStringLiteral("15"));
    QCOMPARE(lines.text(1, QStringLiteral("打折价")), QStringLiteral("12.5"));
    QCOMPARE(lines.text(1, QStringLiteral("数量")), QStringLiteral("-2"));
    // Totals use the sale price and the size of the quantity: 12.5 × 2 = 25 and 3 × 2 = 6 points
    // for the return line, 8.8 × 3 = 26.4 and 1 × 3 = 3 for 茶点.
    QCOMPARE(lines.text(1, QStringLiteral("总价格")), QStringLiteral("25"));
    QCOMPARE(lines.text(1, QStringLiteral("总积分")), QStringLiteral("6"));
    QCOMPARE(lines.text(0, QStringLiteral("总价格")), QStringLiteral("26.4"));
    QCOMPARE(lines.text(0, QStringLiteral("总积分")), QStringLiteral("3"));

    // clicking the older bill shows its lines
    f.view.grdBills.currentRow = 1;
    f.view.fire(QStringLiteral("grdBills"), Event::RowChange);
    QCOMPARE(QueryFixture::column(lines, "产品名"), QStringList({"红茶"}));
    // 红茶's total is 10 × 3 = 30, and switching bills leaves the displayed member as it was.
    QCOMPARE(lines.text(0, QStringLiteral("总价格")), QStringLiteral("30"));
    QCOMPARE(f.view.member.lbl_Name.text, QStringLiteral("王五"));
}

void TestMemberQuery::modifyHandsTheMemberToTheEditScreen() {
    QueryFixture f;
    // A StubScreen registered under the name TModiMemberInfo counts how often the edit screen is
    // shown.
    auto stub = std::make_unique<StubScreen>(QStringLiteral("TModiMemberInfo"), f.ui);
    StubScreen& editor = *stub;
    f.screens.add(std::move(stub));
    f.addMember(QStringLiteral("5001"), QStringLiteral("赵六"));
    const int id = f.addMember(QStringLiteral("5002"), QStringLiteral("钱七"));
    f.ui.showScreen(f.view, ShowMode::Modeless);

    // nothing on display: nothing to edit
    f.fire(f.view, f.view.btnModi);
    QCOMPARE(editor.showCount, 0);

    f.searchCard(QStringLiteral("5002"));
    QString handedOver;
    // Runs while the edit screen is shown modally: it records the member id handed over in
    // state.MyUserID and renames the member in the database, as an edit would.
    f.ui.whileModal[QStringLiteral("TModiMemberInfo")] = [&](ScreenModel&) {
        handedOver = f.state.MyUserID;
        f.db().exec(QStringLiteral("UPDATE User_Info SET User_Name = ? WHERE User_ID = ?"),
                    {QStringLiteral("钱八"), id});
    };
    f.fire(f.view, f.view.btnModi);
    QCOMPARE(editor.showCount, 1);
    QCOMPARE(f.ui.shown.last().mode, ShowMode::Modal);
    // The id handed over is the displayed member's User_ID as text.
    QCOMPARE(handedOver, QString::number(id));
    QCOMPARE(f.view.member.lbl_Name.text, QStringLiteral("钱八")); // shown again after the edit

    // a changed card number finds nothing afterwards: the display keeps what it showed
    f.ui.whileModal[QStringLiteral("TModiMemberInfo")] = [&](ScreenModel&) {
        // After this edit the old card 5002 no longer finds the member.
        f.db().exec(QStringLiteral("UPDATE User_Info SET User_Card = ?, User_Name = ? WHERE User_ID = ?"),
                    {QStringLiteral("5009"), QStringLiteral("钱九"), id});
    };
    f.fire(f.view, f.view.btnModi);
    QCOMPARE(editor.showCount, 2);
    // The display keeps the previous card and name, and no not-found message is shown.
    QCOMPARE(f.view.member.lbl_CardNo.text, QStringLiteral("5002"));
    QCOMPARE(f.view.member.lbl_Name.text, QStringLiteral("钱八"));
    QVERIFY(f.ui.boxes.isEmpty());
}

// Each row filters one picker field and lists the cards expected; order does not matter because
// both lists are sorted before comparing.
void TestMemberQuery::pickerFilters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("cards");
    // Spaces are trimmed and the card matches anywhere, so 12 finds both 12%3 and 1203.
    QTest::newRow("card part") << "edtUserCard"
                               << " 12 " << QStringList{"12%3", "1203"};
    // % is matched as itself, so only the card containing it is found.
    QTest::newRow("card percent") << "edtUserCard"
                                  << "%" << QStringList{"12%3"};
    QTest::newRow("card underscore") << "edtUserCard"
                                     << "A_" << QStringList{"A_1"};
    QTest::newRow("card apostrophe") << "edtUserCard"
                                     << "'" << QStringList{"Q'1"};
    // An empty filter lists all eight members.
    QTest::newRow("card empty") << "edtUserCard"
                                << "" << QStringList{"12%3", "1203", "A_1", "AB1", "Q'1", "Q2", "N1", "N2"};
    QTest::newRow("name part") << "edtUserName"
                               << "茶" << QStringList{"12%3", "1203"};
    QTest::newRow("name apostrophe") << "edtUserName"
                                     << "O'B" << QStringList{"N1"};
    QTest::newRow("name apostrophe, stored sanitized") << "edtUserName"
                                                       << "O'N" << QStringList{"N2"};
    QTest::newRow("name percent") << "edtUserName"
                                  << "0%" << QStringList{"12%3"};
    QTest::newRow("name underscore") << "edtUserName"
                                     << "_" << QStringList{"A_1"};
    QTest::newRow("no match") << "edtUserName"
                              << "zz" << QStringList{};
}

void TestMemberQuery::pickerFilters() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, cards);
    QueryFixture f;
    // Cards and names containing %, _ and apostrophes, next to near twins such as 1203 and AB1
    // that a wildcard reading would also match.
    const struct {
        const char* card;
        const char* name;
    } members[] = {{"12%3", "100%茶"}, {"1203", "100茶"}, {"A_1", "a_b"},    {"AB1", "axb"},
                   {"Q'1", "q"},       {"Q2", "q2"},      {"N1", "O'Brien"}, {"N2", "O’Neil"}};
    for (const auto& m : members)
        f.addMember(QString::fromUtf8(m.card), QString::fromUtf8(m.name));
    f.ui.showScreen(f.picker, ShowMode::Modeless);
    QCOMPARE(QueryFixture::column(f.picker.members(), "卡号").size(), 8);

    f.picker.field(field)->text = typed;
    // A Change event on the field refilters the grid, as typing would.
    f.picker.fire(field, Event::Change);
    QVERIFY2(f.ui.boxes.isEmpty(), qPrintable(f.ui.boxes.value(0).text));
    QStringList found = QueryFixture::column(f.picker.members(), "卡号");
    found.sort();
    cards.sort();
    QCOMPARE(found, cards);
    // The picker's grid has 11 columns, the fifth captioned 出生年月.
    QCOMPARE(f.picker.members().columnCount(), 11);
    QCOMPARE(f.picker.members().headerData(4, Qt::Horizontal).toString(), QStringLiteral("出生年月"));
}

void TestMemberQuery::pickerHandsBack() {
    QueryFixture f;
    f.addMember(QStringLiteral("6001"), QStringLiteral("孙一"));
    f.addMember(QStringLiteral(" 6002 "), QStringLiteral("孙二"));
    f.addMember(QStringLiteral("7003"), QStringLiteral("周三"));

    // pickMemberCard shows the picker modally and this callback acts inside it: filtering on 孙
    // leaves two rows, and a double-click on row 1 picks that member.
    f.ui.whileModal[QStringLiteral("TFrmQueryUserInfo")] = [](ScreenModel& m) {
        auto& p = static_cast<TFrmQueryUserInfo&>(m);
        p.edtUserName.text = QStringLiteral("孙");
        AppFixture::fire(p, p.edtUserName, Event::Change);
        QCOMPARE(p.members().rowCount(), 2);
        p.grdMembers.currentRow = 1;
        p.fire(QStringLiteral("grdMembers"), Event::DoubleClick);
    };
    // The picked card comes back trimmed, "6002" from " 6002 ", and the picker is closed exactly
    // once.
    QCOMPARE(f.picker.pickMemberCard(), std::optional<QString>(QStringLiteral("6002")));
    QCOMPARE(f.ui.closed, QStringList({QStringLiteral("TFrmQueryUserInfo")}));
    // Picking also clears both filters and empties the grid.
    QVERIFY(f.picker.edtUserCard.text.isEmpty());
    QVERIFY(f.picker.edtUserName.text.isEmpty());
    QCOMPARE(f.picker.members().rowCount(), 0);
    QVERIFY(f.ui.boxes.isEmpty());

    // closed without a choice: no answer
    f.ui.whileModal[QStringLiteral("TFrmQueryUserInfo")] = [](ScreenModel& m) { m.ui().closeScreen(m); };
    // Closing the picker without a double-click makes pickMemberCard return no card.
    QCOMPARE(f.picker.pickMemberCard(), std::nullopt);

    // the next showing lists every member again
    f.ui.whileModal.clear();
    // Shown modelessly with no callback left, the picker lists all three members again.
    f.ui.showScreen(f.picker, ShowMode::Modeless);
    QCOMPARE(QueryFixture::column(f.picker.members(), "姓名").size(), 3);
}

void TestMemberQuery::pickerIgnoresAnEmptyGrid() {
    QueryFixture f;
    f.addMember(QStringLiteral("8001"), QStringLiteral("吴一"));
    f.ui.whileModal[QStringLiteral("TFrmQueryUserInfo")] = [](ScreenModel& m) {
        auto& p = static_cast<TFrmQueryUserInfo&>(m);
        // A card filter of 9 matches no member, so the double-click below lands on an empty grid.
        p.edtUserCard.text = QStringLiteral("9");
        AppFixture::fire(p, p.edtUserCard, Event::Change);
        QCOMPARE(p.members().rowCount(), 0);
        p.fire(QStringLiteral("grdMembers"), Event::DoubleClick);
        QVERIFY(p.ui().isScreenVisible(p)); // nothing chosen: the picker stays open
        QCOMPARE(p.edtUserCard.text, QStringLiteral("9"));
    };
    // With nothing picked, no card comes back.
    QCOMPARE(f.picker.pickMemberCard(), std::nullopt);
}

VTR_TEST_MAIN(TestMemberQuery)
#include "tst_memberquery.moc"

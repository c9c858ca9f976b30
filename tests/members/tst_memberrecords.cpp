/*
 * Drives the member list screen and the member edit screen through a fixture that records every
 * screen shown, every message and every focus request, and checks both the display and the
 * User_Info table. RecordsFixture seeds members and opens each screen modally, registering a
 * script under the screen's name in ui.whileModal so the script runs while the screen is open.
 * After a script returns, each test reads the table back to prove what a save wrote or left alone.
 * The tests cover the list's columns, ordering and paging, loading a member into the edit screen,
 * the order of the edit checks, saving, re-entering a card password, and members that are missing
 * or deleted.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "base/ShellTexts.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "members/TMemberForm.h"
#include "members/TModiMemberInfo.h"
#include "screen/SqlGridModel.h"
#include "shell/TMain.h"
#include "shop/CardPassword.h"

#include <QSqlRecord>
#include <QTest>

namespace {
// The constructor stores FEnabledCard, which switches card passwords on when 1 (the tests expect
// the password fields enabled only then) and off at the default 0. The list and edit references
// are looked up once and reused by every helper, so each call to withEdit shows the same edit
// screen object again.
struct RecordsFixture : AppFixture {
    // Default member initializers run before the constructor body, so both screens are bound
    // before FEnabledCard is set.
    TMemberForm& list = screen<TMemberForm>("TMemberForm");
    TModiMemberInfo& edit = screen<TModiMemberInfo>("TModiMemberInfo");

    explicit RecordsFixture(int enabledCard = 0) { setSetting(QStringLiteral("FEnabledCard"), enabledCard); }

    // Starts from a sex, an expiry far in the future and an unpadded birthday, then lets `more`
    // override any of them or add other columns. For example, passing {{"User_Brithday",
    // QString()}} replaces the default birthday with a null string. Returns the new User_ID from
    // addMember, which the tests use both as a key and as the list's first column.
    int member(const QString& card, const QString& name, const QVariantMap& more = {}) {
        QVariantMap columns{{"User_Sex", QStringLiteral("男")},
                            {"User_Date", QStringLiteral("2999-01-01")},
                            {"User_Brithday", QStringLiteral("1980-1-5")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            columns[it.key()] = it.value();
        return addMember(card, name, columns);
    }
    // opens the member list from the main window and runs the script while it is open
    void withList(const std::function<void(TMemberForm&)>& script) {
        // A script registered under a screen name stays until it is replaced, so a later
        // registration for the same name wins. The static_cast relies on the modal screen being
        // exactly that type.
        ui.whileModal[QStringLiteral("TMemberForm")] = [script](ScreenModel& m) {
            script(static_cast<TMemberForm&>(m));
        };
        // Clicking tbMembers on the main window opens the list modally, so the script has finished
        // by the time this returns.
        screens.main().fire(QStringLiteral("tbMembers"), ScreenModel::Event::Click);
    }
    // opens the edit screen for this member id, as the member list and the member query do
    void withEdit(const QString& id, const std::function<void(TModiMemberInfo&)>& script) {
        // The edit screen takes its member from the shared state.MyUserID rather than from a
        // parameter, so this must be set before the screen is shown.
        state.MyUserID = id;
        ui.whileModal[QStringLiteral("TModiMemberInfo")] = [script](ScreenModel& m) {
            script(static_cast<TModiMemberInfo&>(m));
        };
        ui.showScreen(edit, ShowMode::Modal);
    }
    // Reads only the rows the grid model has fetched so far, so on a grid that loads lazily this
    // can be shorter than the table.
    QStringList column(int col) {
        QStringList out;
        for (int r = 0; r < list.gridModel().rowCount(); ++r)
            out << list.gridModel().text(r, col);
        return out;
    }
    // The column name is pasted into the SQL text while the id is bound, so only literal column
    // names should be passed here.
    QVariant value(int id, const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(QLatin1String(column)),
                      {id});
    }
    // every column of the member, to show that nothing changed
    QStringList row(int id) {
        QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM User_Info WHERE User_ID = ?"), {id});
        QStringList out;
        if (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i).toString();
        }
        return out;
    }
    // Clicking OK runs the screen's checks and, if they all pass, the save.
    static void ok(TModiMemberInfo& e) { fire(e, e.BtnOk); }
};

// An expiry of today is rejected by the edit screen (see the "expiry today" row), so tests that
// must save use tomorrow.
QString tomorrow() {
    return DateText::formatDate(QDate::currentDate().addDays(1));
}
} // namespace

class TestMemberRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listColumnsAndOrder();
    void sortBySpending();
    void noDeleteAndNoExport();
    void gridFetchesAsItMoves();
    void modifyOpensTheCurrentMember();
    void editShowsTheMember_data();
    void editShowsTheMember();
    void memberWithoutBirthdayAfterAnother();
    void editValidation_data();
    void editValidation();
    void saveUnderOwnCardAndReloadTheList();
    void birthdayLeftEmpty();
    void passwordReenteredOnSave();
    void missingMember_data();
    void missingMember();
    void memberGoneBeforeSave();
    void apostropheCard();
};

// The first member is locked through User_Stop, so the lock column shows one locked and one open
// value. The order is reversed because the list shows newest first.
void TestMemberRecords::listColumnsAndOrder() {
    RecordsFixture f;
    const int first = f.member(QStringLiteral("A1"), QStringLiteral("甲"), {{"User_Stop", 1}});
    const int second = f.member(QStringLiteral("A2"), QStringLiteral("乙"));
    f.withList([&](TMemberForm& l) {
        QCOMPARE(l.caption, QStringLiteral("会员"));
        QStringList captions;
        for (int c = 0; c < l.gridModel().columnCount(); ++c)
            captions << l.gridModel().headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions, QStringList({"序号", "卡号", "姓名", "性别", "积分", "消费金额", "储值金额",
                                        "出生日期", "有效期", "锁定", "职业", "文化程度",
                                        ShellTexts::MemberFieldCaption1, ShellTexts::MemberFieldCaption2,
                                        ShellTexts::MemberFieldCaption3, "电话", "手机", "时间"}));
        QCOMPARE(f.column(0), QStringList({QString::number(second), QString::number(first)})); // newest first
        // On a server connection the lock column shows words; otherwise it shows the raw 1 or 0.
        const QString locked = f.t.isServer() ? QStringLiteral("锁定") : QStringLiteral("1");
        const QString open = f.t.isServer() ? QStringLiteral("启用") : QStringLiteral("0");
        QCOMPARE(f.column(9), QStringList({open, locked}));
        // The list opens with its first row current.
        QCOMPARE(l.grdMembers.currentRow, 0);
    });
    // After the list closes, the main window is still shown and the last screen show recorded was
    // modal.
    QVERIFY(f.ui.isShown(QStringLiteral("TMain")));
    QCOMPARE(f.ui.shown.last().mode, ShowMode::Modal);
}

// Two members tie on spending so the tie-break can be seen. a spent 10.5, b and c spent 50 each,
// and d spent 5.
void TestMemberRecords::sortBySpending() {
    RecordsFixture f;
    const int a =
        f.member(QStringLiteral("S1"), QStringLiteral("a"), {{"User_MoneyAll", QStringLiteral("10.5")}});
    const int b =
        f.member(QStringLiteral("S2"), QStringLiteral("b"), {{"User_MoneyAll", QStringLiteral("50")}});
    const int c =
        f.member(QStringLiteral("S3"), QStringLiteral("c"), {{"User_MoneyAll", QStringLiteral("50")}});
    const int d =
        f.member(QStringLiteral("S4"), QStringLiteral("d"), {{"User_MoneyAll", QStringLiteral("5")}});
    const auto ids = [](std::initializer_list<int> l) {
        QStringList out;
        for (int i : l)
            out << QString::number(i);
        return out;
    };
    f.withList([&](TMemberForm& l) {
        // Before sorting, rows follow id from newest down: d, c, b, a.
        QCOMPARE(f.column(0), ids({d, c, b, a}));
        l.chkBySpending.checked = true;
        AppFixture::fire(l, l.chkBySpending);
        QCOMPARE(f.column(0), ids({c, b, a, d})); // highest spent first, ties newest first
        // Amounts show without trailing zeros, so 10.5 stays "10.5" and 50 stays "50".
        QCOMPARE(f.column(5), QStringList({"50", "50", "10.5", "5"}));
        l.chkBySpending.checked = false;
        AppFixture::fire(l, l.chkBySpending);
        // Unchecking the box restores the default newest-first order.
        QCOMPARE(f.column(0), ids({d, c, b, a}));
    });
}

// Every field of the list is checked by name and caption, so no delete control exists under any
// name. The table still holds its one member after the list opens and closes.
void TestMemberRecords::noDeleteAndNoExport() {
    RecordsFixture f;
    f.member(QStringLiteral("N1"), QStringLiteral("甲"));
    for (const Field* field : f.list.fields()) {
        QVERIFY2(!field->name().contains(QLatin1String("Del"), Qt::CaseInsensitive),
                 qPrintable(field->name()));
        QVERIFY2(!field->text.contains(QStringLiteral("删除")), qPrintable(field->name()));
    }
    // Export is enabled both before the list is opened and while it is shown.
    QVERIFY(f.list.btnExcel.enabled);
    f.withList([](TMemberForm& l) { QVERIFY(l.btnExcel.enabled); });
    QCOMPARE(f.count(QStringLiteral("User_Info")), 1);
}

// 700 rows are inserted in one transaction so the grid has more rows than it loads at once.
// Without a server connection it must load part of them and report that more can be fetched.
void TestMemberRecords::gridFetchesAsItMoves() {
    RecordsFixture f;
    const int total = 700;
    {
        Transaction tx(f.db());
        for (int i = 1; i <= total; ++i)
            f.db().exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES (?, ?)"),
                        {QStringLiteral("M%1").arg(i), QStringLiteral("会员%1").arg(i)});
        tx.commit();
    }
    const int oldest = f.scalar(QStringLiteral("SELECT min(User_ID) FROM User_Info")).toInt();
    f.withList([&](TMemberForm& l) {
        SqlGridModel& m = l.gridModel();
        RowNavigator& nav = l.navigator();
        if (!f.t.isServer()) {
            QVERIFY(m.rowCount() < total); // not every row at once
            QVERIFY(m.canFetchMore());
        }
        // With the first row current, First and Prior are disabled and Next is enabled.
        QVERIFY(!nav.button(RowNavigator::First).enabled);
        QVERIFY(!nav.button(RowNavigator::Prior).enabled);
        QVERIFY(nav.button(RowNavigator::Next).enabled);
        AppFixture::fire(l, nav.button(RowNavigator::Next));
        QCOMPARE(l.grdMembers.currentRow, 1);
        // a save while the grid still has rows to fetch
        f.ui.whileModal[QStringLiteral("TModiMemberInfo")] = [](ScreenModel& m) {
            auto& e = static_cast<TModiMemberInfo&>(m);
            // Sex index 0 counts as no choice (see the "sex empty" row), so 1 is the lowest index
            // that passes.
            e.cb_Sex.itemIndex = 1;
            e.dtp_CardDate.text = tomorrow();
            RecordsFixture::ok(e);
        };
        AppFixture::fire(l, l.BtnModify);
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("修改成功！")});
        // Saving while rows are still unfetched keeps the current row at 1 instead of jumping back
        // to the top.
        QCOMPARE(l.grdMembers.currentRow, 1);
        QVERIFY(nav.button(RowNavigator::Prior).enabled);
        const int fetched = m.rowCount();
        l.grdMembers.currentRow = fetched - 1;
        AppFixture::fire(l, nav.button(RowNavigator::Next));
        // Next on the last fetched row fetches more when the table has more and moves onto the
        // first new row; if everything is already loaded it stays where it is. For example, with
        // 256 rows fetched of 700, the current row becomes 256.
        QCOMPARE(l.grdMembers.currentRow, fetched < total ? fetched : fetched - 1);
        AppFixture::fire(l, nav.button(RowNavigator::Last));
        // Last fetches every remaining row, so the count reaches 700.
        QCOMPARE(m.rowCount(), total);
        QCOMPARE(l.grdMembers.currentRow, total - 1);
        // Because the list is newest first, the last row holds the smallest User_ID.
        QCOMPARE(m.text(l.grdMembers.currentRow, 0), QString::number(oldest));
        QVERIFY(!nav.button(RowNavigator::Next).enabled);
        QVERIFY(!nav.button(RowNavigator::Last).enabled);
        // From the last row, Prior moves to 698 and First returns to 0.
        AppFixture::fire(l, nav.button(RowNavigator::Prior));
        QCOMPARE(l.grdMembers.currentRow, total - 2);
        AppFixture::fire(l, nav.button(RowNavigator::First));
        QCOMPARE(l.grdMembers.currentRow, 0);
    });
}

// With an empty list, Modify opens nothing and leaves MyUserID empty. With two members, row 1 is
// the older one, since the list is newest first.
void TestMemberRecords::modifyOpensTheCurrentMember() {
    RecordsFixture f;
    f.withList([&](TMemberForm& l) {
        AppFixture::fire(l, l.BtnModify); // no member: nothing opens
        QVERIFY(!f.ui.isShown(QStringLiteral("TModiMemberInfo")));
    });
    QVERIFY(f.state.MyUserID.isEmpty());
    const int older = f.member(QStringLiteral("E1"), QStringLiteral("甲"));
    f.member(QStringLiteral("E2"), QStringLiteral("乙"));
    QString cardShown;
    f.ui.whileModal[QStringLiteral("TModiMemberInfo")] = [&](ScreenModel& m) {
        cardShown = static_cast<TModiMemberInfo&>(m).edt_Card.text;
    };
    f.withList([&](TMemberForm& l) {
        l.grdMembers.currentRow = 1;
        AppFixture::fire(l, l.BtnModify);
    });
    // Modify passes the current row's member to the edit screen through MyUserID.
    QCOMPARE(f.state.MyUserID, QString::number(older));
    QCOMPARE(cardShown, QStringLiteral("E1"));
}

// Each row sets the card-password switch, the stored birthday and password, the expected year,
// month and day boxes, and the expected text of the read-only first-password box. Padded
// ("1980-01-05") and unpadded ("1980-1-5") birthdays both show as 1980, 1 and 5. A birthday in
// another format, or an impossible date such as 30 February, leaves all three boxes empty.
void TestMemberRecords::editShowsTheMember_data() {
    QTest::addColumn<int>("enabledCard");
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("ymd");
    QTest::addColumn<QString>("firstPwd");
    QTest::newRow("birthday from card creation")
        << 1 << "1980-1-5" << CardPassword::stored(QStringLiteral("77")) << QStringList{"1980", "1", "5"}
        << TModiMemberInfo::PasswordMask;
    QTest::newRow("birthday from the edit screen") << 1 << "1980-01-05"
                                                   << "" << QStringList{"1980", "1", "5"} << "";
    QTest::newRow("unreadable birthday")
        << 0 << "05/01/1980" << CardPassword::stored(QStringLiteral("77")) << QStringList{"", "", ""} << "";
    QTest::newRow("impossible birthday") << 1 << "1980-2-30"
                                         << "" << QStringList{"", "", ""} << "";
}

// The member is saved with surrounding spaces on its card and name, which the screen shows
// trimmed. The expiry is stored with a time, but the screen shows only its date.
void TestMemberRecords::editShowsTheMember() {
    QFETCH(int, enabledCard);
    QFETCH(QString, birthday);
    QFETCH(QString, password);
    QFETCH(QStringList, ymd);
    QFETCH(QString, firstPwd);
    RecordsFixture f(enabledCard);
    const int id = f.member(QStringLiteral(" F1 "), QStringLiteral("甲 "),
                            {{"User_Brithday", birthday},
                             {"User_CardPWD", password},
                             {"User_Sex", QStringLiteral("女")},
                             {"User_Stop", 1},
                             {"User_Date", QStringLiteral("2031-02-03 00:00:00")},
                             {"User_Tel", QStringLiteral("0571")},
                             {"User_Other", QStringLiteral("备注")}});
    f.withEdit(QString::number(id), [&](TModiMemberInfo& e) {
        QCOMPARE(e.caption, QStringLiteral("修改用户信息"));
        QCOMPARE(e.edt_Card.text, QStringLiteral("F1"));
        QCOMPARE(e.edt_Name.text, QStringLiteral("甲"));
        QCOMPARE(e.cb_Sex.text, QStringLiteral("女"));
        // The stored sex selects entry 2 of the sex box.
        QCOMPARE(e.cb_Sex.itemIndex, 2);
        QCOMPARE(QStringList({e.cb_Year.text, e.cb_Month.text, e.cb_Day.text}), ymd);
        QCOMPARE(e.edt_Tel.text, QStringLiteral("0571"));
        QCOMPARE(e.memo_Other.text, QStringLiteral("备注"));
        QCOMPARE(e.dtp_CardDate.text, QStringLiteral("2031-02-03"));
        QVERIFY(e.chk_UserCardStop.checked);
        // The label is the shared caption followed by a full-width colon.
        QCOMPARE(e.lbl_Size.text, ShellTexts::MemberFieldCaption2 + QStringLiteral("："));
        QCOMPARE(e.edt_FirstPwd.text, firstPwd); // never the stored value
        QVERIFY(e.edt_FirstPwd.readOnly);
        // The new-password and confirmation boxes are enabled only when FEnabledCard is 1.
        QCOMPARE(e.edt_SecondPwd.enabled, enabledCard == 1);
        QCOMPARE(e.edt_ConfirmPwd.enabled, enabledCard == 1);
        QVERIFY(e.edt_SecondPwd.text.isEmpty());
    });
}

// The same edit screen object shows one member and then another, so every box must be reset when
// it loads. Otherwise the second member would show the first member's birthday and occupation.
void TestMemberRecords::memberWithoutBirthdayAfterAnother() {
    RecordsFixture f;
    const int with =
        f.member(QStringLiteral("G1"), QStringLiteral("甲"),
                 {{"User_Brithday", QStringLiteral("1990-7-8")}, {"User_Work", QStringLiteral("教师")}});
    const int without = f.member(QStringLiteral("G2"), QStringLiteral("乙"),
                                 {{"User_Brithday", QString()}, {"User_Sex", QStringLiteral("未知")}});
    f.withEdit(QString::number(with),
               [](TModiMemberInfo& e) { QCOMPARE(e.cb_Year.text, QStringLiteral("1990")); });
    f.withEdit(QString::number(without), [](TModiMemberInfo& e) {
        QCOMPARE(e.edt_Card.text, QStringLiteral("G2"));
        QVERIFY(e.cb_Year.text.isEmpty() && e.cb_Month.text.isEmpty() && e.cb_Day.text.isEmpty());
        QVERIFY(e.edt_Work.text.isEmpty()); // nothing of the member shown before
        QCOMPARE(e.cb_Sex.itemIndex, 0);    // a sex not in the list: the first entry
    });
}

// Each row breaks one input and names the expected message and the field that should get focus. A
// blank or whitespace-only entry (card " ", month " ", confirmation " ") counts as empty. Together
// the rows fix the order of the checks: "passwords differ" also has an impossible date (31 April)
// but expects the password message, so the password checks run before the date check.
void TestMemberRecords::editValidation_data() {
    QTest::addColumn<int>("enabledCard");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QStringList>("ymd");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QStringList date{"1980", "1", "5"};
    const QString later = tomorrow();
    QTest::newRow("card empty") << 0 << " "
                                << "甲" << 1 << date << later << ""
                                << ""
                                << "卡号不能为空！"
                                << "edt_Card";
    QTest::newRow("name empty") << 0 << "H1"
                                << "" << 1 << date << later << ""
                                << ""
                                << "姓名不能为空！"
                                << "edt_Name";
    QTest::newRow("sex empty") << 0 << "H1"
                               << "甲" << 0 << date << later << ""
                               << ""
                               << "请选择性别！"
                               << "cb_Sex";
    QTest::newRow("year empty") << 0 << "H1"
                                << "甲" << 1 << QStringList{"", "1", "5"} << later << ""
                                << ""
                                << "请选择出生日期！"
                                << "cb_Year";
    QTest::newRow("month empty") << 0 << "H1"
                                 << "甲" << 1 << QStringList{"1980", " ", "5"} << later << ""
                                 << ""
                                 << "请选择出生日期！"
                                 << "cb_Month";
    QTest::newRow("day empty") << 1 << "H1"
                               << "甲" << 1 << QStringList{"1980", "1", ""} << later << ""
                               << ""
                               << "请选择出生日期！"
                               << "cb_Day";
    QTest::newRow("new password empty") << 1 << "H1"
                                        << "甲" << 1 << date << later << ""
                                        << "1"
                                        << "修改密码不能为空!"
                                        << "edt_SecondPwd";
    QTest::newRow("confirmation empty") << 1 << "H1"
                                        << "甲" << 1 << date << later << "1"
                                        << " "
                                        << "确认密码不能为空!"
                                        << "edt_ConfirmPwd";
    QTest::newRow("passwords differ") << 1 << "H1"
                                      << "甲" << 1 << QStringList{"1980", "4", "31"} << later << "1"
                                      << "2"
                                      << "修改后的密码与确认密码不一致!"
                                      << "edt_SecondPwd";
    // Any birthday that does not form a real date sends focus to the year box, whichever part is
    // wrong.
    QTest::newRow("31 in a 30-day month") << 0 << "H1"
                                          << "甲" << 1 << QStringList{"1980", "4", "31"} << later << ""
                                          << ""
                                          << "出生日期的格式不对，请重试"
                                          << "cb_Year";
    QTest::newRow("typed year not a number") << 0 << "H1"
                                             << "甲" << 1 << QStringList{"19x0", "4", "3"} << later << ""
                                             << ""
                                             << "出生日期的格式不对，请重试"
                                             << "cb_Year";
    QTest::newRow("month 13") << 0 << "H1"
                              << "甲" << 1 << QStringList{"1980", "13", "3"} << later << ""
                              << ""
                              << "出生日期的格式不对，请重试"
                              << "cb_Year";
    QTest::newRow("expiry today") << 0 << "H1"
                                  << "甲" << 1 << date << DateText::formatDate(QDate::currentDate()) << ""
                                  << ""
                                  << "所修改卡有效日期不能小于当前日期!"
                                  << "dtp_CardDate";
    // The trailing space is trimmed before the duplicate check, so "OTHER " collides with the
    // existing card OTHER.
    QTest::newRow("card of another member") << 0 << "OTHER "
                                            << "甲" << 1 << date << later << ""
                                            << ""
                                            << "已经卡号已经存在，不能重复，请换一个！"
                                            << "edt_Card";
}

void TestMemberRecords::editValidation() {
    QFETCH(int, enabledCard);
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(int, sex);
    QFETCH(QStringList, ymd);
    QFETCH(QString, expiry);
    QFETCH(QString, second);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RecordsFixture f(enabledCard);
    // A second member holds the card OTHER for the duplicate-card row. The snapshot taken before
    // editing proves that a rejected save changes no column.
    f.member(QStringLiteral("OTHER"), QStringLiteral("乙"));
    const int id = f.member(QStringLiteral("H1"), QStringLiteral("甲"));
    const QStringList before = f.row(id);
    f.withEdit(QString::number(id), [&](TModiMemberInfo& e) {
        e.edt_Card.text = card;
        e.edt_Name.text = name;
        e.cb_Sex.itemIndex = sex;
        e.cb_Year.text = ymd.at(0);
        e.cb_Month.text = ymd.at(1);
        e.cb_Day.text = ymd.at(2);
        e.dtp_CardDate.text = expiry;
        e.edt_SecondPwd.text = second;
        e.edt_ConfirmPwd.text = confirm;
        RecordsFixture::ok(e);
        // A failed check asks for focus on exactly one field, whose name this returns.
        QCOMPARE(e.takeFocusRequest(nullptr), focus);
        // Only a duplicate card also clears the card box.
        if (message == QStringLiteral("已经卡号已经存在，不能重复，请换一个！"))
            QVERIFY(e.edt_Card.text.isEmpty());
        // A failed check leaves the screen open.
        QVERIFY(f.ui.closed.isEmpty()); // still open
    });
    QCOMPARE(f.ui.messages(), QStringList{message});
    QCOMPARE(f.row(id), before);
}

// K1 is the older member, so it is row 1 of the newest-first list. Its points and stored balance
// are set so the test can show that saving the edit screen leaves them alone.
void TestMemberRecords::saveUnderOwnCardAndReloadTheList() {
    RecordsFixture f;
    const int id = f.member(QStringLiteral("K1"), QStringLiteral("甲"),
                            {{"User_ChuZhi", QStringLiteral("88.5")}, {"User_Num", 120}});
    f.member(QStringLiteral("K2"), QStringLiteral("乙"));
    f.ui.whileModal[QStringLiteral("TModiMemberInfo")] = [&](ScreenModel& m) {
        auto& e = static_cast<TModiMemberInfo&>(m);
        QCOMPARE(e.edt_Card.text, QStringLiteral("K1"));
        // The surrounding spaces are trimmed before the name is stored.
        e.edt_Name.text = QStringLiteral(" 甲改 ");
        e.cb_Sex.itemIndex = 2;
        e.cb_Year.text = QStringLiteral("1985");
        e.cb_Month.text = QStringLiteral("3");
        e.cb_Day.text = QStringLiteral("9");
        e.edt_Work.text = QStringLiteral("厨师");
        e.edt_LikeColor.text = QStringLiteral("浓");
        e.edt_Size.text = QStringLiteral("普洱");
        e.edt_Yaowei.text = QStringLiteral("大红袍");
        e.edt_Tel.text = QStringLiteral("0571-8");
        // The straight apostrophe in the address is stored as the typographic one, as the check
        // below shows.
        e.edt_Address.text = QStringLiteral("It's here");
        e.memo_Other.text = QStringLiteral("新备注");
        // Only the date part of the expiry is checked after saving.
        e.dtp_CardDate.text = QStringLiteral("2032-12-31 00:00:00");
        e.chk_UserCardStop.checked = true;
        RecordsFixture::ok(e);
    };
    f.withList([&](TMemberForm& l) {
        l.grdMembers.currentRow = 1;
        AppFixture::fire(l, l.BtnModify);
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("修改成功！")});
        QVERIFY(!f.ui.isShown(QStringLiteral("TModiMemberInfo")));
        // The list is reloaded after the save, and the same row stays current.
        QCOMPARE(l.gridModel().text(1, 2), QStringLiteral("甲改")); // the list shows the saved member
        QCOMPARE(l.grdMembers.currentRow, 1);
    });
    QCOMPARE(f.value(id, "User_Card").toString(), QStringLiteral("K1"));
    QCOMPARE(f.value(id, "User_Name").toString(), QStringLiteral("甲改"));
    QCOMPARE(f.value(id, "User_Sex").toString(), QStringLiteral("女"));
    // The boxes 1985, 3 and 9 are stored zero-padded as 1985-03-09.
    QCOMPARE(f.value(id, "User_Brithday").toString(), QStringLiteral("1985-03-09"));
    QCOMPARE(f.value(id, "User_Work").toString(), QStringLiteral("厨师"));
    QCOMPARE(f.value(id, "User_LikeColor").toString(), QStringLiteral("浓"));
    QCOMPARE(f.value(id, "User_Size").toString(), QStringLiteral("普洱"));
    QCOMPARE(f.value(id, "User_Yaowei").toString(), QStringLiteral("大红袍"));
    QCOMPARE(f.value(id, "User_Tel").toString(), QStringLiteral("0571-8"));
    QCOMPARE(f.value(id, "User_Address").toString(), QStringLiteral("It’s here"));
    QCOMPARE(f.value(id, "User_Other").toString(), QStringLiteral("新备注"));
    QCOMPARE(DateText::parse(f.value(id, "User_Date")).date(), QDate(2032, 12, 31));
    QCOMPARE(f.value(id, "User_Stop").toInt(), 1);
    QCOMPARE(f.value(id, "User_Num").toInt(), 120); // balances untouched
    QCOMPARE(Money::fromVariant(f.value(id, "User_ChuZhi")).toShortest(), QStringLiteral("88.5"));
    QVERIFY(f.value(id, "User_CardPWD").toString().isEmpty()); // card passwords off: not written
}

// Clearing all three birthday boxes, even with a lone space in the day box, is accepted and saved.
// The query below checks that the stored birthday is an empty string, not NULL.
void TestMemberRecords::birthdayLeftEmpty() {
    RecordsFixture f;
    const int id = f.member(QStringLiteral("L1"), QStringLiteral("甲"));
    f.withEdit(QString::number(id), [](TModiMemberInfo& e) {
        e.cb_Year.text.clear();
        e.cb_Month.text.clear();
        e.cb_Day.text = QStringLiteral(" ");
        e.dtp_CardDate.text = tomorrow();
        RecordsFixture::ok(e);
    });
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("修改成功！")});
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Brithday = '' AND User_ID = ?"),
                 {id})
            .toInt(),
        1); // empty, not missing
}

// With card passwords on and a stored password, saving with only the telephone changed is refused
// until a new password is given. The confirmation differs from the new password only by a trailing
// space, and the second OK succeeds, so the comparison ignores surrounding spaces.
void TestMemberRecords::passwordReenteredOnSave() {
    RecordsFixture f(1);
    const int id = f.member(QStringLiteral("P1"), QStringLiteral("甲"),
                            {{"User_CardPWD", CardPassword::stored(QStringLiteral("old"))}});
    f.withEdit(QString::number(id), [](TModiMemberInfo& e) {
        QCOMPARE(e.edt_FirstPwd.text, TModiMemberInfo::PasswordMask);
        e.edt_Tel.text = QStringLiteral("12345"); // only the telephone changes
        RecordsFixture::ok(e);
        QCOMPARE(e.takeFocusRequest(nullptr), QStringLiteral("edt_SecondPwd"));
        e.edt_SecondPwd.text = QStringLiteral("it's new");
        e.edt_ConfirmPwd.text = QStringLiteral("it's new ");
        RecordsFixture::ok(e);
    });
    QCOMPARE(f.ui.messages(),
             QStringList({QStringLiteral("修改密码不能为空!"), QStringLiteral("修改成功！")}));
    QCOMPARE(f.value(id, "User_Tel").toString(), QStringLiteral("12345"));
    const QString stored = f.value(id, "User_CardPWD").toString();
    // The stored value never contains the typed text, yet CardPassword::matches accepts the new
    // password and rejects the old one.
    QVERIFY(!stored.contains(QLatin1String("it's new")));
    QVERIFY(CardPassword::matches(stored, QStringLiteral("it's new")));
    QVERIFY(!CardPassword::matches(stored, QStringLiteral("old")));
    // The new-password and confirmation boxes are cleared after a successful save.
    QVERIFY(f.edit.edt_SecondPwd.text.isEmpty() && f.edit.edt_ConfirmPwd.text.isEmpty());
}

// The id is either a member that does not exist, an empty string, or text that is not a number.
void TestMemberRecords::missingMember_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("no such member") << "99999";
    QTest::newRow("empty") << "";
    QTest::newRow("not a number") << "1 or 1=1";
}

void TestMemberRecords::missingMember() {
    QFETCH(QString, id);
    RecordsFixture f;
    const int shown = f.member(QStringLiteral("Q1"), QStringLiteral("甲"));
    // A real member is shown first, so the later checks prove that none of its values remain on
    // the screen.
    f.withEdit(QString::number(shown), [](TModiMemberInfo&) {});
    const QStringList before = f.row(shown);
    f.withEdit(id, [](TModiMemberInfo& e) {
        // memberId() is false for each of these ids, and every box starts empty even though a
        // member was shown before.
        QVERIFY(!e.memberId());
        for (const Field* fld : {&e.edt_Card, &e.edt_Name, &e.cb_Sex, &e.cb_Year, &e.edt_Tel, &e.memo_Other})
            QVERIFY2(fld->text.isEmpty(), qPrintable(fld->name()));
        e.edt_Card.text = QStringLiteral("Q9");
        e.edt_Name.text = QStringLiteral("乙");
        e.cb_Sex.itemIndex = 1;
        e.dtp_CardDate.text = tomorrow();
        RecordsFixture::ok(e);
    });
    // The save is refused with the not-found message. The existing member is unchanged and no row
    // is inserted.
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("没有找到该会员，不能保存！")});
    QCOMPARE(f.row(shown), before);
    QCOMPARE(f.count(QStringLiteral("User_Info")), 1);
}

void TestMemberRecords::memberGoneBeforeSave() {
    RecordsFixture f;
    const int id = f.member(QStringLiteral("R1"), QStringLiteral("甲"));
    f.withEdit(QString::number(id), [&](TModiMemberInfo& e) {
        // The row is deleted while the screen is still open. The save must then report that the
        // member was not found and clear the card box, without recreating the row.
        f.db().exec(QStringLiteral("DELETE FROM User_Info WHERE User_ID = ?"), {id}); // elsewhere, meanwhile
        e.dtp_CardDate.text = tomorrow();
        RecordsFixture::ok(e);
        QVERIFY(e.edt_Card.text.isEmpty());
    });
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("没有找到该会员，不能保存！")});
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);
}

// An existing card is stored with a typographic apostrophe, and typing it with a straight one is
// still reported as a duplicate. The card box is then cleared, and a different card with an
// apostrophe saves with its apostrophe stored as the typographic one.
void TestMemberRecords::apostropheCard() {
    RecordsFixture f;
    f.member(QStringLiteral("O’Neil"), QStringLiteral("乙"));
    const int id = f.member(QStringLiteral("T1"), QStringLiteral("甲"));
    f.withEdit(QString::number(id), [](TModiMemberInfo& e) {
        e.edt_Card.text = QStringLiteral("O'Neil");
        RecordsFixture::ok(e);
        QVERIFY(e.edt_Card.text.isEmpty());
        e.edt_Card.text = QStringLiteral("D'Arcy");
        RecordsFixture::ok(e);
    });
    QCOMPARE(f.ui.messages(), QStringList({QStringLiteral("已经卡号已经存在，不能重复，请换一个！"),
                                           QStringLiteral("修改成功！")}));
    QCOMPARE(f.value(id, "User_Card").toString(), QStringLiteral("D’Arcy"));
}

VTR_TEST_MAIN(TestMemberRecords)
#include "tst_memberrecords.moc"

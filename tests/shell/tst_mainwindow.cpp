/*
 * Checks the main window's commands through a scripted UI: which commands are enabled, which
 * screen each opens and whether modally, and the sales mode and administrator checks that choose
 * or refuse a screen. It also covers the closing of member screens before redemption, the about
 * box, the web links and exit. MainFixture fills LoginState as an administrator of group 99 would
 * have it, shows TMain, and clears the records, so each test sees only what its own clicks cause.
 * `stub` registers a StubScreen instance, and `fresh` registers a factory that counts the screens
 * it makes; both refresh the commands so that enabled states follow the added screens.
 */
#include "ScriptedUi.h"
#include "StubScreen.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "base/ShellTexts.h"
#include "screen/LoginState.h"
#include "shell/TAboutBox.h"
#include "shell/TMain.h"

#include <QRegularExpression>
#include <QTest>

namespace {
struct MainFixture {
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    // Built on `t.db()` rather than `t.unopened()`, because the main window is shown here without
    // going through the login screen.
    AppScreens screens{t.db(), state, ui};
    TMain& main = screens.main();

    MainFixture() {
        state.MyAdminGroup = QStringLiteral("99");
        state.MyAdminName = QStringLiteral("店长");
        // Store ID "0" is what `showStep` expects to see turned into the all-stores label in
        // `sbStore`.
        state.MyDianMianID = QStringLiteral("0");
        state.ConnectionString = QStringLiteral("SQLite: /shop/VTR_Member.dll");
        ui.showScreen(main, ShowMode::Modeless);
        ui.clearRecords();
    }
    StubScreen& stub(const char* name) {
        auto s = std::make_unique<StubScreen>(QLatin1String(name), ui);
        StubScreen& ref = *s;
        screens.add(std::move(s));
        // Recomputes enabled states, so the command for the new screen is on by the time `stub`
        // returns, as `commandsOfMissingScreensAreDisabled` checks immediately afterwards.
        main.refreshCommands();
        return ref;
    }
    int* fresh(const char* name) {
        // The counter lives in a shared_ptr that the factory lambda owns, so the raw pointer
        // returned stays valid as long as `screens` keeps the factory; `name` must point to a
        // string that outlives it, as the literals passed here do.
        auto made = std::make_shared<int>(0);
        screens.addFactory(QLatin1String(name), [this, name, made] {
            ++*made;
            return std::make_unique<StubScreen>(QLatin1String(name), ui);
        });
        main.refreshCommands();
        return made.get();
    }
    void click(const char* field) { main.fire(QLatin1String(field), ScreenModel::Event::Click); }
    ScriptedUi::ScreenShown lastShown() const {
        // Returns an empty ScreenShown when nothing was shown, because calling `last()` on an
        // empty list is undefined.
        return ui.shown.isEmpty() ? ScriptedUi::ScreenShown{} : ui.shown.last();
    }
};
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showStep();
    void commandsOfMissingScreensAreDisabled();
    void consumptionFollowsTheSalesMode_data();
    void consumptionFollowsTheSalesMode();
    void productsReadTheModeAfresh_data();
    void productsReadTheModeAfresh();
    void settingsOnlyForAdministrators_data();
    void settingsOnlyForAdministrators();
    void rechargeModalFromToolbarOnly();
    void redemptionClosesMemberScreensFirst();
    void openScreenIsBroughtForward();
    void aboutBoxAndWebPages();
    void exitEndsTheProgram();
};

void TestMainWindow::showStep() {
    MainFixture f;
    QCOMPARE(f.main.caption, ShellTexts::AppTitle);
    QCOMPARE(f.main.sbWelcome.text, ShellTexts::WelcomeText);
    QCOMPARE(f.main.sbOperator.text, QStringLiteral("操作员：店长"));
    QCOMPARE(f.main.sbStore.text, QStringLiteral("门店：全部"));
    QCOMPARE(f.main.sbDatabase.text, QStringLiteral("数据库：SQLite: /shop/VTR_Member.dll"));
    // Publish is reachable only from the menu; `aboutBoxAndWebPages` shows that a click on the
    // hidden toolbar button opens nothing.
    QVERIFY(!f.main.tbPublish.visible);
    QVERIFY(f.main.tbAbout.visible);
    QVERIFY(f.main.mnuPublish.enabled);
}

void TestMainWindow::commandsOfMissingScreensAreDisabled() {
    MainFixture f;
    // every command that opens a screen: enabled exactly when its screen is part of the build
    const struct {
        const char* command;
        const char* screen;
    } commands[] = {{"tbCreateCard", "TCreateCard"}, {"tbReturn", "TFrmSaleReturn"},
                    {"tbQuery", "TViewForm"},        {"tbMembers", "TMemberForm"},
                    {"tbRecharge", "TAddMoney_Frm"}, {"tbRedeem", "TCashForm"},
                    {"tbCountCard", "TJiciForm"},    {"mnuCountTopUp", "TFrmAddCardCount"},
                    {"tbStatistics", "TFTongji"},    {"mnuServiceItems", "TFrmServiceInfo"}};
    for (const auto& c : commands) {
        const QString screen = QLatin1String(c.screen);
        // A screen counts as part of the build when an instance is already registered or a factory
        // can make one.
        const bool built = f.screens.find(screen) != nullptr || f.screens.canMake(screen);
        QVERIFY2(f.main.field(QLatin1String(c.command))->enabled == built, c.command);
        // A click on a disabled command must show nothing at all.
        if (!built) {
            f.click(c.command);
            QVERIFY(f.ui.shown.isEmpty());
        }
    }
    QVERIFY(f.main.tbAbout.enabled);
    QVERIFY(f.main.tbExit.enabled);

    // Registering the stub switches on both the toolbar and the menu command for card creation;
    // the menu click then shows the stub modelessly.
    StubScreen& card = f.stub("TCreateCard");
    QVERIFY(f.main.tbCreateCard.enabled);
    QVERIFY(f.main.mnuCreateCard.enabled);
    f.click("mnuCreateCard");
    QCOMPARE(card.showCount, 1);
    QCOMPARE(f.lastShown().mode, ShowMode::Modeless);
}

void TestMainWindow::consumptionFollowsTheSalesMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("modal");
    // Modes 1 to 3 each choose their own screen, shown modally, and any other value, including
    // empty or "9", falls back to TSaleForm shown modelessly.
    QTest::newRow("scanning") << "1"
                              << "TSale3Form" << true;
    QTest::newRow("inventory front end") << "2"
                                         << "TFrmRetailInputBill" << true;
    QTest::newRow("third-party front end") << "3"
                                           << "TFrmThirdModel" << true;
    QTest::newRow("plain") << "0"
                           << "TSaleForm" << false;
    QTest::newRow("empty") << ""
                           << "TSaleForm" << false;
    QTest::newRow("anything else") << "9"
                                   << "TSaleForm" << false;
}

void TestMainWindow::consumptionFollowsTheSalesMode() {
    QFETCH(QString, mode);
    QFETCH(QString, screen);
    QFETCH(bool, modal);
    MainFixture f;
    // All four candidates are stubbed, so the choice depends only on SaoMaYes and not on which
    // screens happen to exist.
    for (const char* n : {"TSale3Form", "TFrmRetailInputBill", "TFrmThirdModel", "TSaleForm"})
        f.stub(n);
    f.state.SaoMaYes = mode;
    f.main.refreshCommands();
    f.click("tbSale");
    QCOMPARE(f.ui.shown.size(), 1);
    QCOMPARE(f.lastShown().screen, screen);
    QCOMPARE(f.lastShown().mode, modal ? ShowMode::Modal : ShowMode::Modeless);
}

void TestMainWindow::productsReadTheModeAfresh_data() {
    QTest::addColumn<QString>("stateMode");
    QTest::addColumn<QString>("storedMode");
    QTest::addColumn<bool>("opens");
    // The stored DataSeting value decides, not the one in LoginState: " 1 " with spaces still
    // opens, so it is trimmed, while stored 2 or 0 is refused even when the state says 1.
    QTest::newRow("stored 1") << "0"
                              << " 1 " << true;
    QTest::newRow("stored 2, login state 1") << "1"
                                             << "2" << false;
    QTest::newRow("stored 0") << "1"
                              << "0" << false;
}

void TestMainWindow::productsReadTheModeAfresh() {
    QFETCH(QString, stateMode);
    QFETCH(QString, storedMode);
    QFETCH(bool, opens);
    MainFixture f;
    int* made = f.fresh("TFPro2");
    f.state.SaoMaYes = stateMode;
    // Written after the fixture has started, into every DataSeting row, so the click has to read
    // the value at that moment.
    f.t.db().exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = ?"), {storedMode});
    f.click("tbProducts");
    if (opens) {
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(*made, 1);
        QCOMPARE(f.lastShown().screen, QStringLiteral("TFPro2"));
        QCOMPARE(f.lastShown().mode, ShowMode::Modal);
        // The menu entry goes to the same factory as the toolbar button.
        f.click("mnuProducts");
        QCOMPARE(*made, 2); // a fresh screen each opening
    } else {
        QCOMPARE(f.ui.messages(),
                 QStringList{QStringLiteral("对不起,此功能只能在系统支持扫码并做为独立软件时才可以使用!")});
        QCOMPARE(*made, 0);
    }
}

void TestMainWindow::settingsOnlyForAdministrators_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("opens");
    QTest::newRow("administrator") << "99" << true;
    QTest::newRow("salesperson") << "1" << false;
    // Only "99" exactly is an administrator; the leading-space row shows that the group is
    // compared without trimming.
    QTest::newRow("leading space") << " 99" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMainWindow::settingsOnlyForAdministrators() {
    QFETCH(QString, group);
    QFETCH(bool, opens);
    MainFixture f;
    f.state.MyAdminGroup = group;
    // The menu entry stays enabled for every group; the group is checked only when it is clicked.
    QVERIFY(f.main.mnuSettings.enabled);
    f.click("mnuSettings");
    if (opens) {
        QCOMPARE(f.ui.shown.size(), 1);
        QCOMPARE(f.lastShown().screen, QStringLiteral("TOptionForm"));
        QCOMPARE(f.lastShown().mode, ShowMode::Modal);
        QVERIFY(f.ui.messages().isEmpty());
    } else {
        QVERIFY(f.ui.shown.isEmpty());
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("你不是管理员，无此权限！")});
    }
}

void TestMainWindow::rechargeModalFromToolbarOnly() {
    MainFixture f;
    // The same recharge screen is shown modally from the toolbar and modelessly from the menu.
    f.click("tbRecharge");
    QCOMPARE(f.lastShown().mode, ShowMode::Modal);
    f.click("mnuRecharge");
    QCOMPARE(f.lastShown().mode, ShowMode::Modeless);
}

void TestMainWindow::redemptionClosesMemberScreensFirst() {
    MainFixture f;
    StubScreen& members = f.stub("TMemberForm");
    StubScreen& card = f.stub("TCreateCard");
    // TViewForm and TCashForm are not stubbed; they are the instances AppScreens already holds,
    // and the dereference relies on `find` returning them.
    ScreenModel& query = *f.screens.find(QStringLiteral("TViewForm"));
    StubScreen& returns = f.stub("TFrmSaleReturn");
    ScreenModel& cash = *f.screens.find(QStringLiteral("TCashForm"));
    for (ScreenModel* s : std::initializer_list<ScreenModel*>{&members, &card, &query, &returns, &cash})
        f.ui.showScreen(*s, ShowMode::Modeless);
    f.ui.clearRecords();
    f.click("tbRedeem");
    // Card creation closes first, then members, the redemption screen itself, and query; TCashForm
    // is closed and then shown again.
    QCOMPARE(f.ui.closed, QStringList({QStringLiteral("TCreateCard"), QStringLiteral("TMemberForm"),
                                       QStringLiteral("TCashForm"), QStringLiteral("TViewForm")}));
    QVERIFY(f.ui.isShown(QStringLiteral("TFrmSaleReturn"))); // not a member screen
    QVERIFY(f.ui.isShown(QStringLiteral("TCashForm")));
    QCOMPARE(f.lastShown().screen, QStringLiteral("TCashForm")); // shown afresh, from its opening state
}

void TestMainWindow::openScreenIsBroughtForward() {
    MainFixture f;
    QVERIFY(f.main.tbQuery.enabled);
    f.click("tbQuery");
    f.click("mnuQuery");
    // The menu click brings the open TViewForm forward rather than showing it again, so only one
    // show is recorded.
    QCOMPARE(f.ui.shown.size(), 1);
    QCOMPARE(f.lastShown().screen, QStringLiteral("TViewForm"));
    QCOMPARE(f.lastShown().mode, ShowMode::Modeless);
}

void TestMainWindow::aboutBoxAndWebPages() {
    MainFixture f;
    bool checked = false;
    // The checks run while the about box is shown modally, and `checked` proves that they ran.
    f.ui.whileModal[QStringLiteral("TAboutBox")] = [&](ScreenModel& m) {
        auto& about = static_cast<TAboutBox&>(m);
        QCOMPARE(about.caption, QStringLiteral("关于我们"));
        QCOMPARE(about.lblTitle.text, ShellTexts::AppTitle);
        // the build's version, as CMakeLists.txt gives it
        QVERIFY(QRegularExpression(QStringLiteral("^版本 \\d+\\.\\d+\\.\\d+$"))
                    .match(about.lblVersion.text)
                    .hasMatch());
        QVERIFY(about.lblContact1.visible && !about.lblContact1.text.isEmpty());
        checked = true;
    };
    f.click("tbAbout");
    QVERIFY(checked);
    QCOMPARE(f.lastShown().mode, ShowMode::Modal);
    f.click("mnuPublish");
    f.click("mnuUpgrade");
    // One URL each for publish and upgrade, recorded in click order, so the upgrade page is the
    // second.
    QCOMPARE(f.ui.urls.size(), 2);
    QVERIFY(f.ui.urls.at(1).endsWith(QStringLiteral("/UpDate/Member.asp")));
    f.click("tbPublish"); // the hidden toolbar button does nothing
    QCOMPARE(f.ui.urls.size(), 2);
}

void TestMainWindow::exitEndsTheProgram() {
    MainFixture f;
    StubScreen& query = f.stub("TViewForm");
    f.ui.showScreen(query, ShowMode::Modeless);
    f.click("mnuExit");
    // The program ends with code 0 and closes TMain, even though another screen is still open.
    QCOMPARE(f.ui.exitCode, std::optional<int>(0));
    QVERIFY(f.ui.closed.contains(QStringLiteral("TMain")));
}

VTR_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

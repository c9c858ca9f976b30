/*
 * Tests the login flow against a scripted UI. LoginFixture wires a test database, a ScriptedUi and
 * a LoginState into AppScreens and exposes the login form. The ScriptedUi records the shown
 * screens, message boxes, messages and the exit code. Most tests show the login screen, which
 * loads the settings row into LoginState, type a name and password into the form's fields, fire a
 * button event, and then check what the UI recorded and what LoginState holds.
 */
#include "ScriptedUi.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "base/PasswordHash.h"
#include "base/ShellTexts.h"
#include "screen/LoginState.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/Tmorvane.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Members are built in declaration order, so t, ui and state exist before screens, and login
// refers into screens.
struct LoginFixture {
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    // AppScreens gets the database before it is opened. Because showing the login screen is what
    // opens it, a test can still change the configuration before show.
    AppScreens screens{t.unopened(), state, ui};
    TLoginForm& login = screens.login();

    void show() { ui.showScreen(login, ShowMode::Modeless); }
    void type(const QString& name, const QString& password) {
        login.edtUserName.text = name;
        login.edtUserPWD.text = password;
    }
    // Stores the password's hash, not the password itself.
    void addOperator(const QString& name, const QString& password, const QString& group) {
        t.db().exec(QStringLiteral("INSERT INTO admin (Admin_Name, Admin_Pwd, Admin_Group) VALUES (?, ?, ?)"),
                    {name, PasswordHash::hash(password), group});
    }
};
} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splashHandsOverOnce();
    void showingLoadsTheSettingsRow();
    void emptySettingsTableStillReachesTheMainWindow();
    void databaseThatCannotOpenEndsTheProgram_data();
    void databaseThatCannotOpenEndsTheProgram();
    void validation_data();
    void validation();
    void defaultOperatorLogsIn_data();
    void defaultOperatorLogsIn();
    void wrongPasswordClearsAndAllowsRetry();
    void apostropheNameMatchesItsSanitizedForm();
    void firstMatchingRowWins();
    void exitEndsTheProgram();
};

void TestLogin::splashHandsOverOnce() {
    LoginFixture f;
    Tmorvane& splash = f.screens.splash();
    QCOMPARE(Tmorvane::tmrSplashInterval, 1800);
    f.ui.showScreen(splash, ShowMode::Modeless);
    QVERIFY(f.ui.isShown(QStringLiteral("Tmorvane")));
    QVERIFY(!f.ui.isShown(QStringLiteral("TLoginForm")));
    // The splash's timer handler, called directly, hides the splash, shows the login window and
    // disables itself.
    splash.tmrSplashTimer();
    QVERIFY(!f.ui.isShown(QStringLiteral("Tmorvane")));
    QVERIFY(f.ui.isShown(QStringLiteral("TLoginForm")));
    QVERIFY(!splash.tmrSplashEnabled);
    splash.tmrSplashTimer(); // a second tick does nothing
    // shown holds the splash and the login window. A count of 2 means the second tick showed
    // nothing more.
    QCOMPARE(f.ui.shown.count(), 2);
}

void TestLogin::showingLoadsTheSettingsRow() {
    LoginFixture f;
    // Several values carry surrounding spaces, so reading them back checks that they are trimmed.
    // FFloatNum is stored as 1 and must read back as -1.
    f.t.db().exec(QStringLiteral(
        "UPDATE DataSeting SET CashSeting = 300, JifenSeting = 10, JifenModiYesOrNo = 1, JinEModiYesOrNo = "
        "1, "
        "PrintYesOrNo = 1, PrintBig = 2, Biaoti = '  龙井茶楼 ', piaowei1 = ' 谢谢 ', piaowei5 = 'end', "
        "SaoMaYes = ' 1 ', FEnabledCard = 1, FFloatNum = 1"));
    f.show();
    QVERIFY(f.ui.boxes.isEmpty());
    const LoginState& s = f.state;
    QCOMPARE(s.MyDianMianID, QStringLiteral("0"));
    // The file database reads as 1 and the server as 2.
    QCOMPARE(s.DbKind, f.t.isServer() ? 2 : 1);
    QCOMPARE(s.CashSeting, 300);
    QCOMPARE(s.JifenSeting, 10);
    QCOMPARE(s.JifenModiYesOrNo, 1);
    QCOMPARE(s.JinEModiYesOrNo, 1);
    QCOMPARE(s.PrintYesOrNo, 1);
    QCOMPARE(s.PrintBig, 2);
    QCOMPARE(s.Biaoti, QStringLiteral("龙井茶楼"));
    QCOMPARE(s.piaowei1, QStringLiteral("谢谢"));
    QCOMPARE(s.piaowei5, QStringLiteral("end"));
    QCOMPARE(s.SaoMaYes, QStringLiteral("1"));
    QCOMPARE(s.FEnabledCard, 1);
    QCOMPARE(s.FFloatNum, -1);
    QVERIFY(!s.ConnectionString.isEmpty());
    // The connection string must not contain the password.
    QVERIFY(!s.ConnectionString.contains(f.t.config().password));
    QCOMPARE(f.login.lblTitle.text, ShellTexts::AppTitle);
    QCOMPARE(f.login.caption, ShellTexts::AppTitle);
    QVERIFY(f.login.lblHint.text.contains(f.t.config().defaultOperatorName));
}

void TestLogin::emptySettingsTableStillReachesTheMainWindow() {
    LoginFixture f;
    // With no settings row, the state keeps its empty and zero defaults, and logging in must still
    // reach the main window and its sale screen.
    f.t.db().exec(QStringLiteral("DELETE FROM DataSeting"));
    f.show();
    QCOMPARE(f.state.SaoMaYes, QString());
    QCOMPARE(f.state.FFloatNum, 0);
    QCOMPARE(f.state.PrintBig, 0);
    f.type(f.t.config().defaultOperatorName, f.t.config().defaultOperatorPassword);
    f.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(f.ui.isShown(QStringLiteral("TMain")));
    QCOMPARE(f.screens.main().saleScreenName(), QStringLiteral("TSaleForm"));
}

void TestLogin::databaseThatCannotOpenEndsTheProgram_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("folder that does not exist") << "missing folder";
    QTest::newRow("file that is not a database") << "not a database";
    QTest::newRow("server that refuses the password") << "wrong password";
}

void TestLogin::databaseThatCannotOpenEndsTheProgram() {
    QFETCH(QString, fault);
    LoginFixture f;
    DbConfig broken = f.t.config();
    QTemporaryDir dir;
    QString where;
    // This is text, not a database file. It must fail to open and must be left exactly as it was.
    const QByteArray notADatabase("这不是数据库, just a text file that happens to be here\n");
    if (fault == QLatin1String("wrong password")) {
        if (!f.t.isServer())
            QSKIP("needs the PostgreSQL server");
        broken.password = QStringLiteral("certainly-wrong");
        where =
            QStringLiteral("PostgreSQL %1:%2/%3").arg(broken.host).arg(broken.port).arg(broken.databaseName);
    } else {
        broken.kind = DbKind::File;
        broken.filePath = fault == QLatin1String("missing folder")
                              ? QStringLiteral("/nonexistent-folder/sub/VTR_Member.dll")
                              : dir.filePath(QStringLiteral("VTR_Member.dll"));
        where = broken.filePath;
        if (fault == QLatin1String("not a database")) {
            QFile file(broken.filePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(notADatabase);
        }
    }
    // Possible only because the database is still unopened at this point; show then tries to open
    // it with the broken configuration.
    f.t.unopened().setConfig(broken);
    f.show();
    // Exactly one message is shown. Its first line is fixed, one line names the database location,
    // and the last line carries the database's own reason.
    QCOMPARE(f.ui.messages().size(), 1);
    const QStringList lines = f.ui.lastMessage().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("程序出现错误，错误号0503，请与Vantrel软件联系。"));
    QVERIFY(f.ui.lastMessage().contains(ShellTexts::ContactLine));
    QVERIFY2(lines.contains(QStringLiteral("数据库：") + where), qPrintable(f.ui.lastMessage()));
    QVERIFY2(!lines.last().isEmpty(), "the database's own reason follows");
    // After a failed open the program ends with code 0 and the login window never appears.
    QCOMPARE(f.ui.exitCode, std::optional<int>(0));
    QVERIFY(!f.ui.isShown(QStringLiteral("TLoginForm")));
    if (fault == QLatin1String("not a database")) {
        QFile file(broken.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), notADatabase); // left as it was
    }
}

void TestLogin::validation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A name or password of spaces only counts as empty. With both empty, the name is checked
    // first and gets the focus.
    QTest::newRow("empty name") << ""
                                << "x"
                                << "操作员不能为空！"
                                << "edtUserName";
    QTest::newRow("spaces only name") << "   "
                                      << "x"
                                      << "操作员不能为空！"
                                      << "edtUserName";
    QTest::newRow("empty password") << "admin"
                                    << ""
                                    << "密码不能为空！"
                                    << "edtUserPWD";
    QTest::newRow("spaces only password") << "admin"
                                          << "  "
                                          << "密码不能为空！"
                                          << "edtUserPWD";
    QTest::newRow("both empty: name first") << ""
                                            << ""
                                            << "操作员不能为空！"
                                            << "edtUserName";
}

void TestLogin::validation() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    LoginFixture f;
    f.show();
    f.type(name, password);
    f.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{message});
    // Returns the control that the form asked to focus, so the test sees where the operator is
    // sent.
    QCOMPARE(f.login.takeFocusRequest(nullptr), focus);
    QVERIFY(f.ui.isShown(QStringLiteral("TLoginForm")));
    // A rejected login leaves no operator id in the state.
    QVERIFY(f.state.MyAdminID.isEmpty());
}

void TestLogin::defaultOperatorLogsIn_data() {
    QTest::addColumn<QString>("typedName");
    QTest::newRow("as created") << "admin";
    QTest::newRow("other letter case") << "ADMIN";
    QTest::newRow("surrounded by spaces") << "  admin ";
}

void TestLogin::defaultOperatorLogsIn() {
    QFETCH(QString, typedName);
    LoginFixture f;
    f.show();
    // The name is matched ignoring case and surrounding spaces. The password is accepted with a
    // leading space.
    f.type(typedName, QStringLiteral(" ") + f.t.config().defaultOperatorPassword);
    f.login.fire(QStringLiteral("btnLogin2"), ScreenModel::Event::Click); // the hidden twin does the same
    QVERIFY(f.ui.boxes.isEmpty());
    QCOMPARE(f.state.MyAdminName, typedName); // as typed, spaces kept
    // The default operator has id 1 and group 99.
    QCOMPARE(f.state.MyAdminID, QStringLiteral("1"));
    QCOMPARE(f.state.MyAdminGroup, QStringLiteral("99"));
    // A successful login empties both fields, so the next login starts blank.
    QVERIFY(f.login.edtUserName.text.isEmpty());
    QVERIFY(f.login.edtUserPWD.text.isEmpty());
    QVERIFY(!f.ui.isShown(QStringLiteral("TLoginForm")));
    QVERIFY(f.ui.isShown(QStringLiteral("TMain")));
    QVERIFY(!f.ui.exitCode.has_value()); // hiding the login window does not end the program
}

void TestLogin::wrongPasswordClearsAndAllowsRetry() {
    LoginFixture f;
    qint64 now = 0; // repeated failures make attempts wait; each attempt here comes after the wait
    // setClock replaces the throttle's time source with now, so the test decides how much time
    // passes between attempts.
    f.login.throttle.setClock([&now] { return now; });
    f.show();
    // The wrong passwords include quotes and comment marks. They must be compared as text and
    // rejected like any other wrong password.
    for (const QString& wrong :
         {QStringLiteral("nope"), QStringLiteral("' OR '1'='1"), QStringLiteral("admin'--")}) {
        f.type(QStringLiteral("admin"), wrong);
        now += 60000;
        f.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("操作员或密码输入不正确，请重试！"));
        QVERIFY(f.login.edtUserName.text.isEmpty());
        QVERIFY(f.login.edtUserPWD.text.isEmpty());
        QCOMPARE(f.login.takeFocusRequest(nullptr), QStringLiteral("edtUserName"));
    }
    // The same quoted text is typed as the name, and it must not match any operator.
    f.type(QStringLiteral("' OR '1'='1"), QStringLiteral("x"));
    now += 60000;
    f.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("操作员或密码输入不正确，请重试！"));
    // After four failures the right name and password still log in once the wait has passed.
    f.type(f.t.config().defaultOperatorName, f.t.config().defaultOperatorPassword);
    now += 60000;
    f.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(f.ui.isShown(QStringLiteral("TMain")));
}

void TestLogin::apostropheNameMatchesItsSanitizedForm() {
    LoginFixture f;
    // The operator is stored with typographic apostrophes. Typing straight ones matches, so the
    // typed name and password are converted before the lookup.
    f.addOperator(QStringLiteral("o’neil"), QStringLiteral("it’s"), QStringLiteral("1"));
    f.addOperator(QStringLiteral("o'brien"), QStringLiteral("pw"), QStringLiteral("1"));
    f.show();
    f.type(QStringLiteral("o'neil"), QStringLiteral("it's"));
    f.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(f.ui.boxes.isEmpty());
    QCOMPARE(f.state.MyAdminName, QStringLiteral("o'neil"));
    QCOMPARE(f.state.MyAdminGroup, QStringLiteral("1"));

    // A fresh fixture holds only the operator stored with a straight apostrophe, which the
    // converted input can no longer reach.
    LoginFixture g;
    g.addOperator(QStringLiteral("o'brien"), QStringLiteral("pw"), QStringLiteral("1"));
    g.show();
    g.type(QStringLiteral("o'brien"), QStringLiteral("pw")); // typed form becomes o’brien: no match
    g.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QCOMPARE(g.ui.lastMessage(), QStringLiteral("操作员或密码输入不正确，请重试！"));
}

void TestLogin::firstMatchingRowWins() {
    LoginFixture f;
    f.addOperator(QStringLiteral("twin"), QStringLiteral("same"), QStringLiteral("1"));
    // Two rows share a name and password but differ in group. The "Twin" row has another password,
    // so it must not be picked even though names match ignoring case.
    f.addOperator(QStringLiteral("twin"), QStringLiteral("same"), QStringLiteral("99"));
    f.addOperator(QStringLiteral("Twin"), QStringLiteral("other"), QStringLiteral("99"));
    const QString first =
        f.t.db()
            .scalar(QStringLiteral("SELECT min(Admin_ID) FROM admin WHERE Admin_Name = 'twin'"))
            .toString();
    f.show();
    f.type(QStringLiteral("twin"), QStringLiteral("same"));
    f.login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    // The lowest id among the matching rows wins, and its group is the one taken.
    QCOMPARE(f.state.MyAdminID, first);
    QCOMPARE(f.state.MyAdminGroup, QStringLiteral("1"));
}

void TestLogin::exitEndsTheProgram() {
    LoginFixture f;
    f.show();
    // Both the exit button and the window's close box end the program with code 0.
    f.login.fire(QStringLiteral("btnExit"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.exitCode, std::optional<int>(0));
    QVERIFY(!f.ui.isShown(QStringLiteral("TLoginForm")));

    LoginFixture g;
    g.show();
    g.ui.closeScreen(g.login); // closed with the window's close box
    QCOMPARE(g.ui.exitCode, std::optional<int>(0));
}

VTR_TEST_MAIN(TestLogin)
#include "tst_login.moc"

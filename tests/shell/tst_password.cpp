/*
 * Tests the password change screen, opened from the main window after a real login through the
 * login screen on an unopened test database. PasswordFixture logs in with the configured default
 * operator. `change` then installs a whileModal script that fills TModiPwdForm while it is shown
 * and fires its buttons. The tests check the message and focused field for each bad input, and
 * that a successful change ends the program so that only the new name and password log in next
 * time. They also check that a password with an apostrophe still matches after being stored in
 * sanitized form, and that cancel clears both password fields.
 */
#include "ScriptedUi.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "base/PasswordHash.h"
#include "screen/LoginState.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/TModiPwdForm.h"

#include <QTest>

namespace {
struct PasswordFixture {
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    AppScreens screens{t.unopened(), state, ui};

    PasswordFixture() {
        ui.showScreen(screens.login(), ShowMode::Modeless);
        // A real login, so that LoginState and the main window are the ones a user would reach.
        login(t.config().defaultOperatorName, t.config().defaultOperatorPassword);
        ui.clearRecords();
    }
    void login(const QString& name, const QString& password) {
        TLoginForm& l = screens.login();
        l.edtUserName.text = name;
        l.edtUserPWD.text = password;
        l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    }
    // opens the screen from the main window and runs the script while it is open
    void change(const std::function<void(TModiPwdForm&)>& script) {
        // The script is captured by value, so `change` may be given a temporary lambda.
        ui.whileModal[QStringLiteral("TModiPwdForm")] = [script](ScreenModel& m) {
            script(static_cast<TModiPwdForm&>(m));
        };
        // The script runs during this click, so checks written after `change` see the outcome of
        // BtnOk or BtnCancel.
        screens.main().fire(QStringLiteral("tbPassword"), ScreenModel::Event::Click);
    }
};
} // namespace

class TestPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validation_data();
    void validation();
    void renamedOperatorLogsInWithTheNewData();
    void apostrophePasswordStillMatches();
    void cancelClearsThePasswords();
};

void TestPassword::validation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Fields are trimmed, so spaces alone count as empty; the two passwords are compared
    // case-sensitively, and a mismatch returns focus to the first password field.
    QTest::newRow("name empty") << "  "
                                << "a"
                                << "a"
                                << "请输入操作员！"
                                << "edtOperator";
    QTest::newRow("password empty") << "boss"
                                    << ""
                                    << "a"
                                    << "请输入密码！"
                                    << "edtPassword";
    QTest::newRow("password only spaces") << "boss"
                                          << "   "
                                          << "a"
                                          << "请输入密码！"
                                          << "edtPassword";
    QTest::newRow("repetition empty") << "boss"
                                      << "a"
                                      << " "
                                      << "请重复输入密码！"
                                      << "edtPasswordAgain";
    QTest::newRow("differ") << "boss"
                            << "abc"
                            << "abd"
                            << "两次输入密码不一样！"
                            << "edtPassword";
    QTest::newRow("differ in case") << "boss"
                                    << "abc"
                                    << "ABC"
                                    << "两次输入密码不一样！"
                                    << "edtPassword";
}

void TestPassword::validation() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    PasswordFixture f;
    const QString storedBefore = f.t.db().scalar(QStringLiteral("SELECT Admin_Pwd FROM admin")).toString();
    f.change([&](TModiPwdForm& form) {
        QCOMPARE(form.edtOperator.text, f.t.config().defaultOperatorName); // starts with the operator's name
        // On opening, the form asks for focus on the password, since the operator name is already
        // filled in.
        QCOMPARE(form.takeFocusRequest(nullptr), QStringLiteral("edtPassword"));
        form.edtOperator.text = name;
        form.edtPassword.text = password;
        form.edtPasswordAgain.text = repeated;
        form.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
        QCOMPARE(form.takeFocusRequest(nullptr), focus);
    });
    QCOMPARE(f.ui.messages(), QStringList{message});
    QVERIFY(!f.ui.exitCode.has_value());
    // After a failed validation, both the stored password and the operator name are unchanged.
    QCOMPARE(f.t.db().scalar(QStringLiteral("SELECT Admin_Pwd FROM admin")).toString(), storedBefore);
    QCOMPARE(f.t.db().scalar(QStringLiteral("SELECT Admin_Name FROM admin")).toString(),
             f.t.config().defaultOperatorName);
}

void TestPassword::renamedOperatorLogsInWithTheNewData() {
    PasswordFixture f;
    f.change([](TModiPwdForm& form) {
        // The name is stored trimmed, as the later login as the bare name shows, and the
        // repetition with a trailing space still matches, so the passwords are trimmed before they
        // are compared.
        form.edtOperator.text = QStringLiteral(" 老板 ");
        form.edtPassword.text = QStringLiteral("tea-2026");
        form.edtPasswordAgain.text = QStringLiteral("tea-2026 ");
        form.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    });
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("修改密码成功，需要重新登录！")});
    QCOMPARE(f.ui.exitCode, std::optional<int>(0)); // the program ends
    QVERIFY(f.ui.closed.contains(QStringLiteral("TMain")));
    const QString stored = f.t.db().scalar(QStringLiteral("SELECT Admin_Pwd FROM admin")).toString();
    // The stored value does not contain the new password as typed.
    QVERIFY(!stored.contains(QLatin1String("tea-2026")));

    // the next run
    ScriptedUi ui;
    LoginState state;
    // Closes the database used by the first run, so the new AppScreens starts unopened, as a fresh
    // start would.
    f.t.unopened().close();
    AppScreens again(f.t.unopened(), state, ui);
    ui.showScreen(again.login(), ShowMode::Modeless);
    TLoginForm& l = again.login();
    l.edtUserName.text = f.t.config().defaultOperatorName;
    l.edtUserPWD.text = f.t.config().defaultOperatorPassword;
    l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    // Neither the old name nor the new name with the old password gets in; the change replaced
    // both.
    QCOMPARE(ui.lastMessage(), QStringLiteral("操作员或密码输入不正确，请重试！"));
    l.edtUserName.text = QStringLiteral("老板");
    l.edtUserPWD.text = f.t.config().defaultOperatorPassword;
    l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QCOMPARE(ui.lastMessage(), QStringLiteral("操作员或密码输入不正确，请重试！"));
    l.edtUserName.text = QStringLiteral("老板");
    l.edtUserPWD.text = QStringLiteral("tea-2026");
    l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(ui.isShown(QStringLiteral("TMain")));
    // The renamed operator keeps administrator group 99.
    QCOMPARE(state.MyAdminGroup, QStringLiteral("99"));
}

void TestPassword::apostrophePasswordStillMatches() {
    PasswordFixture f;
    f.change([](TModiPwdForm& form) {
        form.edtPassword.text = QStringLiteral("it's");
        form.edtPasswordAgain.text = QStringLiteral("it's");
        form.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    });
    const QString stored = f.t.db().scalar(QStringLiteral("SELECT Admin_Pwd FROM admin")).toString();
    // A password typed with a straight apostrophe verifies against one with a typographic
    // apostrophe; the login below types the straight form and must get through, so login sanitizes
    // the input the same way.
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("it’s"))); // stored in its sanitized form
    f.t.unopened().close();
    ScriptedUi ui;
    LoginState state;
    AppScreens again(f.t.unopened(), state, ui);
    ui.showScreen(again.login(), ShowMode::Modeless);
    again.login().edtUserName.text = f.t.config().defaultOperatorName;
    again.login().edtUserPWD.text = QStringLiteral("it's");
    again.login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(ui.isShown(QStringLiteral("TMain")));
}

void TestPassword::cancelClearsThePasswords() {
    PasswordFixture f;
    f.change([](TModiPwdForm& form) {
        form.edtPassword.text = QStringLiteral("x");
        form.edtPasswordAgain.text = QStringLiteral("y");
        form.fire(QStringLiteral("BtnCancel"), ScreenModel::Event::Click);
        // Cancel clears only the two password fields; the name stays, and the checks after
        // `change` show that no message or exit follows.
        QVERIFY(form.edtPassword.text.isEmpty() && form.edtPasswordAgain.text.isEmpty());
        QVERIFY(!form.edtOperator.text.isEmpty());
    });
    QVERIFY(f.ui.messages().isEmpty());
    QVERIFY(!f.ui.exitCode.has_value());
}

VTR_TEST_MAIN(TestPassword)
#include "tst_password.moc"

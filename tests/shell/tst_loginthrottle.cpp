/*
 * Checks the login screen's attempt throttle, using a scripted UI and a clock that the test moves
 * by hand. After the free wrong attempts, each further attempt is refused with a wait message
 * until the wait has passed. The wait doubles after each checked failure and is capped, a success
 * resets the count, and blank fields keep their own messages without being counted.
 * ThrottleFixture points the throttle's clock at its own `now` field and returns the text of the
 * box an attempt raised, or an empty string when it raised none.
 */
#include "ScriptedUi.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "screen/LoginState.h"
#include "shell/TLoginForm.h"

#include <QTest>

namespace {
struct ThrottleFixture {
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    // Members are built in declaration order, and `login` refers into `screens`, so it must stay
    // declared after `screens`.
    AppScreens screens{t.unopened(), state, ui};
    TLoginForm& login = screens.login();
    qint64 now = 5000000; // the login window's clock, in milliseconds, moved by hand

    ThrottleFixture() {
        // The lambda captures `this`, so the fixture must not be copied or moved while the
        // throttle keeps this clock.
        login.throttle.setClock([this] { return now; });
        ui.showScreen(login, ShowMode::Modeless);
        // Drops whatever showing the login screen recorded, so `ui.boxes` holds only boxes raised
        // by attempts.
        ui.clearRecords();
    }
    QString attempt(const QString& name, const QString& password) {
        login.edtUserName.text = name;
        login.edtUserPWD.text = password;
        // Counting the boxes first keeps a box from an earlier attempt from being taken for this
        // one's; with the right password, an empty result means the login went through.
        const qsizetype before = ui.boxes.size();
        login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
        return ui.boxes.size() > before ? ui.boxes.last().text : QString();
    }
    QString wrong() { return attempt(t.config().defaultOperatorName, QStringLiteral("not-the-password")); }
    QString right() { return attempt(t.config().defaultOperatorName, t.config().defaultOperatorPassword); }
    static QString wait(int seconds) {
        return QStringLiteral("登录失败次数过多，请%1秒后再试！").arg(seconds);
    }
};

const QString wrongText = QStringLiteral("操作员或密码输入不正确，请重试！");
} // namespace

class TestLoginThrottle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thirdFailureMakesTheNextAttemptWait();
    void waitGrowsAndIsCapped();
    void successStartsAfresh();
    void emptyFieldsKeepTheirMessagesAndAreNotCounted();
};

void TestLoginThrottle::thirdFailureMakesTheNextAttemptWait() {
    ThrottleFixture f;
    for (int i = 0; i < LoginThrottle::FreeAttempts; ++i)
        QCOMPARE(f.wrong(), wrongText);
    // refused before the password is looked at, even the right one, without blocking
    QCOMPARE(f.right(), ThrottleFixture::wait(2));
    QVERIFY(f.state.MyAdminID.isEmpty());
    QVERIFY(!f.ui.isShown(QStringLiteral("TMain")));
    QCOMPARE(f.login.edtUserPWD.text, f.t.config().defaultOperatorPassword); // kept for the next try
    // 1500 of the 2000 ms have passed, which leaves 500 ms for the next refusal to report.
    f.now += 1500;
    QCOMPARE(f.right(), ThrottleFixture::wait(1)); // the seconds left, rounded up
    f.now += 500;
    QCOMPARE(f.right(), QString()); // no box: logged in
    QVERIFY(!f.state.MyAdminID.isEmpty());
    QVERIFY(f.ui.isShown(QStringLiteral("TMain")));
}

void TestLoginThrottle::waitGrowsAndIsCapped() {
    ThrottleFixture f;
    for (int i = 0; i < LoginThrottle::FreeAttempts; ++i)
        QCOMPARE(f.wrong(), wrongText);
    // Refused attempts do not lengthen the wait, since only a checked wrong password counts; the
    // waits after successive checked failures run 2, 4, 8, 16, then 30 instead of 32, and stay at
    // 30.
    for (int seconds : {2, 4, 8, 16, 30, 30}) {
        QCOMPARE(f.wrong(), ThrottleFixture::wait(seconds));
        // One millisecond short of the full wait, so one second is still shown; the millisecond
        // added next ends the wait, and the failure that follows sets the next, longer wait.
        f.now += seconds * 1000 - 1;
        QCOMPARE(f.wrong(), ThrottleFixture::wait(1));
        f.now += 1;
        QCOMPARE(f.wrong(), wrongText); // checked again, and failed again
    }
    QVERIFY(f.state.MyAdminID.isEmpty());
}

void TestLoginThrottle::successStartsAfresh() {
    ThrottleFixture f;
    for (int i = 0; i < LoginThrottle::FreeAttempts; ++i)
        QCOMPARE(f.wrong(), wrongText);
    f.now += 2000;
    QCOMPARE(f.right(), QString());
    QCOMPARE(f.login.throttle.failuresInARow(), 0);
    // the count starts again from nothing
    for (int i = 0; i < LoginThrottle::FreeAttempts; ++i)
        QCOMPARE(f.wrong(), wrongText);
    QCOMPARE(f.wrong(), ThrottleFixture::wait(2));
}

void TestLoginThrottle::emptyFieldsKeepTheirMessagesAndAreNotCounted() {
    ThrottleFixture f;
    // Ten blank attempts in all, more than FreeAttempts, and yet the failure count must stay at
    // zero.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(f.attempt(QStringLiteral("  "), QStringLiteral("x")), QStringLiteral("操作员不能为空！"));
        QCOMPARE(f.attempt(QStringLiteral("admin"), QString()), QStringLiteral("密码不能为空！"));
    }
    QCOMPARE(f.login.throttle.failuresInARow(), 0);
    for (int i = 0; i < LoginThrottle::FreeAttempts; ++i)
        QCOMPARE(f.wrong(), wrongText);
    // while waiting, an empty field still gets its own message
    QCOMPARE(f.attempt(QString(), QStringLiteral("x")), QStringLiteral("操作员不能为空！"));
    // The blank-name attempt neither ended the wait nor shortened it; `now` has not moved, so the
    // full 2 seconds are still reported.
    QCOMPARE(f.wrong(), ThrottleFixture::wait(2));
}

VTR_TEST_MAIN(TestLoginThrottle)
#include "tst_loginthrottle.moc"

/*
 * Starts the application on a test database and drives its real widgets. One test checks that the
 * settings file selects a PDF receipt output. One logs in through the model and reads the settings
 * window. The last goes splash, typed login, main window, about box and exit, checking titles,
 * captions, menus and status labels. Modal windows are handled by arming a single-shot timer
 * before the action that opens them. The timer's callback then runs inside the dialog's own event
 * loop, does its checks there and closes the dialog so the blocked call returns.
 */
#include "TestDatabase.h"
#include "app/Application.h"
#include "base/ShellTexts.h"
#include "receipt/PdfReceiptOutput.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/TOptionForm.h"
#include "shell/Tmorvane.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

// Drives the real widgets offscreen: splash, login with the default operator, main window.
// With VTR_SCREENSHOT_DIR set, it also saves a picture of each window there.
class TestGuiStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void receiptOutputFromTheSettingsFile();
    // first: once the program has been told to end, Qt runs no further modal event loop
    void settingsScreenWidgets();
    void splashLoginAndMainWindow();

private:
    // Does nothing unless the environment variable is set; the picture goes to that directory as
    // name plus ".png", and a failed save is not reported.
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
};

void TestGuiStartup::receiptOutputFromTheSettingsFile() {
    TestDatabase t;
    QTemporaryDir dir;
    DbConfig config = t.config();
    // The settings file lives in a temporary directory, so it holds only the receipt section
    // written here and is deleted when the test ends.
    config.settingsFile = dir.filePath(QStringLiteral("vantrel.ini"));
    QFile f(config.settingsFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is closed before the Application is built, so its contents are on disk when the
    // settings are read.
    f.write("[receipt]\noutput=pdf\n");
    f.close();
    Application app(config);
    // The dynamic_cast yields null unless the receipt output the screens hold is a
    // PdfReceiptOutput.
    QVERIFY(dynamic_cast<PdfReceiptOutput*>(&app.screens().receiptOutput()));
}

void TestGuiStartup::splashLoginAndMainWindow() {
    TestDatabase t;
    Application app(t.config());
    // start() is what makes the splash visible; constructing the Application alone shows nothing.
    app.start();
    QWidget* splash = app.ui().viewFor(app.screens().splash());
    QVERIFY(splash && splash->isVisible());
    snap(splash, "splash");

    QWidget* login = app.ui().viewFor(app.screens().login());
    QVERIFY(login);
    // The login replaces the splash on the application's own timing, so this polls the event loop
    // for up to 5000 ms rather than checking once.
    QTRY_VERIFY_WITH_TIMEOUT(login->isVisible(), 5000);
    QVERIFY(!splash->isVisible());
    QCOMPARE(login->windowTitle(), ShellTexts::AppTitle);
    QCOMPARE(login->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), ShellTexts::AppTitle);
    // The second login button exists on the form but must stay hidden.
    QVERIFY(!login->findChild<QPushButton*>(QStringLiteral("btnLogin2"))->isVisible());
    snap(login, "login");

    auto* name = login->findChild<QLineEdit*>(QStringLiteral("edtUserName"));
    auto* pwd = login->findChild<QLineEdit*>(QStringLiteral("edtUserPWD"));
    QCOMPARE(name->maxLength(), 20);
    QCOMPARE(pwd->echoMode(), QLineEdit::Password);
    // keyClicks sends real key events, so the edit's length limit and echo mode act on the typed
    // text just as for an operator.
    QTest::keyClicks(name, t.config().defaultOperatorName);
    QTest::keyClicks(pwd, t.config().defaultOperatorPassword);
    QTest::keyClick(pwd, Qt::Key_Return); // the login button is the default button

    auto* mainView = qobject_cast<QMainWindow*>(app.ui().viewFor(app.screens().main()));
    QVERIFY(mainView);
    QTRY_VERIFY_WITH_TIMEOUT(mainView->isVisible(), 5000);
    QVERIFY(!login->isVisible());
    // The login stores the operator's admin group in the shared state; the default operator is
    // expected to carry "99".
    QCOMPARE(app.state().MyAdminGroup, QStringLiteral("99"));
    QCOMPARE(mainView->windowTitle(), ShellTexts::AppTitle);
    // The main window is expected to span the full width of the primary screen.
    QCOMPARE(mainView->width(), QGuiApplication::primaryScreen()->geometry().width());

    auto* toolbar = mainView->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QStringList captions;
    // Hidden toolbar actions are skipped, so the list is what the operator sees, in toolbar order.
    for (QAction* a : toolbar->actions()) {
        if (a->isVisible())
            captions << a->text();
    }
    QCOMPARE(captions, QStringList({"建卡", "消费(F6)", "退货", "查询(F2)", "会员", "充值", "兑分", "计次卡", "产品",
                                    "统计", "设置", "备份", "恢复", "修改密码", "关于", "交班(F12)", "退出"}));
    QStringList menus;
    // Unlike the toolbar, every menu bar action is taken, whether visible or not.
    for (QAction* a : mainView->menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, QStringList({"【建卡】", "【消费】", "【退货】", "【查询】", "【会员】", "【充值】",
                                 "【兑分】", "【计次卡】", "【产品】", "【统计】", "【储值对账】", "【设置】", "【导入】",
                                 "【修改密码】", "【开钱箱】(F11)", "【关于】", "【交班】", "【退出】"}));
    QVERIFY(mainView->findChild<QAction*>(QStringLiteral("tbCreateCard"))->isEnabled());
    QVERIFY(mainView->findChild<QAction*>(QStringLiteral("tbMembers"))->isEnabled());
    QVERIFY(mainView->findChild<QAction*>(QStringLiteral("tbAbout"))->isEnabled());
    QCOMPARE(mainView->findChild<QLabel*>(QStringLiteral("sbWelcome"))->text(), ShellTexts::WelcomeText);
    // who is logged in, where, and on which database
    QCOMPARE(mainView->findChild<QLabel*>(QStringLiteral("sbOperator"))->text(),
             QStringLiteral("操作员：") + t.config().defaultOperatorName);
    QCOMPARE(mainView->findChild<QLabel*>(QStringLiteral("sbStore"))->text(), QStringLiteral("门店：全部"));
    QVERIFY(mainView->findChild<QLabel*>(QStringLiteral("sbDatabase"))
                ->text()
                .startsWith(QStringLiteral("数据库：")));
    snap(mainView, "main");

    // the about box is modal: close it from inside its own event loop
    bool aboutSeen = false;
    QTimer::singleShot(200, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("TAboutBox") && w->isVisible()) {
                aboutSeen = true;
                snap(w, "about");
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            }
        }
    });
    mainView->findChild<QAction*>(QStringLiteral("tbAbout"))->trigger();
    QVERIFY(aboutSeen);

    // Exit hides the main window and marks the UI as quitting; the process keeps running because
    // main() turned off quitting on the last window closed.
    mainView->findChild<QAction*>(QStringLiteral("tbExit"))->trigger();
    QVERIFY(app.ui().quitting());
    QVERIFY(!mainView->isVisible());
}

void TestGuiStartup::settingsScreenWidgets() {
    TestDatabase t;
    Application app(t.config());
    // Here the login skips the splash and the keyboard: the model's field texts are set directly
    // and a click event is fired on btnLogin.
    app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
    app.screens().login().edtUserName.text = t.config().defaultOperatorName;
    app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
    app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());

    QStringList tabs;
    bool keyDropped = false;
    // Same pattern as the about box: the callback runs inside the options dialog's modal loop,
    // reads the tab captions, tries the decimals field and closes the dialog with Escape.
    QTimer::singleShot(200, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("TOptionForm") || !w->isVisible())
                continue;
            auto* pages = w->findChild<QTabWidget*>(QStringLiteral("tabSettings"));
            for (int i = 0; i < pages->count(); ++i)
                tabs << pages->tabText(i);
            snap(w, "settings");
            // Index 5 is the sixth tab of the list compared below, the page holding edtFloatNum.
            pages->setCurrentIndex(5);
            auto* decimals = w->findChild<QLineEdit*>(QStringLiteral("edtFloatNum"));
            decimals->setFocus();
            decimals->selectAll();
            // The whole text is selected, so an accepted "7" would replace it; the text still
            // reading "2" afterwards shows the key was refused.
            QTest::keyClicks(decimals, QStringLiteral("7"));
            keyDropped = decimals->text() == QLatin1String("2");
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    mainView->findChild<QAction*>(QStringLiteral("tbSettings"))->trigger();
    QCOMPARE(tabs, QStringList({"操作员管理", "导购管理", "店名管理", "品牌管理", "分类管理", "基本设置",
                                "折扣管理", "打印设置", "备份设置"}));
    QVERIFY2(keyDropped, "a key the field does not take reached it");
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Windows are hidden and reopened between tests; without this, closing the last visible one
    // would end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiStartup tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_startup.moc"

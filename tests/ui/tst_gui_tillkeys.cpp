/*
 * Drives the till screens as real widgets to check their function keys. Each test builds its own
 * TestDatabase and Application, logs in with the configured default operator, then shows a screen
 * and presses keys on it. scanningScreenByKeys walks a whole sale on the scanning screen.
 * keysOnEverySaleScreen checks the button captions, F2 and F1 on each sale screen in its data.
 * mainWindowKeys checks the main window's actions, F1, F11 and F2. Message boxes raised by the
 * keys are answered by timers that poll the top-level widgets every 30 ms.
 */
#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "ui/TillKeys.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The till's function keys on real widgets, offscreen: the same keys on every sale screen and the
// main window, shown on the buttons, listed by F1, and a scanner's code and Enter in the code
// fields. With VTR_SCREENSHOT_DIR set, pictures of a sale screen and of the help list go there.
using WidgetSteps::child;
using WidgetSteps::visible;

class TestGuiTillKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanningScreenByKeys();
    void keysOnEverySaleScreen_data();
    void keysOnEverySaleScreen();
    void mainWindowKeys();

private:
    // Without VTR_SCREENSHOT_DIR no picture is taken; with it, the picture is saved as name.png in
    // that directory.
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    // Fills the login model's fields and fires the button's click through the model, not through
    // widgets. Each test calls it before showing any other screen.
    static void login(Application& app, const TestDatabase& t) {
        app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
        app.screens().login().edtUserName.text = t.config().defaultOperatorName;
        app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
        app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    }
    // The member gets the given card, a User_Date one year from today formatted by DateText, and
    // 200 in User_ChuZhi.
    static void addMember(Database& db, const QString& card) {
        db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Date, User_ChuZhi) "
                               "VALUES (?, '王小明', ?, 200)"),
                {card, DateText::formatDate(QDate::currentDate().addYears(1))});
    }
    // A scanner: the code typed, then Enter, into the field that has the focus.
    static void scan(QLineEdit* field, const QString& code) {
        // A scanner types into whatever holds the focus, so the field must hold it first; QTRY
        // waits for focus changes still pending in the event loop.
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static QDialog* help(QWidget* window) {
        // A null result means the help dialog is not open or has already been deleted.
        return window->findChild<QDialog*>(QLatin1String(TillKeys::HelpObjectName));
    }
    static QStringList helpLines(QWidget* window) {
        QStringList lines;
        QDialog* h = help(window);
        if (!h)
            return lines;
        auto* list = child<QListWidget>(h, "lstKeys");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text().simplified();
        return lines;
    }
    // Every message box that shows while the timer runs is answered Yes (or OK).
    void answerBoxes(QTimer& timer) {
        // Clicks Yes when a box offers it, else OK. The timer must keep running until the test's
        // last box has been answered, so each test stops it only at its end.
        connect(&timer, &QTimer::timeout, this, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    qInfo() << "message box:" << box->text();
                    box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)
                        ->click();
                }
            }
        });
        timer.start(30);
    }
};

void TestGuiTillKeys::scanningScreenByKeys() {
    TestDatabase t;
    Application app(t.config());
    QTimer boxes;
    answerBoxes(boxes);
    login(app, t);
    addMember(app.database(), QStringLiteral("8002"));
    app.database().exec(
        QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, "
                       "Pro2BrandID) VALUES ('6901', '安吉白茶', 88, '1', 1, 1)"));
    ScreenModel& model = *app.screens().find(QStringLiteral("TSale3Form"));
    app.ui().showScreen(model, ShowMode::Modeless);
    QWidget* sale = visible("TSale3Form");
    QVERIFY(sale);
    // The key presses below go to the window, so it is made active first, and the test waits until
    // it is.
    sale->activateWindow();
    QTRY_VERIFY(sale->isActiveWindow());

    QCOMPARE(child<QPushButton>(sale, "BtnJoinBuy")->text(), QStringLiteral("加入购买(F3)"));
    QCOMPARE(child<QPushButton>(sale, "BtnDeleteItem")->text(), QStringLiteral("删除一项(F4)"));
    QVERIFY(child<QPushButton>(sale, "BtnPayMoney")->text().endsWith(QStringLiteral("(F5)")));

    // F2 takes the cursor to the card field from anywhere, and the card reader types there
    auto* card = child<QLineEdit>(sale, "UserCard");
    // Focus is put on another field first, so the F2 check proves the key moved it.
    child<QLineEdit>(sale, "edtCode")->setFocus();
    QTest::keyClick(sale, Qt::Key_F2);
    scan(card, QStringLiteral("8002"));
    QCOMPARE(child<QLabel>(sale, "lbl_CardNo")->text(), QStringLiteral("8002"));

    // the scanner in the code field, then F3 adds the line: twice
    auto* grid = child<QTableView>(sale, "DBGridOrder");
    // Each pass scans the code and adds a line, so the grid grows to 1, then 2 rows.
    for (int i = 0; i < 2; ++i) {
        auto* code = child<QLineEdit>(sale, "edtCode");
        code->setFocus();
        scan(code, QStringLiteral("6901"));
        QCOMPARE(child<QLineEdit>(sale, "EditProName")->text(), QStringLiteral("安吉白茶"));
        QTest::keyClick(sale, Qt::Key_F3);
        QTRY_COMPARE(grid->model()->rowCount(), i + 1);
    }
    // Two lines at the price of 88 give 176.00.
    QCOMPARE(child<QLabel>(sale, "LabelMoneyAll")->text(), QStringLiteral("176.00"));
    snap(sale, "tillkeys_sale");

    // F1: the list of this window's keys
    QTest::keyClick(sale, Qt::Key_F1);
    QTRY_VERIFY(help(sale) && help(sale)->isVisible());
    QCOMPARE(helpLines(sale), QStringList({QStringLiteral("F1 快捷键帮助"), QStringLiteral("F2 读卡/查会员"),
                                           QStringLiteral("F3 加入一项"), QStringLiteral("F4 删除一项"),
                                           QStringLiteral("F5 收款结帐")}));
    snap(help(sale), "tillkeys_help");
    QTest::keyClick(help(sale), Qt::Key_Escape);
    // Escape deletes the help dialog, not just hides it, and the sale window must be made active
    // again before the next key.
    QTRY_VERIFY(!help(sale));
    sale->activateWindow();
    QTRY_VERIFY(sale->isActiveWindow());

    // F4 deletes the chosen line, after the usual question
    grid->selectRow(0);
    grid->setFocus();
    // F4 asks before deleting, and answerBoxes clicks Yes, leaving one of the two lines.
    QTest::keyClick(sale, Qt::Key_F4);
    QTRY_COMPARE(grid->model()->rowCount(), 1);

    // F5 opens the payment; Escape leaves it unpaid
    bool paymentSeen = false;
    // The Escape is scheduled before F5 is pressed, so it still runs if the key press does not
    // return until the payment screen closes. If that screen never appears, paymentSeen stays
    // false and QTRY_VERIFY fails after its timeout.
    QTimer::singleShot(200, this, [&] {
        if (QWidget* pay = visible("TPayType_Frm")) {
            paymentSeen = true;
            QTest::keyClick(pay, Qt::Key_Escape);
        }
    });
    QTest::keyClick(sale, Qt::Key_F5);
    QTRY_VERIFY(paymentSeen);
    // Leaving the payment with Escape must record no sale.
    QCOMPARE(app.database().scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt(), 0);
    sale->close(); // the lines are still there: the question is answered Yes
    boxes.stop();
}

void TestGuiTillKeys::keysOnEverySaleScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("cardField");
    QTest::addColumn<QStringList>("buttons"); // add line, delete line, pay
    // Each row names a screen, its card field, and its add, delete and pay buttons in that order.
    QTest::newRow("plain consumption") << "TSaleForm" << "UserCard"
                                       << QStringList{"BtnJoinBuy", "BtnDeleteItem", "BtnPayMoney"};
    QTest::newRow("scanning consumption") << "TSale3Form" << "UserCard"
                                          << QStringList{"BtnJoinBuy", "BtnDeleteItem", "BtnPayMoney"};
    QTest::newRow("retail bill") << "TFrmRetailInputBill" << "edt_CardNo"
                                 << QStringList{"btnJoinIn", "btnDeletItem", "btnPayMoney"};
    QTest::newRow("sales bill") << "TFrmThirdModel" << "edt_CardNo"
                                << QStringList{"btnJoinIn", "btnDeletItem", "btnPayMoney"};
    QTest::newRow("count-card consumption") << "TFrmCountCardSale" << "edtUserCard"
                                            << QStringList{"btnScan", "btnCancelSale", "btnSale"};
}

void TestGuiTillKeys::keysOnEverySaleScreen() {
    QFETCH(QString, screen);
    QFETCH(QString, cardField);
    QFETCH(QStringList, buttons);
    TestDatabase t;
    Application app(t.config());
    QTimer boxes;
    answerBoxes(boxes);
    login(app, t);
    ScreenModel& model = *app.screens().find(screen);
    // the modal sale screens are shown without their own event loop here
    QWidget* view = app.ui().viewFor(model);
    QVERIFY(view);
    model.shown();
    view->show();
    view->activateWindow();
    QTRY_VERIFY(view->isActiveWindow());

    const char* keys[] = {"(F3)", "(F4)", "(F5)"};
    for (int i = 0; i < 3; ++i) {
        // child takes a C string, so the names are converted to Latin-1; keys[i] is the suffix
        // expected on buttons[i].
        auto* b = child<QPushButton>(view, buttons[i].toLatin1().constData());
        QVERIFY2(b->text().endsWith(QLatin1String(keys[i])), qPrintable(b->text()));
    }
    auto* card = child<QLineEdit>(view, cardField.toLatin1().constData());
    // Screens whose card field is disabled skip the F2 check.
    if (card->isEnabled()) {
        card->setText(QStringLiteral("old"));
        // F2 must both focus the card field and select its text, so that the next scan replaces
        // the old number. A table, where the screen has one, takes the focus beforehand, else the
        // window itself.
        view->findChild<QTableView*>() ? view->findChild<QTableView*>()->setFocus() : view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        QTRY_VERIFY(card->hasFocus());
        QCOMPARE(card->selectedText(), QStringLiteral("old")); // the reader types over it
    }
    QTest::keyClick(view, Qt::Key_F1);
    QTRY_VERIFY(help(view) && help(view)->isVisible());
    // Each screen must list five keys, as many as the full list checked on the scanning screen.
    QCOMPARE(helpLines(view).size(), 5);
    help(view)->close();
    view->hide();
}

void TestGuiTillKeys::mainWindowKeys() {
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    // The test does not show the main window itself, so it waits until the window is visible.
    QWidget* main = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(main->isVisible());
    main->activateWindow();
    QTRY_VERIFY(main->isActiveWindow());
    QCOMPARE(main->findChild<QAction*>(QStringLiteral("tbSale"))->text(), QStringLiteral("消费(F6)"));
    QCOMPARE(main->findChild<QAction*>(QStringLiteral("tbQuery"))->text(), QStringLiteral("查询(F2)"));
    QCOMPARE(main->findChild<QAction*>(QStringLiteral("mnuOpenDrawer"))->text(), QStringLiteral("【开钱箱】(F11)"));

    QTest::keyClick(main, Qt::Key_F1);
    QTRY_VERIFY(help(main) && help(main)->isVisible());
    const QStringList lines = helpLines(main);
    QVERIFY2(lines.contains(QStringLiteral("F11 开钱箱")), qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY(lines.contains(QStringLiteral("F6 消费")));
    snap(help(main), "tillkeys_help_main");
    help(main)->close();
    QTRY_VERIFY(!help(main));

    // F11 for an administrator with the drawer off: told so, nothing recorded
    QTimer boxesTimer;
    QStringList seen;
    connect(&boxesTimer, &QTimer::timeout, this, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                seen << box->text();
                box->accept();
            }
        }
    });
    boxesTimer.start(30);
    main->activateWindow();
    QTRY_VERIFY(main->isActiveWindow());
    QTest::keyClick(main, Qt::Key_F11);
    // Polls until the single expected message has been seen; any further box would make the lists
    // differ.
    QTRY_COMPARE(seen, QStringList{QStringLiteral("钱箱未启用，请在设置的小票设置中启用钱箱！")});

    // F2 opens the member query
    main->activateWindow();
    QTRY_VERIFY(main->isActiveWindow());
    QTest::keyClick(main, Qt::Key_F2);
    // visible() finds the member query among the top-level windows by its object name.
    QTRY_VERIFY(visible("TViewForm"));
    boxesTimer.stop();
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Closing a sale window must not quit the application between tests, so quitting when the last
    // window closes is turned off.
    QApplication::setQuitOnLastWindowClosed(false);
    // A nonzero code from TestDatabase::skipCode ends the run, as its exit status, before any
    // test.
    if (const int skip = TestDatabase::skipCode())
        return skip;
    TestGuiTillKeys tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_gui_tillkeys.moc"

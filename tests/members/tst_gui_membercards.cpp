/*
 * Drives the member card screens through their real widgets after logging in through the login
 * screen's model. The create-card form is filled by key and mouse events and saved, then the
 * member list is opened and, from it, the edit screen. A polling timer answers every message box
 * and records its text, so a save that reports success does not block the click that caused it.
 * The list and edit checks run inside nested single-shot timers, because both flags are read right
 * after the tbMembers trigger returns, so that trigger has to be running an event loop while the
 * timers fire. Each screen is size-checked and can be photographed.
 */
#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "base/ShellTexts.h"
#include "members/TCreateCard.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The member screens on real widgets, offscreen. With VTR_SCREENSHOT_DIR set, it also saves a
// picture of each screen there.
using WidgetSteps::visible;

class TestGuiMemberCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardListAndEditScreens();

private:
    // Saves the widget's rendering as <name>.png inside the directory named by VTR_SCREENSHOT_DIR;
    // with the variable unset or empty it does nothing, so ordinary runs write no files.
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    // Fails the current test unless the widget is at most 1024 wide and 740 high; the failure text
    // gives the widget's object name and actual size, e.g. "TCreateCard: 1100x700".
    static void fits(QWidget* w) {
        QVERIFY2(
            w->width() <= 1024 && w->height() <= 740,
            qPrintable(QStringLiteral("%1: %2x%3").arg(w->objectName()).arg(w->width()).arg(w->height())));
    }
    // answers each message box with OK, keeping its text
    void acceptMessages(QStringList* texts) {
        // The timer is owned by the test object and never stopped, so it keeps polling every 50 ms
        // for the rest of the run; it only acts on a QMessageBox, leaving the other modal screens
        // opened later to the test.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [texts] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *texts << box->text();
                box->accept();
            }
        });
        timer->start(50);
    }
};

void TestGuiMemberCards::cardListAndEditScreens() {
    TestDatabase t;
    Application app(t.config());
    app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
    app.screens().login().edtUserName.text = t.config().defaultOperatorName;
    app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
    // Logs in through the login screen's model rather than its widgets; QTRY_VERIFY then retries
    // until the main view is shown.
    app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());
    QStringList messages;
    // Started before the save so the box that BtnOk raises is answered instead of blocking the
    // click.
    acceptMessages(&messages);

    // card creation, typed through its widgets
    mainView->findChild<QAction*>(QStringLiteral("tbCreateCard"))->trigger();
    QWidget* card = visible("TCreateCard");
    QVERIFY(card);
    QCOMPARE(card->windowTitle(), QStringLiteral("建卡"));
    fits(card);
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("lbl_Size"))->text(),
             ShellTexts::MemberFieldCaption2 + QStringLiteral("："));
    QVERIFY(!card->findChild<QLineEdit*>(QStringLiteral("edt_FirstPwd"))->isEnabled());
    QCOMPARE(card->findChild<QLineEdit*>(QStringLiteral("UserCard"))->maxLength(), 18);
    QCOMPARE(card->findChild<QComboBox*>(QStringLiteral("UserYear"))->currentText(), QStringLiteral("1959"));
    snap(card, "createcard");
    QTest::keyClicks(card->findChild<QLineEdit*>(QStringLiteral("UserCard")), QStringLiteral("G-100"));
    QTest::keyClicks(card->findChild<QLineEdit*>(QStringLiteral("UserName")), QStringLiteral("Zhang"));
    QTest::keyClick(card->findChild<QComboBox*>(QStringLiteral("UserSex")), Qt::Key_Down);
    // Home selects the first entry of the year list, which starts on 1959 as checked above.
    QTest::keyClick(card->findChild<QComboBox*>(QStringLiteral("UserYear")), Qt::Key_Home); // no birthday
    card->findChild<QDateEdit*>(QStringLiteral("dtp_CardDate"))->setDate(QDate::currentDate().addYears(1));
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("BtnOk")), Qt::LeftButton);
    // Exactly one message: the success text, with no validation complaint before it.
    QCOMPARE(messages, QStringList{QStringLiteral("建卡成功！")});
    QCOMPARE(app.database()
                 .scalar(QStringLiteral("SELECT User_Sex FROM User_Info WHERE User_Card = 'G-100'"))
                 .toString(),
             QStringLiteral("男"));
    // After a save the form clears itself and stays open for the next card, so it has to be closed
    // with BtnCancel.
    QVERIFY(card->findChild<QLineEdit*>(QStringLiteral("UserCard"))->text().isEmpty());
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("BtnCancel")), Qt::LeftButton);
    QVERIFY(!card->isVisible());

    // the member list, and the edit screen opened from it
    bool listSeen = false;
    bool editSeen = false;
    // The 200 ms delay lets the list appear first; if it never does, the early return leaves
    // listSeen false and the check after the trigger fails.
    QTimer::singleShot(200, this, [&] {
        QWidget* list = visible("TMemberForm");
        if (!list)
            return;
        listSeen = true;
        fits(list);
        auto* grid = list->findChild<QTableView*>(QStringLiteral("grdMembers"));
        // Only the G-100 card made above is expected in the list, and column 12 carries the first
        // configurable member field caption.
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->headerData(12, Qt::Horizontal).toString(), ShellTexts::MemberFieldCaption1);
        // No button on the list may offer deletion, while Excel export stays available.
        for (QAbstractButton* b : list->findChildren<QAbstractButton*>())
            QVERIFY2(!b->text().contains(QStringLiteral("删除")), qPrintable(b->text()));
        QVERIFY(list->findChild<QPushButton*>(QStringLiteral("btnExcel"))->isEnabled());
        QVERIFY(list->findChild<QAbstractButton*>(QStringLiteral("grdMembers_Last")));
        QVERIFY(!list->findChild<QAbstractButton*>(QStringLiteral("grdMembers_Insert")));
        snap(list, "memberlist");
        // Armed before BtnModify so the edit screen it opens is inspected and cancelled while the
        // list is still open; BtnClose then closes the list and lets the tbMembers trigger return.
        QTimer::singleShot(200, this, [&] {
            QWidget* edit = visible("TModiMemberInfo");
            if (!edit)
                return;
            editSeen = true;
            fits(edit);
            QCOMPARE(edit->findChild<QLineEdit*>(QStringLiteral("edt_Card"))->text(),
                     QStringLiteral("G-100"));
            QCOMPARE(edit->findChild<QComboBox*>(QStringLiteral("cb_Sex"))->currentText(),
                     QStringLiteral("男"));
            QVERIFY(edit->findChild<QLineEdit*>(QStringLiteral("edt_FirstPwd"))->isReadOnly());
            snap(edit, "modimemberinfo");
            QTest::mouseClick(edit->findChild<QPushButton*>(QStringLiteral("BtnCancel")), Qt::LeftButton);
        });
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("BtnModify")), Qt::LeftButton);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
    });
    mainView->findChild<QAction*>(QStringLiteral("tbMembers"))->trigger();
    // Both flags set shows each timer found its screen; without them a screen that never appeared
    // would pass silently.
    QVERIFY(listSeen);
    QVERIFY(editSeen);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Closing the test's screens must not end the application, since every step runs in this one
    // QApplication.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiMemberCards tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_membercards.moc"

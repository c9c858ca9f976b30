/*
 * Opens the recharge window and the redemption window on real widgets after a model-level login,
 * each test on its own freshly built database and application held by Till. Each test seeds one
 * member and one earlier record directly in the database, checks the window's title, size and
 * initially disabled fields, then types a card number and Enter to load the member and tabs
 * through the entry fields. The recharge test also leaves with Escape while an amount is typed and
 * answers the question that follows; the redemption test checks that the cash field is computed on
 * entry.
 */
#include "TestDatabase.h"
#include "app/AppScreens.h"
#include "app/Application.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCashForm.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The recharge and redemption windows on real widgets, offscreen. With VTR_SCREENSHOT_DIR set, a
// picture of each is saved there.
class TestGuiMembers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rechargeWindow();
    void redemptionWindow();

private:
    struct Till {
        // Declared before app so the test database exists when app is built from t.config(), and
        // is destroyed only after app.
        TestDatabase t;
        Application app{t.config()};
        Till() {
            app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
            TLoginForm& l = app.screens().login();
            l.edtUserName.text = t.config().defaultOperatorName;
            l.edtUserPWD.text = t.config().defaultOperatorPassword;
            l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
            // CashSeting is set to 0 both in the table and in the running state, so the screens
            // see the same setting whichever one they read.
            app.database().exec(QStringLiteral("UPDATE DataSeting SET CashSeting = 0"));
            app.state().CashSeting = 0;
        }
        QWidget* open(const char* command, const char* screen) {
            QWidget* main = app.ui().viewFor(app.screens().main());
            main->findChild<QAction*>(QLatin1String(command))->trigger();
            // The view is looked up by screen name after the trigger; find's result is
            // dereferenced directly, so the name has to be registered.
            QWidget* view = app.ui().viewFor(*app.screens().find(QLatin1String(screen)));
            return view;
        }
    };
    // Aborts the whole run with the widget's name if it is missing, instead of handing back a null
    // pointer.
    template <class W> static W* child(QWidget* view, const char* name) {
        auto* w = view->findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    static void fitsTheScreen(QWidget* view) {
        // The outer frame must fit a 1024x768 screen and the minimum size hint a 1024x740 area;
        // the failure message gives the frame size, e.g. "1030x700".
        QVERIFY2(view->frameGeometry().width() <= 1024 && view->frameGeometry().height() <= 768,
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(view->frameGeometry().width())
                                .arg(view->frameGeometry().height())));
        QVERIFY(view->minimumSizeHint().width() <= 1024 && view->minimumSizeHint().height() <= 740);
    }
};

void TestGuiMembers::rechargeWindow() {
    Till till;
    // Member 8001 with a balance of 20, plus one earlier recharge bill for user 1, so the bill
    // grid has a row to show.
    till.app.database().exec(QStringLiteral(
        "INSERT INTO User_Info (User_Card, User_Name, User_ChuZhi) VALUES ('8001', '张三', 20)"));
    till.app.database().exec(
        QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                       "FAfterMoney, FDate, FMaker) VALUES ('202603051', 1, 1, 20, 0, 20, "
                       "'2026-03-05 14:07:09', '管理员')"));
    QWidget* view = till.open("mnuRecharge", "TAddMoney_Frm");
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    fitsTheScreen(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("充值单"));
    QVERIFY(child<QPushButton>(view, "btnExcel")->isEnabled());
    // The amount field stays disabled until a card has been found.
    QVERIFY(!child<QLineEdit>(view, "edt_AddMoney")->isEnabled());

    auto* card = child<QLineEdit>(view, "edt_CardNo");
    QTRY_VERIFY(card->hasFocus());
    QTest::keyClicks(card, QStringLiteral("8001"));
    // Enter loads the member, locks the card field and hands focus to the now enabled amount
    // field.
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(view, "lbl_Name")->text(), QStringLiteral("张三"));
    QVERIFY(!card->isEnabled());
    auto* amount = child<QLineEdit>(view, "edt_AddMoney");
    QTRY_VERIFY(amount->hasFocus());
    // The amount field drops the letter and the second point from "1a..5", leaving "1.5".
    QTest::keyClicks(amount, QStringLiteral("1a..5"));
    QCOMPARE(amount->text(), QStringLiteral("1.5"));
    snap(view, "recharge");
    QCOMPARE(child<QTableView>(view, "grdBills")->model()->columnCount(), 9);
    // Escape with an amount typed asks before the amount is given up
    QStringList asked;
    // A local timer, stopped when the test returns; it clicks Yes on the question box so the
    // Escape goes through and closes the window.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    answerer.start(50);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    // Exactly one question was asked, and it was the screen's GiveUpQuestion text.
    QCOMPARE(asked, QStringList{TAddMoney_Frm::GiveUpQuestion});
}

void TestGuiMembers::redemptionWindow() {
    Till till;
    // Member 6001 holding 300 points, plus one earlier redemption whose points went from 400 to
    // 300.
    till.app.database().exec(QStringLiteral(
        "INSERT INTO User_Info (User_Card, User_Name, User_Num) VALUES ('6001', '王五', 300)"));
    till.app.database().exec(
        QStringLiteral("INSERT INTO User_Cash (UserID, UserCard, UserName, CashProName, CashProPrice, "
                       "CashNum, CashAddMoney, CashNumOld, CashNumNew, CashAdmin, CashOther) "
                       "VALUES (1, '6001', '王五', '紫砂壶', 120, 100, 20, 400, 300, '管理员', '生日')"));
    QWidget* view = till.open("tbRedeem", "TCashForm");
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    fitsTheScreen(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("兑分"));
    QCOMPARE(child<QLabel>(view, "lblLikeColorCaption")->text(), QStringLiteral("口味："));
    QVERIFY(child<QPushButton>(view, "btnExcel")->isEnabled());
    // The item field stays disabled until the card lookup below.
    QVERIFY(!child<QLineEdit>(view, "edtItem")->isEnabled());

    auto* card = child<QLineEdit>(view, "edtCardNo");
    card->setFocus();
    QTest::keyClicks(card, QStringLiteral("6001"));
    // Enter loads the member's 300 points and moves focus to the item field.
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(view, "lbl_JiFen")->text(), QStringLiteral("300"));
    auto* item = child<QLineEdit>(view, "edtItem");
    QTRY_VERIFY(item->hasFocus());
    QTest::keyClicks(item, QStringLiteral("cup"));
    QTest::keyClick(item, Qt::Key_Tab);
    QTest::keyClicks(child<QLineEdit>(view, "edtValue"), QStringLiteral("12.5"));
    QTest::keyClick(child<QLineEdit>(view, "edtValue"), Qt::Key_Tab);
    QTest::keyClicks(child<QLineEdit>(view, "edtPoints"), QStringLiteral("10"));
    // Tab from the points field must land on the cash field, which the next lines wait for.
    QTest::keyClick(child<QLineEdit>(view, "edtPoints"), Qt::Key_Tab);
    // entering the cash field fills it in
    auto* cash = child<QLineEdit>(view, "edtCash");
    QTRY_VERIFY(cash->hasFocus());
    // The expected 2.5 equals the value 12.5 less the 10 points typed; QTRY_COMPARE retries
    // because the text appears only after focus arrives.
    QTRY_COMPARE(cash->text(), QStringLiteral("2.5"));
    snap(view, "redemption");
    QTest::mouseClick(child<QPushButton>(view, "BtnClose"), Qt::LeftButton);
    QTRY_VERIFY(!view->isVisible());
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiMembers tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_members.moc"

/*
 * Drives the application's real Qt widgets from login through the count-card hub, reaching each
 * widget by object name through its screen's view. A modal window blocks the click that opens it.
 * onNextModal therefore arms a polling timer beforehand, and the action runs from inside the modal
 * loop; answer builds on it to press a message-box button. type enters text as key presses for
 * ASCII and as one committed input-method event otherwise. Uses left are read straight from the
 * database after each step.
 */
#include "TestDatabase.h"
#include "app/Application.h"
#include "countcards/TJiciForm.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

// The count-card flow on the real widgets, offscreen, from the hub: an item is defined, 10 uses
// are loaded, 3 consumed and returned. With VTR_SCREENSHOT_DIR set, each window is saved there.
class TestGuiCountCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topUpConsumeAndReturnFromTheHub();

private:
    static void snap(QWidget* w, const QString& name) {
        // Every window must fit 1024x768. The name is passed as the failure text so the failing
        // window can be told apart.
        QVERIFY2(w->width() <= 1024 && w->height() <= 768, qPrintable(name));
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    }
    // Runs action on the next modal window (a message box or a modal screen) once it is up.
    static void onNextModal(std::function<void(QWidget*)> action) {
        // The timer has no parent. It stays alive and keeps polling every 30 ms until a modal
        // window appears, then deletes itself.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
            // isVisible skips a modal widget that is not yet shown.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                timer->stop();
                // deleteLater is used because this runs inside the timer's own timeout slot.
                timer->deleteLater();
                action(modal);
            }
        });
        timer->start(30);
    }
    static void answer(QMessageBox::StandardButton button, QString* text = nullptr) {
        onNextModal([button, text](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // A failing QVERIFY only returns from this lambda. The failure is still recorded for
            // the test.
            QVERIFY(box);
            if (text)
                *text = box->text();
            // Clicking closes the box and lets the code that opened it continue.
            box->button(button)->click();
        });
    }
    template <class T> static T* child(QWidget* view, const char* name) {
        T* w = view->findChild<T*>(QLatin1String(name));
        // qFatal ends the whole run, since every caller dereferences the result.
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    static void type(QWidget* view, const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(view, name);
        edit->setFocus();
        edit->selectAll();
        // Select-all then Delete clears whatever the field held before.
        QTest::keyClick(edit, Qt::Key_Delete);
        // Chinese comes through the input method, the rest as keys (and the field's key filter)
        bool latin = true;
        for (const QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin) {
            // Key presses pass through the field's key filter, which is how 1a0 becomes 10 below.
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent typed;
            // A single committed event enters the whole string at once.
            typed.setCommitString(text);
            QApplication::sendEvent(edit, &typed);
        }
    }
    static void pickFirst(QWidget* view, const char* name) {
        auto* combo = child<QComboBox>(view, name);
        combo->setFocus();
        if (combo->currentIndex() < 0)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 0);
    }
    static void click(QWidget* view, const char* name) {
        QTest::mouseClick(child<QAbstractButton>(view, name), Qt::LeftButton);
    }
};

void TestGuiCountCards::topUpConsumeAndReturnFromTheHub() {
    TestDatabase t;
    Application app(t.config());
    TLoginForm& login = app.screens().login();
    app.ui().showScreen(login, ShowMode::Modeless);
    login.edtUserName.text = t.config().defaultOperatorName;
    login.edtUserPWD.text = t.config().defaultOperatorPassword;
    login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    // viewFor gives the widget that shows a screen model.
    QWidget* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());
    Database& db = app.database();
    db.exec(QStringLiteral(
        "INSERT INTO User_Info (User_Card, User_Name, User_Sex) VALUES ('8001', '王小明', '男')"));
    // Reads the first record, the only one this test creates.
    const auto usesLeft = [&db] {
        return db.scalar(QStringLiteral("SELECT FEnabledCount FROM TblAddCardCount")).toInt();
    };

    // The toolbar action opens the count-card hub.
    mainView->findChild<QAction*>(QStringLiteral("tbCountCard"))->trigger();
    QWidget* hub = app.ui().viewFor(*app.screens().find(QStringLiteral("TJiciForm")));
    QTRY_VERIFY(hub->isVisible());
    QCOMPARE(child<QToolButton>(hub, "btnTopUp")->text(), QStringLiteral("充次"));
    QVERIFY(child<QToolButton>(hub, "btnCreateCard")->isEnabled()); // card creation opens from the hub too
    snap(hub, QStringLiteral("countcard_hub"));

    // the service item
    click(hub, "btnServiceItems");
    QWidget* items = app.ui().viewFor(*app.screens().find(QStringLiteral("TFrmServiceInfo")));
    QTRY_VERIFY(items->isVisible());
    type(items, "edt_ServiceCard", QStringLiteral("X01"));
    type(items, "edt_ServiceName", QStringLiteral("足浴"));
    type(items, "edtMemo", QStringLiteral("四十分钟"));
    click(items, "btnOk");
    QCOMPARE(child<QTableView>(items, "grdServices")->model()->rowCount(), 1);
    snap(items, QStringLiteral("countcard_items"));
    // Armed before btnModify, because the edit dialog is modal and the click blocks until it
    // closes.
    onNextModal([](QWidget* w) {
        snap(w, QStringLiteral("countcard_item_edit"));
        click(w, "btnClose");
    });
    click(items, "btnModify");
    click(items, "btnCancel");
    // Cancel hides the item screen.
    QVERIFY(!items->isVisible());

    // top up 10 uses
    click(hub, "btnTopUp");
    QWidget* topUp = app.ui().viewFor(*app.screens().find(QStringLiteral("TFrmAddCardCount")));
    QTRY_VERIFY(topUp->isVisible());
    type(topUp, "edtUserCard", QStringLiteral("8001"));
    // Return runs the member lookup for the typed card.
    QTest::keyClick(child<QLineEdit>(topUp, "edtUserCard"), Qt::Key_Return);
    pickFirst(topUp, "cbServiceName");
    type(topUp, "edtAddCount", QStringLiteral("1a0")); // the letter is dropped
    type(topUp, "edtPayMoney", QStringLiteral("50"));
    click(topUp, "btnOk");
    // The top-up loaded the 10 uses.
    QCOMPARE(usesLeft(), 10);
    QCOMPARE(child<QTableView>(topUp, "grdTopUps")->model()->rowCount(), 1);
    snap(topUp, QStringLiteral("countcard_topup"));

    // consume 3
    click(hub, "btnConsume");
    QWidget* sale = app.ui().viewFor(*app.screens().find(QStringLiteral("TFrmCountCardSale")));
    QTRY_VERIFY(sale->isVisible());
    type(sale, "edtUserCard", QStringLiteral("8001"));
    QTest::keyClick(child<QLineEdit>(sale, "edtUserCard"), Qt::Key_Return);
    QCOMPARE(child<QLabel>(sale, "lbl_Name")->text(), QStringLiteral("王小明"));
    // Armed before btnQuery opens the service picker. A click selects row 0, and the double-click
    // on the same cell makes the choice.
    onNextModal([](QWidget* w) {
        snap(w, QStringLiteral("countcard_picker"));
        auto* grid = child<QTableView>(w, "grdServices");
        QCOMPARE(grid->model()->rowCount(), 1);
        const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // The picker closes itself once the choice is made.
        QVERIFY(!w->isVisible());
    });
    click(sale, "btnQuery"); // "手工录入": the picker hands the code back
    QCOMPARE(child<QLineEdit>(sale, "edtServiceCard")->text(), QStringLiteral("X01"));
    QCOMPARE(child<QLineEdit>(sale, "edtEnabledCount")->text(), QStringLiteral("10"));
    type(sale, "edtSaleCount", QStringLiteral("3"));
    pickFirst(sale, "cbSalePerson");
    pickFirst(sale, "cbStore");
    snap(sale, QStringLiteral("countcard_sale"));
    QString question;
    // Armed before btnSale, because the sale ends with a modal question. Answering Yes keeps the
    // screen open for further consumption.
    answer(QMessageBox::Yes, &question);
    click(sale, "btnSale");
    QCOMPARE(question, QStringLiteral("结算成功,是否继续消费？"));
    // Consuming 3 leaves 10 - 3 = 7.
    QCOMPARE(usesLeft(), 7);

    // return them
    click(hub, "btnReturn");
    QWidget* ret = app.ui().viewFor(*app.screens().find(QStringLiteral("TFrmCardCountReturn")));
    QTRY_VERIFY(ret->isVisible());
    type(ret, "edtUserInfo", QStringLiteral("8001"));
    QTest::keyClick(child<QLineEdit>(ret, "edtUserInfo"), Qt::Key_Return);
    pickFirst(ret, "cbStore");
    pickFirst(ret, "cbDaoGou");
    QCOMPARE(child<QTableView>(ret, "grdConsumptionLines")->model()->rowCount(), 1);
    QVERIFY(child<QPushButton>(ret, "btnMaster")->isEnabled());
    snap(ret, QStringLiteral("countcard_return"));
    QString done;
    // The first modal is a confirmation. Before pressing Yes, an Ok handler is armed for the
    // success box that follows, since pressing Yes blocks until that box is closed.
    onNextModal([&done](QWidget* w) {
        answer(QMessageBox::Ok, &done);
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
    });
    click(ret, "btnReturn");
    QCOMPARE(done, QStringLiteral("退次操作成功!"));
    // Returning the 3 uses restores 10.
    QCOMPARE(usesLeft(), 10);

    // the query and the statistics
    click(hub, "btnQuery");
    QWidget* query = app.ui().viewFor(*app.screens().find(QStringLiteral("TFrmServiceInfoQuery")));
    QTRY_VERIFY(query->isVisible());
    type(query, "edt_UserCard", QStringLiteral("8001"));
    QTest::keyClick(child<QLineEdit>(query, "edt_UserCard"), Qt::Key_Return);
    QCOMPARE(child<QTableView>(query, "grdHistory")->model()->rowCount(), 2); // the consumption and its return
    snap(query, QStringLiteral("countcard_query"));
    click(hub, "btnStatistics");
    QWidget* stats = app.ui().viewFor(*app.screens().find(QStringLiteral("TFrmCardCountStatics")));
    QTRY_VERIFY(stats->isVisible());
    // With the screen's defaults, the totals show the one top-up of 50.00 and 10 uses. The
    // consumption and its return do not enter these figures.
    click(stats, "btnStatics");
    QCOMPARE(child<QLabel>(stats, "lblTotalCardCount")->text(), QStringLiteral("50.00"));
    QCOMPARE(child<QLabel>(stats, "lblTotalAddCardCount")->text(), QStringLiteral("10"));
    snap(stats, QStringLiteral("countcard_stats"));

    // Exit closes the hub itself.
    click(hub, "btnExit");
    QVERIFY(!hub->isVisible());
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Keeps the application running when windows such as the login form close during the test.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiCountCards tc;
    // Records the source directory so QFINDTESTDATA can find files relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_countcards.moc"

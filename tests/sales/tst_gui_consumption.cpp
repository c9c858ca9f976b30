/*
 * Drives the plain and the scanning consumption screens and the payment screen through their real
 * widgets, each test building its own test database and Application and logging in before it acts.
 * saleByKeyboard walks a whole keyboard sale: the card, two lines through the key filters, then
 * the modal payment screen, which a single-shot timer drives from inside that screen's own event
 * loop while a repeating timer accepts every message box and keeps its text. scanningScreenFits
 * fills the scanning screen through its model's fields and events instead of keys, then checks the
 * grid, the total and the window size. continuousScanning sends scanned codes to whatever widget
 * holds the focus, with LianXuSaoMa set before the screen is shown.
 */
#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSale3Form.h"
#include "sales/TSaleForm.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The consumption and payment screens on real widgets, offscreen: the Enter key, the key filters
// and the whole road of a sale. With VTR_SCREENSHOT_DIR set, pictures of the screens go there.
using WidgetSteps::typeText;
using WidgetSteps::visible;

class TestGuiConsumption : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saleByKeyboard();
    void scanningScreenFits();
    void continuousScanning_data();
    void continuousScanning();

private:
    // An unset or empty variable means no picture is taken; otherwise the widget's grab is saved
    // as name plus ".png" in that folder.
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    // The login model's fields are set and its click event is fired directly, so no keys are
    // typed; callers then wait for the main view with QTRY_VERIFY.
    static void login(Application& app, const TestDatabase& t) {
        app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
        app.screens().login().edtUserName.text = t.config().defaultOperatorName;
        app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
        app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    }
    // The member gets a stored value of 200 and an expiry date one year ahead, so the card is
    // still valid when it is looked up; only the card number varies, so each test can use its own.
    static void addMember(Database& db, const QString& card) {
        db.exec(
            QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_Date, User_ChuZhi, "
                           "User_Tel, User_Address) VALUES (?, '王小明', '男', ?, 200, '0571-88886666', "
                           "'西湖区文三路100号')"),
            {card, DateText::formatDate(QDate::currentDate().addYears(1))});
    }
};

void TestGuiConsumption::saleByKeyboard() {
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    addMember(app.database(), QStringLiteral("8001"));
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());
    mainView->findChild<QAction*>(QStringLiteral("tbSale"))->trigger();
    QWidget* sale = visible("TSaleForm");
    QVERIFY(sale);
    // The screen has to fit a 1024x768 display.
    QVERIFY(sale->width() <= 1024 && sale->height() <= 768);
    sale->activateWindow();

    auto* card = sale->findChild<QLineEdit*>(QStringLiteral("UserCard"));
    // QTRY_VERIFY is used because the focus only arrives once the event loop has handled the
    // activation.
    QTRY_VERIFY(card->hasFocus());
    QTest::keyClicks(card, QStringLiteral("8001"));
    QTest::keyClick(card, Qt::Key_Return); // 确定 while the card field has the focus
    QCOMPARE(sale->findChild<QLabel*>(QStringLiteral("lbl_CardNo"))->text(), QStringLiteral("8001"));
    QCOMPARE(sale->findChild<QLabel*>(QStringLiteral("lbl_ChuZhiJinE"))->text(), QStringLiteral("200"));

    // Each field is given the focus before typing so that its own key filter handles the keys. The
    // quantity is selected first so the typed digits replace the value already there instead of
    // being appended to it.
    const auto addLine = [&](const QString& name, const QString& price, const QString& quantity) {
        auto* product = sale->findChild<QLineEdit*>(QStringLiteral("EditProName"));
        product->setFocus();
        typeText(product, name);
        auto* listPrice = sale->findChild<QLineEdit*>(QStringLiteral("EditProPrice"));
        listPrice->setFocus();
        QTest::keyClicks(listPrice, price);
        auto* count = sale->findChild<QLineEdit*>(QStringLiteral("EditProShuliang"));
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, quantity);
        QTest::keyClick(count, Qt::Key_Return); // 加入购买 away from the card field
    };
    addLine(QStringLiteral("西湖龙井"), QStringLiteral("6a8.5.0"),
            QStringLiteral("2")); // keys filtered: 68.50
    addLine(QStringLiteral("桂花糕"), QStringLiteral("12"), QStringLiteral("1"));
    auto* grid = sale->findChild<QTableView*>(QStringLiteral("DBGridOrder"));
    QCOMPARE(grid->model()->rowCount(), 2);
    // 149.00 = 2 × 68.50 + 1 × 12, that is 137 + 12.
    QCOMPARE(sale->findChild<QLabel*>(QStringLiteral("LabelMoneyAll"))->text(), QStringLiteral("149.00"));
    snap(sale, "consumption_plain");

    // the payment screen: Enter in the cash field covers the amount and moves to OK without paying
    bool paymentSeen = false;
    // This starts true and only becomes false when S_Sale is still empty after Enter in the cash
    // field, which shows that Enter alone did not pay.
    bool paidAtOnce = true;
    QStringList boxes;
    QTimer closer;
    // Every 50 ms any visible message box among the top-level widgets has its text recorded and is
    // accepted, so the success box shown after payment cannot block the test.
    connect(&closer, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                boxes << box->text();
                box->accept();
            }
        }
    });
    closer.start(50);
    // This fires inside the modal loop that the click below opens; an early return leaves
    // paymentSeen false, and the check after the click fails on it.
    QTimer::singleShot(200, this, [&] {
        QWidget* pay = visible("TPayType_Frm");
        if (!pay)
            return;
        paymentSeen = true;
        QVERIFY(pay->width() <= 1024 && pay->height() <= 768);
        auto* cash = pay->findChild<QLineEdit*>(QStringLiteral("edt_Cash"));
        cash->setFocus();
        cash->selectAll();
        QTest::keyClicks(cash, QStringLiteral("2x00")); // the letter is dropped
        QCOMPARE(cash->text(), QStringLiteral("200"));
        // The change is 51 = 200 in cash − 149 due.
        QCOMPARE(pay->findChild<QLineEdit*>(QStringLiteral("edt_PayZero"))->text(), QStringLiteral("51"));
        snap(pay, "payment");
        QTest::keyClick(cash, Qt::Key_Return);
        auto* ok = pay->findChild<QPushButton*>(QStringLiteral("BtnOk"));
        QVERIFY(ok->isEnabled());
        QVERIFY(ok->hasFocus());
        // The count is read after Enter but before OK is pressed, so a sale stored at this point
        // would mean Enter had already paid.
        paidAtOnce = app.database().scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt() != 0;
        QTest::keyClick(ok, Qt::Key_Return);
    });
    // click() returns only once the modal payment screen has closed, which is why the closer and
    // the single shot are set up before it.
    sale->findChild<QPushButton*>(QStringLiteral("BtnPayMoney"))->click();
    closer.stop();
    QVERIFY(paymentSeen);
    QVERIFY(!paidAtOnce);
    QCOMPARE(boxes, QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！")});
    // One sale is stored, and then the screen resets for the next customer: the grid is empty and
    // the card label is cleared.
    QCOMPARE(app.database().scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt(), 1);
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(sale->findChild<QLabel*>(QStringLiteral("lbl_CardNo"))->text().isEmpty());
    sale->close();
}

void TestGuiConsumption::scanningScreenFits() {
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    addMember(app.database(), QStringLiteral("8002"));
    app.database().exec(
        QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, "
                       "Pro2BrandID) VALUES ('6901', '安吉白茶', 88, '1', 1, 1)"));
    // The screen is looked up by name and cast on the assumption that it is a TSale3Form. It is
    // not opened through showScreen here, so shown() is called on the model by hand before its
    // view is shown.
    auto& s = static_cast<TSale3Form&>(*app.screens().find(QStringLiteral("TSale3Form")));
    QWidget* view = app.ui().viewFor(s);
    QVERIFY(view);
    s.shown();
    view->show();
    s.UserCard.text = QStringLiteral("8002");
    s.fire(QStringLiteral("BtnOk"), ScreenModel::Event::Click);
    // Each pass scans 6901 and adds it, which gives three lines of 88 for a total of 264.00.
    for (int i = 0; i < 3; ++i) {
        s.edtCode.text = QStringLiteral("6901");
        s.fire(QStringLiteral("BtnScanCode"), ScreenModel::Event::Click);
        s.fire(QStringLiteral("BtnJoinBuy"), ScreenModel::Event::Click);
    }
    QCOMPARE(view->findChild<QTableView*>(QStringLiteral("DBGridOrder"))->model()->rowCount(), 3);
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("LabelMoneyAll"))->text(), QStringLiteral("264.00"));
    QVERIFY(view->width() <= 1024 && view->height() <= 768);
    // In scanning mode the product name comes from the scan and cannot be typed.
    QVERIFY(view->findChild<QLineEdit*>(QStringLiteral("EditProName"))->isReadOnly());
    snap(view, "consumption_scanning");
    view->hide();
}

void TestGuiConsumption::continuousScanning_data() {
    QTest::addColumn<bool>("continuous");
    QTest::newRow("连续扫码 on: each scan is a line") << true;
    QTest::newRow("off: a scan fills the entry and waits for 加入购买") << false;
}

void TestGuiConsumption::continuousScanning() {
    QFETCH(bool, continuous);
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    // The setting is made before the screen is shown, so the screen already works in the chosen
    // mode.
    app.state().LianXuSaoMa = continuous;
    addMember(app.database(), QStringLiteral("8003"));
    app.database().exec(
        QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, "
                       "Pro2BrandID) VALUES ('6901', '安吉白茶', 88, '1', 1, 1), "
                       "('6902', '桂花糕', 12, '1', 1, 1)"));
    auto& s = static_cast<TSale3Form&>(*app.screens().find(QStringLiteral("TSale3Form")));
    app.ui().showScreen(s, ShowMode::Modeless);
    QWidget* view = app.ui().viewFor(s);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->activateWindow();
    auto* card = view->findChild<QLineEdit*>(QStringLiteral("UserCard"));
    QTRY_VERIFY(card->hasFocus());
    QTest::keyClicks(card, QStringLiteral("8003"));
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("lbl_CardNo"))->text(), QStringLiteral("8003"));

    // a scanner types the code and Enter into whatever has the focus
    auto* code = view->findChild<QLineEdit*>(QStringLiteral("edtCode"));
    code->setFocus();
    // The keys go to whichever widget has the focus at that moment, as they would from a scanner.
    // With continuous scanning off, only the first code is sent, because the focus has then moved
    // to BtnJoinBuy.
    for (const char* scanned : {"6901", "6902"}) {
        QWidget* into = QApplication::focusWidget();
        QTest::keyClicks(into, QLatin1String(scanned));
        QTest::keyClick(into, Qt::Key_Return);
        if (!continuous)
            break;
    }
    auto* grid = view->findChild<QTableView*>(QStringLiteral("DBGridOrder"));
    if (continuous) {
        QCOMPARE(grid->model()->rowCount(), 2);
        // 100.00 = 88 + 12; the focus goes back to the code field, ready for the next scan.
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("LabelMoneyAll"))->text(), QStringLiteral("100.00"));
        QCOMPARE(QApplication::focusWidget(), code);
    } else {
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(view->findChild<QLineEdit*>(QStringLiteral("EditProName"))->text(),
                 QStringLiteral("安吉白茶"));
        QCOMPARE(QApplication::focusWidget(), view->findChild<QPushButton*>(QStringLiteral("BtnJoinBuy")));
    }
    QCOMPARE(app.database().scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt(), 0); // nothing paid
    view->hide();
}

// Closing a screen between tests must not end the application. A nonzero TestDatabase::skipCode()
// is returned as the exit code without running any test.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (const int skip = TestDatabase::skipCode())
        return skip;
    TestGuiConsumption tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_consumption.moc"

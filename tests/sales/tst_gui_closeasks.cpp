#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "sales/ConsumptionScreen.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Closing the consumption screen on the real widgets, offscreen, with Escape and with the window's
// close box: unpaid lines are asked about first, in the words of 放弃购买, and kept when the answer
// is no; a screen that holds nothing closes at once.
using WidgetSteps::child;
using WidgetSteps::typeText;
using WidgetSteps::visible;

class TestGuiCloseAsks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closingTheSaleScreen_data();
    void closingTheSaleScreen();

private:
    static QWidget* openSale(QWidget* mainView) {
        mainView->findChild<QAction*>(QStringLiteral("tbSale"))->trigger();
        QWidget* sale = visible("TSaleForm");
        if (sale)
            sale->activateWindow();
        return sale;
    }
    static void identify(QWidget* sale) {
        auto* card = child<QLineEdit>(sale, "UserCard");
        card->setFocus();
        QTRY_VERIFY(card->hasFocus()); // Enter there means 确定 once the screen has the focus
        QTest::keyClicks(card, QStringLiteral("8001"));
        QTest::keyClick(card, Qt::Key_Return);
    }
    static void addLine(QWidget* sale, const QString& name, const char* price) {
        auto* product = child<QLineEdit>(sale, "EditProName");
        product->setFocus();
        typeText(product, name);
        auto* listPrice = child<QLineEdit>(sale, "EditProPrice");
        listPrice->setFocus();
        QTest::keyClicks(listPrice, QLatin1String(price));
        QTest::keyClick(listPrice, Qt::Key_Return); // 加入购买
    }
};

void TestGuiCloseAsks::closingTheSaleScreen_data() {
    QTest::addColumn<bool>("closeBox"); // the window's close box, else Escape
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("answer"); // to the question, when there is one
    QTest::newRow("Escape, two lines, no") << false << 2 << false;
    QTest::newRow("Escape, two lines, yes") << false << 2 << true;
    QTest::newRow("close box, two lines, no") << true << 2 << false;
    QTest::newRow("close box, two lines, yes") << true << 2 << true;
    QTest::newRow("Escape, a member and no lines") << false << 0 << false;
    QTest::newRow("close box, a member and no lines") << true << 0 << false;
}

void TestGuiCloseAsks::closingTheSaleScreen() {
    QFETCH(bool, closeBox);
    QFETCH(int, lines);
    QFETCH(bool, answer);

    TestDatabase t;
    Application app(t.config());
    app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
    app.screens().login().edtUserName.text = t.config().defaultOperatorName;
    app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
    app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    Database& db = app.database();
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_Date, User_ChuZhi) "
                           "VALUES ('8001', '王小明', '男', ?, 200)"),
            {DateText::formatDate(QDate::currentDate().addYears(1))});
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());

    QWidget* sale = openSale(mainView);
    QVERIFY(sale);
    identify(sale);
    QCOMPARE(child<QLabel>(sale, "lbl_CardNo")->text(), QStringLiteral("8001"));
    for (int i = 0; i < lines; ++i)
        addLine(sale, i ? QStringLiteral("桂花糕") : QStringLiteral("西湖龙井"), i ? "12" : "68.5");
    auto* grid = child<QTableView>(sale, "DBGridOrder");
    QCOMPARE(grid->model()->rowCount(), lines);
    const auto pending = [&db] { return db.scalar(QStringLiteral("SELECT count(*) FROM S_Order")).toInt(); };
    QCOMPARE(pending(), lines);

    // the question box: its title and text, and the answer given
    QStringList asked;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->windowTitle() + QLatin1Char('|') + box->text();
            QAbstractButton* button = box->button(answer ? QMessageBox::Yes : QMessageBox::No);
            if (button)
                button->click();
            else
                box->reject();
        }
    });
    answerer.start(50);
    if (closeBox) {
        sale->windowHandle()->close(); // what the window system sends for the close box
    } else {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == sale ? focus : sale, Qt::Key_Escape);
    }
    QCoreApplication::processEvents();
    answerer.stop();

    const bool asks = lines > 0;
    QCOMPARE(asked, asks ? QStringList{QStringLiteral("Vantrel软件|") + ConsumptionScreen::AbandonQuestion}
                         : QStringList{});
    const bool staysOpen = asks && !answer;
    QCOMPARE(sale->isVisible(), staysOpen);
    if (staysOpen) {
        // everything kept: the member, the lines, the amount due
        QCOMPARE(grid->model()->rowCount(), lines);
        QCOMPARE(pending(), lines);
        QCOMPARE(child<QLabel>(sale, "lbl_CardNo")->text(), QStringLiteral("8001"));
        QCOMPARE(child<QLabel>(sale, "LabelMoneyAll")->text(), QStringLiteral("80.50"));
        QTest::mouseClick(child<QPushButton>(sale, "BtnCancelBuy"), Qt::LeftButton);
        QTest::keyClick(sale, Qt::Key_Escape); // nothing pending now: closes without a question
        QVERIFY(!sale->isVisible());
        return;
    }
    // given up as 放弃购买 gives it up: the next opening starts with an empty basket
    QCOMPARE(pending(), 0);
    sale = openSale(mainView);
    QVERIFY(sale);
    identify(sale);
    QCOMPARE(child<QTableView>(sale, "DBGridOrder")->model()->rowCount(), 0);
    QCOMPARE(child<QLabel>(sale, "LabelMoneyAll")->text(), QStringLiteral("0.00"));
    sale->close();
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (const int skip = TestDatabase::skipCode())
        return skip;
    TestGuiCloseAsks tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_closeasks.moc"

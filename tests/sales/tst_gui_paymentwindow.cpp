#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

// The payment screen "收款方式" on the real widgets, offscreen: where it opens, showing after
// showing, and the cashier's way out of a refused stored-value amount.
using WidgetSteps::child;
using WidgetSteps::typeText;
using WidgetSteps::visible;

class TestGuiPaymentWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centredOnTheSaleEveryTime();
    void refusedCardAmountOnceThenPaid();

private:
    struct Till;
    static QPoint centre(const QWidget* w) { return w->frameGeometry().center(); }
    static bool near(QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; }
};

// Logged in, the plain consumption screen open for member 8001 (stored value 50) with one line of
// 80 pending.
struct TestGuiPaymentWindow::Till {
    TestDatabase t;
    Application app{t.config()};
    QWidget* sale = nullptr;

    Till() {
        app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
        app.screens().login().edtUserName.text = t.config().defaultOperatorName;
        app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
        app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
        app.database().exec(
            QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_Date, User_ChuZhi) "
                           "VALUES ('8001', '王小明', '男', ?, 50)"),
            {DateText::formatDate(QDate::currentDate().addYears(1))});
        QWidget* mainView = app.ui().viewFor(app.screens().main());
        mainView->findChild<QAction*>(QStringLiteral("tbSale"))->trigger();
        sale = visible("TSaleForm");
        if (!sale)
            return;
        sale->activateWindow();
        auto* card = child<QLineEdit>(sale, "UserCard");
        card->setFocus();
        QTRY_VERIFY(card->hasFocus()); // Enter there means 确定 once the screen has the focus
        QTest::keyClicks(card, QStringLiteral("8001"));
        QTest::keyClick(card, Qt::Key_Return);
        auto* product = child<QLineEdit>(sale, "EditProName");
        product->setFocus();
        typeText(product, QStringLiteral("西湖龙井"));
        auto* price = child<QLineEdit>(sale, "EditProPrice");
        price->setFocus();
        QTest::keyClicks(price, QStringLiteral("80"));
        QTest::keyClick(price, Qt::Key_Return); // 加入购买
    }
    int sales() { return app.database().scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt(); }
    // 收款结帐: the payment screen is modal, so it is driven from inside its own event loop
    void pay(const std::function<void(QWidget*)>& whileOpen) {
        QTimer::singleShot(100, sale, [whileOpen] {
            QWidget* pay = visible("TPayType_Frm");
            if (!pay)
                return;
            whileOpen(pay);
            if (pay->isVisible()) // a check failed half way: the test goes on to report it
                child<QPushButton>(pay, "btnCancel")->click();
        });
        QTest::mouseClick(child<QPushButton>(sale, "BtnPayMoney"), Qt::LeftButton);
    }
};

void TestGuiPaymentWindow::centredOnTheSaleEveryTime() {
    Till till;
    QVERIFY(till.sale);
    QCOMPARE(child<QTableView>(till.sale, "DBGridOrder")->model()->rowCount(), 1);
    const QRect area = till.sale->screen()->availableGeometry();

    // each time the sale stands elsewhere; the payment screen, and its boxes, open in its middle
    QList<QPoint> saleCentres, payCentres, boxCentres, boxParentCentres;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxCentres << centre(box);
            boxParentCentres << (box->parentWidget() ? centre(box->parentWidget()->window()) : QPoint());
            box->accept();
        }
    });
    closer.start(50);
    for (int i = 0; i < 3; ++i) {
        till.sale->move(area.topLeft() + QPoint(12 * i, 9 * i));
        bool seen = false;
        till.pay([&](QWidget* pay) {
            seen = true;
            saleCentres << centre(till.sale);
            payCentres << centre(pay);
            // a short amount and Enter: the box opens over the payment screen
            auto* cash = child<QLineEdit>(pay, "edt_Cash");
            cash->setFocus();
            QTest::keyClick(cash, Qt::Key_Return);
            QTRY_COMPARE(boxCentres.size(), i + 1);
            QTest::mouseClick(child<QPushButton>(pay, "btnCancel"), Qt::LeftButton);
        });
        QVERIFY(seen);
        QVERIFY(!visible("TPayType_Frm"));
    }
    closer.stop();
    QCOMPARE(till.sales(), 0);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(near(payCentres.at(i), saleCentres.at(i)),
                 qPrintable(QStringLiteral("showing %1: the payment screen's middle %2,%3, the sale's %4,%5")
                                .arg(i + 1)
                                .arg(payCentres.at(i).x())
                                .arg(payCentres.at(i).y())
                                .arg(saleCentres.at(i).x())
                                .arg(saleCentres.at(i).y())));
        QVERIFY2(near(boxCentres.at(i), payCentres.at(i)) && near(boxParentCentres.at(i), payCentres.at(i)),
                 qPrintable(QStringLiteral("showing %1: the box's middle %2,%3, the payment screen's %4,%5")
                                .arg(i + 1)
                                .arg(boxCentres.at(i).x())
                                .arg(boxCentres.at(i).y())
                                .arg(payCentres.at(i).x())
                                .arg(payCentres.at(i).y())));
    }
    QVERIFY(saleCentres.at(0) != saleCentres.at(2));
}

void TestGuiPaymentWindow::refusedCardAmountOnceThenPaid() {
    Till till;
    QVERIFY(till.sale);
    QStringList boxes;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    closer.start(50);
    const QString refusal =
        QStringLiteral("收付款方式中所输入的储值金额[70]不能大于卡面金额[50 ]和应付金额[80.00]!");
    bool seen = false;
    till.pay([&](QWidget* pay) {
        seen = true;
        auto* cash = child<QLineEdit>(pay, "edt_Cash");
        auto* card = child<QLineEdit>(pay, "edt_Card");
        // 70 from the card, above the balance of 50; then the cashier clicks into 现金
        QTest::mouseClick(card, Qt::LeftButton);
        card->selectAll();
        QTest::keyClicks(card, QStringLiteral("70"));
        QTest::mouseClick(cash, Qt::LeftButton);
        QTRY_COMPARE(boxes, QStringList{refusal});
        QTRY_VERIFY(card->hasFocus()); // back in the card box, the amount selected
        QCOMPARE(card->selectedText(), QStringLiteral("70"));

        // told once: clicking into 现金 again is not refused again, and the focus goes there
        QTest::mouseClick(cash, Qt::LeftButton);
        QTest::qWait(300);
        QCOMPARE(boxes, QStringList{refusal});
        QVERIFY(cash->hasFocus());

        // corrected by keyboard: back to the card box, 50 over the 70, then 30 in cash and Enter
        QTest::keyClick(cash, Qt::Key_Tab);
        QVERIFY(card->hasFocus());
        QCOMPARE(card->selectedText(), QStringLiteral("70"));
        QTest::keyClicks(card, QStringLiteral("50"));
        QTest::keyClick(card, Qt::Key_Backtab);
        QVERIFY(cash->hasFocus());
        QTest::qWait(100);
        QCOMPARE(boxes, QStringList{refusal}); // 50 is within the balance
        cash->selectAll();
        QTest::keyClicks(cash, QStringLiteral("30"));
        QCOMPARE(child<QLineEdit>(pay, "edt_RealMoney")->text(), QStringLiteral("80"));
        QTest::keyClick(cash, Qt::Key_Return); // covered: 确定 takes the focus
        auto* ok = child<QPushButton>(pay, "BtnOk");
        QTRY_VERIFY(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Return);
    });
    closer.stop();
    QVERIFY(seen);
    QCOMPARE(boxes, QStringList({refusal, QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！")}));
    QCOMPARE(till.sales(), 1);
    Database& db = till.app.database();
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT FCardAll FROM S_Sale"))).toShortest(),
             QStringLiteral("50"));
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info"))).toShortest(),
             QStringLiteral("0"));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (const int skip = TestDatabase::skipCode())
        return skip;
    TestGuiPaymentWindow tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_paymentwindow.moc"

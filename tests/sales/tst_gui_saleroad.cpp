/*
 * Runs one member sale from start to end in scanning mode, set up before Application starts. A
 * settings file in a temporary folder sends receipts as PDF to a folder, and the DataSeting row, a
 * member and two products are written through the test database, which is closed before
 * Application opens it. The scanning screen and the payment screen are both modal, so nested
 * single-shot timers drive each one from inside its own event loop, while a repeating timer
 * accepts message boxes and keeps their texts. The results are checked afterwards in the database
 * and by reading the PDF back with pdftotext.
 */
#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The road of a member sale in the scanning sales mode on the real widgets, offscreen: "消费" from
// the main window, the card, two scanned products, "收款结帐", cash and stored value typed on the
// payment screen, "确  定"; the sale is stored and its receipt is written as a PDF file into the
// folder the settings file names, and reads back with the card and the amounts on it.
using WidgetSteps::child;
using WidgetSteps::visible;

class TestGuiSaleRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanningSaleToPdfReceipt();

private:
    // Returns an empty string when pdftotext is not found, so the later contains checks fail and
    // print that empty text. "-layout" keeps each caption on the same line as its amount, and "-"
    // sends the text to standard output, which is read after waiting up to 30 seconds.
    static QString pdfText(const QString& file) {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return QString();
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

void TestGuiSaleRoad::scanningSaleToPdfReceipt() {
    // The tool is checked first so that a missing pdftotext gives this message instead of failing
    // later on the text checks.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (package poppler-utils) is needed");
    TestDatabase t;
    QTemporaryDir dir;
    const QString receipts = dir.filePath(QStringLiteral("receipts"));
    DbConfig config = t.config();
    // The settings file is placed inside the temporary folder and is removed with it.
    config.settingsFile = dir.filePath(QStringLiteral("vantrel.ini"));
    {
        QFile ini(config.settingsFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The folder path is written in quotes.
        ini.write("[receipt]\noutput=pdf\nfolder=\"" + receipts.toUtf8() + "\"\n");
    }
    {
        // the till's settings and stock, as the settings and catalogue screens would leave them
        Database& db = t.db();
        // JifenSeting 10 is the points rate used in the User_Num check at the end.
        db.exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '1', PrintYesOrNo = 1, FPrintCount = 1, "
                               "PrintBig = 1, JifenSeting = 10"));
        db.exec(
            QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_Date, User_ChuZhi, "
                           "User_Num) VALUES ('VIP-7001', '周明', '男', ?, 200, 5)"),
            {DateText::formatDate(QDate::currentDate().addYears(1))});
        db.exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, "
                               "Pro2BrandID) VALUES ('6901001', '安吉白茶', 88, '1', 1, 1)"));
        db.exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, "
                               "Pro2BrandID) VALUES ('6901002', '桂花糕', 25.5, '1', 1, 1)"));
        // The test's own connection is closed before Application opens the same database from
        // config.
        db.close();
    }

    Application app(config);
    app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
    QWidget* login = app.ui().viewFor(app.screens().login());
    // Unlike the other sales tests, the login here is typed with real keys and clicked with the
    // mouse.
    QTest::keyClicks(child<QLineEdit>(login, "edtUserName"), config.defaultOperatorName);
    QTest::keyClicks(child<QLineEdit>(login, "edtUserPWD"), config.defaultOperatorPassword);
    QTest::mouseClick(child<QPushButton>(login, "btnLogin"), Qt::LeftButton);
    QWidget* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());

    QStringList boxes;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    closer.start(50);

    bool saleSeen = false;
    bool paymentSeen = false;
    bool linesCleared = false;
    QString dueShown;
    // the scanning screen is modal: it is driven from inside its own event loop, and so is the
    // payment screen it opens
    QTimer::singleShot(200, this, [&] {
        QWidget* sale = visible("TSale3Form");
        if (!sale)
            return;
        saleSeen = true;
        auto* card = child<QLineEdit>(sale, "UserCard");
        card->setFocus();
        QTest::keyClicks(card, QStringLiteral("VIP-7001"));
        QTest::keyClick(card, Qt::Key_Return);
        // Stop here if the card lookup did not put the member on the screen.
        if (child<QLabel>(sale, "lbl_CardNo")->text() != QLatin1String("VIP-7001"))
            return;
        for (const char* code : {"6901001", "6901002"}) {
            auto* scan = child<QLineEdit>(sale, "edtCode");
            scan->setFocus();
            QTest::keyClicks(scan, QLatin1String(code));
            QTest::keyClick(scan, Qt::Key_Return); // 扫码
            // Return in the code field scans the product, and 加入购买 is then clicked with the mouse.
            QTest::mouseClick(child<QPushButton>(sale, "BtnJoinBuy"), Qt::LeftButton);
        }
        if (child<QTableView>(sale, "DBGridOrder")->model()->rowCount() != 2)
            return;
        // 113.50 = 88 + 25.5.
        dueShown = child<QLabel>(sale, "LabelMoneyAll")->text();

        // This nested timer fires inside the payment screen's loop, which the BtnPayMoney click
        // below opens.
        QTimer::singleShot(200, this, [&] {
            QWidget* pay = visible("TPayType_Frm");
            if (!pay)
                return;
            paymentSeen = true;
            auto* cash = child<QLineEdit>(pay, "edt_Cash");
            cash->setFocus();
            cash->selectAll();
            QTest::keyClicks(cash, QStringLiteral("70"));
            auto* stored = child<QLineEdit>(pay, "edt_Card");
            stored->setFocus();
            stored->selectAll();
            // 70 in cash plus 50 of stored value makes 120 against 113.50 due. That gives change
            // of 6.5, FCashAll of 63.5 = 113.5 − 50, and a balance of 200 − 50 = 150.
            QTest::keyClicks(stored, QStringLiteral("50"));
            auto* ok = child<QPushButton>(pay, "BtnOk");
            // OK stays disabled while the amount is not covered, so the test stops without
            // clicking it.
            if (!ok->isEnabled())
                return;
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(sale, "BtnPayMoney"), Qt::LeftButton);
        // This is read after the payment click returns, when the screen should already be reset
        // for the next customer.
        linesCleared = child<QTableView>(sale, "DBGridOrder")->model()->rowCount() == 0 &&
                       child<QLabel>(sale, "lbl_CardNo")->text().isEmpty();
        // Closing the scanning screen ends its modal loop, so the trigger call below can return.
        QTest::mouseClick(child<QPushButton>(sale, "BtnCancel"), Qt::LeftButton);
    });
    mainView->findChild<QAction*>(QStringLiteral("tbSale"))->trigger();
    closer.stop();

    QVERIFY(saleSeen);
    QCOMPARE(dueShown, QStringLiteral("113.50"));
    QVERIFY(paymentSeen);
    QCOMPARE(boxes, QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！")});
    QVERIFY(linesCleared);

    Database& db = app.database();
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_Sale")).toInt(), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail")).toInt(), 2);
    // Paid lines leave S_Order; there are two detail rows, one for each scanned product.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_Order")).toInt(), 0);
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT FCardAll FROM S_Sale"))).toShortest(),
             QStringLiteral("50"));
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT FCashAll FROM S_Sale"))).toShortest(),
             QStringLiteral("63.5"));
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info"))).toShortest(),
             QStringLiteral("150"));
    // points: 8 a unit of 88 and 2 of 25.5 with 10 points per 100
    QCOMPARE(db.scalar(QStringLiteral("SELECT User_Num FROM User_Info")).toInt(), 5 + 8 + 2);

    // Exactly one PDF receipt is expected, because FPrintCount is 1.
    const QStringList files = QDir(receipts).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString text = pdfText(QDir(receipts).filePath(files.first()));
    for (const QString& expected :
         {QStringLiteral("VIP-7001"), QStringLiteral("RMB 113.50"), QStringLiteral("安吉白茶"),
          QStringLiteral("桂花糕"), QStringLiteral("88"), QStringLiteral("25.5")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    // cash, stored value and change as typed and shown on the payment screen
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Returns the first line that contains the caption, with simplified() turning the column
    // padding from -layout into single spaces; returns an empty string if no line has the caption.
    const auto lineWith = [&lines](const QString& caption) {
        for (const QString& l : lines) {
            if (l.contains(caption))
                return l.simplified();
        }
        return QString();
    };
    QCOMPARE(lineWith(QStringLiteral("现金")), QStringLiteral("现金 70"));
    QCOMPARE(lineWith(QStringLiteral("储值")), QStringLiteral("储值 50"));
    QCOMPARE(lineWith(QStringLiteral("找零")), QStringLiteral("找零 6.5"));
}

// No skip code is checked here, so the test always runs.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiSaleRoad tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_saleroad.moc"

/*
 * Drives the retail and sales bill windows as real widgets against a test database, checking
 * totals, change, message boxes and the rows written. Each test arms single-shot timers before the
 * action that opens a modal window, so the timer's lambda runs inside that window's event loop,
 * types and clicks through it, then closes it so the blocking call returns and the outer checks
 * run. answerNextBox and whenShown poll every 100 ms until the box or window they wait for is the
 * active modal widget. Inventory, member and sale rows are written by SQL before the screens read
 * them.
 */
#include "TestDatabase.h"
#include "app/Application.h"
#include "base/Money.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The bill and return screens on real widgets, offscreen: a walk-in bill of two lines paid in cash,
// then a line of a member's sale taken back. With VTR_SCREENSHOT_DIR set, a picture of each screen
// is saved there.
class TestGuiBills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walkInBillPaidInCashThenAMemberReturn();
    void salesBillAndItsPayment();

private:
    // Writes nothing unless the variable is set and non-empty; the file is the given name plus
    // ".png" inside that folder.
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    // Only visible windows count, so a closed window that still has the same object name is
    // skipped; nullptr when none matches.
    static QWidget* topLevel(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        }
        return nullptr;
    }
    // Each window must fit within 1024 by 740 and be at least as large as its own minimum size
    // hint; the failure text gives the actual size, such as "1100x760".
    static void fitsTheScreen(QWidget* w) {
        QVERIFY2(w->width() <= 1024 && w->height() <= 740,
                 qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
        QVERIFY(w->minimumSizeHint().width() <= w->width() && w->minimumSizeHint().height() <= w->height());
    }
    // Answers the next message box with its first button (OK), noting its text.
    void answerNextBox(QStringList* texts) {
        // Reschedules itself every 100 ms until a message box is the active modal widget, so it
        // can be armed before the click that raises the box; if no box appears it keeps polling. A
        // box that has OK gets OK, otherwise Yes is pressed, which is how the return's yes/no
        // question is answered.
        QTimer::singleShot(100, this, [this, texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return answerNextBox(texts);
            *texts << box->text();
            box->button(box->standardButtons() & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Yes)
                ->click();
        });
    }
    // Runs the action once the window of that name is on display.
    void whenShown(const char* name, std::function<void(QWidget*)> action) {
        // Waiting until the window is the active modal widget, not merely visible, means the
        // action runs only once that window is the one taking input.
        QTimer::singleShot(100, this, [this, name, action] {
            QWidget* w = topLevel(name);
            if (!w || QApplication::activeModalWidget() != w)
                return whenShown(name, action);
            action(w);
        });
    }
    // Selecting all first makes the typed text replace whatever the box held; with enter set,
    // Return follows, which the screens use to scan a bar code or look up a card.
    static void typeInto(QWidget* w, const char* name, const QString& text, bool enter = false) {
        auto* edit = w->findChild<QLineEdit*>(QLatin1String(name));
        QVERIFY2(edit, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }
    // A missing or disabled button fails the check, since a mouse click on a disabled button would
    // pass without doing anything.
    static void click(QWidget* w, const char* name) {
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(b && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Logs in through the login screen model rather than its widgets: the operator name and
    // password from the test configuration go into the fields and the login button's click event
    // is fired directly.
    static void login(Application& app, const TestDatabase& t) {
        app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
        app.screens().login().edtUserName.text = t.config().defaultOperatorName;
        app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
        app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    }
    // Each product needs three linked rows: an article in Pro_Huo with stock 50 and category and
    // brand 1, a style row pointing at the newest article, and a bar code equal to the product
    // code pointing at the newest style. The max() subqueries depend on the rows going in one
    // product at a time in this order.
    static void fillInventory(Database& db) {
        const struct {
            const char* code;
            const char* name;
            const char* price;
        } products[] = {{"6901", "西湖龙井", "128.6"}, {"6902", "紫砂壶", "88"}};
        for (const auto& p : products) {
            db.exec(QStringLiteral("INSERT INTO Pro_Huo (Pro_HuoCard, Pro_HuoName, Pro_ShouJia, Pro_SordID, "
                                   "Pro_BrankID, Pro_AllCunNum) VALUES (?, ?, ?, 1, 1, 50)"),
                    {QLatin1String(p.code), QString::fromUtf8(p.name), QLatin1String(p.price)});
            db.exec(QStringLiteral("INSERT INTO Pro_Kuan (Pro_HuoID) SELECT max(Pro_HuoID) FROM Pro_Huo"));
            db.exec(
                QStringLiteral("INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID) SELECT ?, max(Pro_KuanID) "
                               "FROM Pro_Kuan"),
                {QLatin1String(p.code)});
        }
    }
};

void TestGuiBills::walkInBillPaidInCashThenAMemberReturn() {
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    Database& db = app.database();
    // With SaoMaYes '2' the sale action is expected to open the retail bill window checked below;
    // the value goes into both the table and the running state so the two agree, and the points
    // setting is 10.
    db.exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '2', JifenSeting = 10"));
    app.state().SaoMaYes = QStringLiteral("2");
    fillInventory(db);
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());
    auto* sale = mainView->findChild<QAction*>(QStringLiteral("tbSale"));
    // Refreshing the commands after login is what lets the sale action become enabled; QTRY_VERIFY
    // then waits for it.
    app.screens().main().run([&app] { app.screens().main().refreshCommands(); });
    QTRY_VERIFY(sale->isEnabled());

    bool billSeen = false;
    bool paymentSeen = false;
    int linesBefore = -1;
    int linesAfter = -1;
    QStringList boxes;
    // Armed before sale->trigger() because the bill window runs modally: trigger blocks and this
    // lambda fires inside the bill's event loop. If the window is not there the lambda returns,
    // billSeen stays false and the check after the trigger fails.
    QTimer::singleShot(200, this, [&] {
        QWidget* bill = topLevel("TFrmRetailInputBill");
        if (!bill)
            return;
        // Closes the bill however the lambda ends, including the early return of a failed
        // QCOMPARE, so the modal loop ends and the test reports instead of hanging.
        const auto closeOnFailure = qScopeGuard([bill] { bill->close(); });
        billSeen = true;
        fitsTheScreen(bill);
        QCOMPARE(bill->windowTitle(), QStringLiteral("零售录单"));
        // Walk-in mode is expected to give a number starting with XX and to disable the member
        // card box.
        click(bill, "RB_ClientRetail");
        QVERIFY(bill->findChild<QLabel*>(QStringLiteral("lbl_RetailNo"))
                    ->text()
                    .startsWith(QStringLiteral("XX")));
        QVERIFY(!bill->findChild<QLineEdit*>(QStringLiteral("edt_CardNo"))->isEnabled());
        typeInto(bill, "edt_ProdTiao", QStringLiteral("6901"), true); // Enter scans
        QCOMPARE(bill->findChild<QLineEdit*>(QStringLiteral("edt_ProdName"))->text(),
                 QStringLiteral("西湖龙井"));
        // 128.6 × 2 for the first line plus 88 for the second gives the 345.2 total checked below,
        // on two grid rows.
        typeInto(bill, "edt_Num", QStringLiteral("2"));
        click(bill, "btnJoinIn");
        typeInto(bill, "edt_ProdTiao", QStringLiteral("6902"), true);
        click(bill, "btnJoinIn");
        auto* grid = bill->findChild<QTableView*>(QStringLiteral("grd_BillLines"));
        linesBefore = grid->model()->rowCount();
        QCOMPARE(bill->findChild<QLabel*>(QStringLiteral("lbl_TotalPrice"))->text(), QStringLiteral("345.2"));
        snap(bill, "retail_bill");

        // Armed before btnPayMoney for the same reason: the payment window runs modally inside the
        // bill's loop.
        QTimer::singleShot(200, this, [&] {
            QWidget* pay = topLevel("TFrmPayType");
            if (!pay)
                return;
            const auto closePayOnFailure = qScopeGuard([pay] { pay->close(); });
            paymentSeen = true;
            fitsTheScreen(pay);
            // The amount to pay comes from the bill's total; with 400 in cash the change is 400 −
            // 345.2 = 54.8.
            QCOMPARE(pay->findChild<QLineEdit*>(QStringLiteral("edt_PayMoney"))->text(),
                     QStringLiteral("345.2"));
            QVERIFY(!pay->findChild<QLineEdit*>(QStringLiteral("edt_Card"))->isEnabled());
            typeInto(pay, "edt_Cash", QStringLiteral("400"));
            QCOMPARE(pay->findChild<QLineEdit*>(QStringLiteral("edt_PayZero"))->text(),
                     QStringLiteral("54.8"));
            snap(pay, "retail_payment");
            // The success box follows OK, so it is answered in advance; its text is checked after
            // the bill closes.
            answerNextBox(&boxes);
            click(pay, "BtnOk");
        });
        click(bill, "btnPayMoney");
        // Read after the payment window has closed; a paid bill leaves the grid empty, hence 0
        // against the 2 lines before.
        linesAfter = grid->model()->rowCount();
        click(bill, "BtnClose");
    });
    sale->trigger();
    QVERIFY(billSeen);
    QVERIFY(paymentSeen);
    QCOMPARE(linesBefore, 2);
    QCOMPARE(linesAfter, 0);
    QCOMPARE(boxes, QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!")});
    // Each bill line becomes one sale detail row, and the whole 345.2 is recorded as cash.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail")).toInt(), 2);
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT FCashAll FROM S_Sale"))),
             *Money::parse("345.2"));

    // a member's sale of two lines, paid 30 in cash and 70 from the card; one line goes back
    db.exec(
        QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_ChuZhi, User_MoneyAll, "
                       "User_Num, User_Date) VALUES ('8001', '张三', '男', 5, 100, 20, '2999-01-01')"));
    const qint64 member =
        db.scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = '8001'")).toLongLong();
    // The sale of 100 is split into 30 in cash and 70 on the card; its two detail lines of 50 each
    // are added next under the newest SaleID.
    db.exec(
        QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate, "
                       "FBillNo, FCashAll, FCardAll) VALUES (?, 1, 1, 100, 0, 2, '2026-01-05 10:00:00', "
                       "'零售1', 30, 70)"),
        {member});
    for (const char* name : {"安溪铁观音", "祁门红茶"})
        db.exec(
            QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, "
                           "ProPrice, ProSalePrice, ProShuliang, ProJifen, FReturnFlag) "
                           "SELECT max(SaleID), ?, 1, 1, 1, ?, 50, 50, 1, 0, 0 FROM S_Sale"),
            {member, QString::fromUtf8(name)});
    // The return window is looked up right after trigger returns, so it has to open without
    // blocking.
    mainView->findChild<QAction*>(QStringLiteral("tbReturn"))->trigger();
    QWidget* ret = topLevel("TFrmSaleReturn");
    QVERIFY(ret);
    const auto closeOnFailure = qScopeGuard([ret] { ret->close(); });
    fitsTheScreen(ret);
    QVERIFY(ret->findChild<QPushButton*>(QStringLiteral("btnExcel"))->isEnabled());
    // Enter on the card number is expected to load the member's name and both sale lines.
    typeInto(ret, "edt_CardNo", QStringLiteral("8001"), true); // Enter finds the member
    auto* history = ret->findChild<QTableView*>(QStringLiteral("grd_History"));
    QCOMPARE(history->model()->rowCount(), 2);
    QCOMPARE(ret->findChild<QLabel*>(QStringLiteral("lbl_Name"))->text(), QStringLiteral("张三"));
    // Clicks row 1 in column 3, the product-name column as the later check of index(0, 3) shows,
    // selecting the second line for return.
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {},
                      history->visualRect(history->model()->index(1, 3)).center());
    snap(ret, "sale_return");

    // The confirmation answer and the dialog handler are both armed before btnReturn, whose click
    // blocks until the return is done.
    bool dialogSeen = false;
    answerNextBox(&boxes); // 确实需要退货吗?
    // The dialog offers back the sale's 30 cash and 70 card; putting 20 in the card box is
    // expected to raise the member's stored value from 5 to 25 and drop the sale's card total from
    // 70 to 50, as checked below.
    whenShown("TFrmReturnDialog", [&](QWidget* dialog) {
        const auto closeDialogOnFailure = qScopeGuard([dialog] { dialog->close(); });
        dialogSeen = true;
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edt_Cash"))->text(), QStringLiteral("30"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edt_Card"))->text(), QStringLiteral("70"));
        snap(dialog, "return_dialog");
        typeInto(dialog, "edt_Card", QStringLiteral("20"));
        answerNextBox(&boxes); // 退货成功!
        click(dialog, "btnOk");
    });
    click(ret, "btnReturn");
    QVERIFY(dialogSeen);
    // The first entry is the payment box of the retail bill, so mid(1) keeps just the two boxes of
    // the return.
    QCOMPARE(boxes.mid(1), QStringList({QStringLiteral("确实需要退货吗?"), QStringLiteral("退货成功!")}));
    QCOMPARE(history->model()->rowCount(), 1);
    QCOMPARE(history->model()->index(0, 3).data().toString(),
             QStringLiteral("安溪铁观音")); // the second went back
    QCOMPARE(ret->findChild<QLabel*>(QStringLiteral("lbl_ChuZhiJinE"))->text(), QStringLiteral("25"));
    QCOMPARE(Money::fromVariant(
                 db.scalar(QStringLiteral("SELECT FCardAll FROM S_Sale WHERE UserID = ?"), {member})),
             *Money::parse("50"));
    click(ret, "BtnClose");
}

void TestGuiBills::salesBillAndItsPayment() {
    TestDatabase t;
    // The secondary database lives in a temporary directory removed when the test ends; before the
    // application starts it receives one product, type 501 with bar code 6907, and a category with
    // code 7, through a separate connection named "vendor".
    QTemporaryDir dir;
    DbConfig config = t.config();
    config.secondaryFile = dir.filePath(QStringLiteral("other.db"));
    {
        // The connection object is scoped to this block so it is destroyed before removeDatabase,
        // which must not run while a QSqlDatabase still refers to the connection.
        QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vendor"));
        w.setDatabaseName(config.secondaryFile);
        QVERIFY(w.open());
        QSqlQuery q(w);
        for (const char* sql :
             {"CREATE TABLE PType (TypeID INTEGER, UserCode TEXT, FullName TEXT, BarCode TEXT, RetailPrice "
              "NUMERIC, "
              "Category INTEGER, Comment TEXT)",
              "CREATE TABLE PType_CateGory (Code INTEGER, Name TEXT)",
              "INSERT INTO PType_CateGory VALUES (7, '红茶类')",
              "INSERT INTO PType VALUES (501, 'U501', '祁门红茶', '6907', 128.6, -7, '罐装')"})
            QVERIFY2(q.exec(QString::fromUtf8(sql)), sql);
        w.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vendor"));
    Application app(config);
    login(app, t);
    // With '3' the sale action is expected to open the sales bill window instead of the retail
    // one.
    app.database().exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '3'"));
    app.state().SaoMaYes = QStringLiteral("3");
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());
    app.screens().main().run([&app] { app.screens().main().refreshCommands(); });
    bool billSeen = false;
    bool paymentSeen = false;
    QStringList boxes;
    QTimer::singleShot(200, this, [&] {
        QWidget* bill = topLevel("TFrmThirdModel");
        if (!bill)
            return;
        const auto closeOnFailure = qScopeGuard([bill] { bill->close(); });
        billSeen = true;
        fitsTheScreen(bill);
        QCOMPARE(bill->windowTitle(), QStringLiteral("销售"));
        click(bill, "RB_ClientRetail");
        typeInto(bill, "edt_ProdTiao", QStringLiteral("6907"), true);
        // The product row stores category -7, yet the scan is expected to show the name of
        // category code 7.
        QCOMPARE(bill->findChild<QLineEdit*>(QStringLiteral("edt_Brand"))->text(), QStringLiteral("红茶类"));
        click(bill, "btnJoinIn");
        QCOMPARE(bill->findChild<QTableView*>(QStringLiteral("grd_BillLines"))->model()->rowCount(), 1);
        snap(bill, "sales_bill");
        QTimer::singleShot(200, this, [&] {
            QWidget* pay = topLevel("TFrmThirdModelPayType");
            if (!pay)
                return;
            const auto closePayOnFailure = qScopeGuard([pay] { pay->close(); });
            paymentSeen = true;
            fitsTheScreen(pay);
            // The payment window of this bill is expected to be frameless.
            QVERIFY(pay->windowFlags() & Qt::FramelessWindowHint);
            // 130 in cash covers the 128.6 price.
            typeInto(pay, "edt_Cash", QStringLiteral("130"));
            snap(pay, "sales_bill_payment");
            answerNextBox(&boxes);
            click(pay, "BtnOk");
        });
        click(bill, "btnPayMoney");
        click(bill, "BtnClose");
    });
    mainView->findChild<QAction*>(QStringLiteral("tbSale"))->trigger();
    QVERIFY(billSeen);
    QVERIFY(paymentSeen);
    QCOMPARE(boxes, QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!")});
    // The saved line's FTiaoID is the secondary database's TypeID, 501.
    QCOMPARE(app.database().scalar(QStringLiteral("SELECT FTiaoID FROM S_SaleDetail")).toInt(), 501);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Without this, closing a bill window while it is the last visible top-level would quit the
    // application with tests still to run.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiBills tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_bills.moc"

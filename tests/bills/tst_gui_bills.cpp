#include "TestDatabase.h"
#include "app/Application.h"
#include "db/Money.h"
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
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

// The bill screens on real widgets, offscreen: a walk-in bill of two lines paid in cash. With
// VTR_SCREENSHOT_DIR set, a picture of each screen is saved there.
class TestGuiBills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walkInBillPaidInCash();

private:
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    static QWidget* topLevel(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        }
        return nullptr;
    }
    static void fitsTheScreen(QWidget* w) {
        QVERIFY2(w->width() <= 1024 && w->height() <= 740,
                 qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
        QVERIFY(w->minimumSizeHint().width() <= w->width() && w->minimumSizeHint().height() <= w->height());
    }
    // Answers the next message box with its first button (OK), noting its text.
    void answerNextBox(QStringList* texts) {
        QTimer::singleShot(100, this, [this, texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return answerNextBox(texts);
            *texts << box->text();
            box->button(box->standardButtons() & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Yes)
                ->click();
        });
    }
    static void typeInto(QWidget* w, const char* name, const QString& text, bool enter = false) {
        auto* edit = w->findChild<QLineEdit*>(QLatin1String(name));
        QVERIFY2(edit, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }
    static void click(QWidget* w, const char* name) {
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(b && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void login(Application& app, const TestDatabase& t) {
        app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
        app.screens().login().edtUserName.text = t.config().defaultOperatorName;
        app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
        app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    }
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

void TestGuiBills::walkInBillPaidInCash() {
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    Database& db = app.database();
    db.exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '2', JifenSeting = 10"));
    app.state().SaoMaYes = QStringLiteral("2");
    fillInventory(db);
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());
    auto* sale = mainView->findChild<QAction*>(QStringLiteral("tbSale"));
    app.screens().main().run([&app] { app.screens().main().refreshCommands(); });
    QTRY_VERIFY(sale->isEnabled());

    bool billSeen = false;
    bool paymentSeen = false;
    int linesBefore = -1;
    int linesAfter = -1;
    QStringList boxes;
    QTimer::singleShot(200, this, [&] {
        QWidget* bill = topLevel("TFrmRetailInputBill");
        if (!bill)
            return;
        const auto closeOnFailure = qScopeGuard([bill] { bill->close(); });
        billSeen = true;
        fitsTheScreen(bill);
        QCOMPARE(bill->windowTitle(), QStringLiteral("零售录单"));
        click(bill, "RB_ClientRetail");
        QVERIFY(bill->findChild<QLabel*>(QStringLiteral("lbl_RetailNo"))
                    ->text()
                    .startsWith(QStringLiteral("XX")));
        QVERIFY(!bill->findChild<QLineEdit*>(QStringLiteral("edt_CardNo"))->isEnabled());
        typeInto(bill, "edt_ProdTiao", QStringLiteral("6901"), true); // Enter scans
        QCOMPARE(bill->findChild<QLineEdit*>(QStringLiteral("edt_ProdName"))->text(),
                 QStringLiteral("西湖龙井"));
        typeInto(bill, "edt_Num", QStringLiteral("2"));
        click(bill, "btnJoinIn");
        typeInto(bill, "edt_ProdTiao", QStringLiteral("6902"), true);
        click(bill, "btnJoinIn");
        auto* grid = bill->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        linesBefore = grid->model()->rowCount();
        QCOMPARE(bill->findChild<QLabel*>(QStringLiteral("lbl_TotalPrice"))->text(), QStringLiteral("345.2"));
        snap(bill, "retail_bill");

        QTimer::singleShot(200, this, [&] {
            QWidget* pay = topLevel("TFrmPayType");
            if (!pay)
                return;
            const auto closePayOnFailure = qScopeGuard([pay] { pay->close(); });
            paymentSeen = true;
            fitsTheScreen(pay);
            QCOMPARE(pay->findChild<QLineEdit*>(QStringLiteral("edt_PayMoney"))->text(),
                     QStringLiteral("345.2"));
            QVERIFY(!pay->findChild<QLineEdit*>(QStringLiteral("edt_Card"))->isEnabled());
            typeInto(pay, "edt_Cash", QStringLiteral("400"));
            QCOMPARE(pay->findChild<QLineEdit*>(QStringLiteral("edt_PayZero"))->text(),
                     QStringLiteral("54.8"));
            snap(pay, "retail_payment");
            answerNextBox(&boxes);
            click(pay, "BtnOk");
        });
        click(bill, "btnPayMoney");
        linesAfter = grid->model()->rowCount();
        click(bill, "BtnClose");
    });
    sale->trigger();
    QVERIFY(billSeen);
    QVERIFY(paymentSeen);
    QCOMPARE(linesBefore, 2);
    QCOMPARE(linesAfter, 0);
    QCOMPARE(boxes, QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!")});
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail")).toInt(), 2);
    QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT FCashAll FROM S_Sale"))),
             *Money::parse("345.2"));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiBills tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_bills.moc"

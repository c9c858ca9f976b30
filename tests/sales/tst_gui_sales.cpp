/*
 * Drives the product catalogue and the goods search as real, offscreen Qt widgets, after logging
 * in and seeding six products. Each test queues a timer callback before the call that opens the
 * screen, so its checks run while that screen is showing. The callback finds the window among the
 * visible top-level widgets and sets a flag. A scope guard closes the window on every exit from
 * the callback. Values needed afterwards are copied to locals and checked once the opening call
 * has returned; the flag proves the screen was really reached.
 */
#include "TestDatabase.h"
#include "app/Application.h"
#include "sales/TFPro2.h"
#include "sales/TFrmGoodsQuery.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The catalogue and the goods search on real widgets, offscreen. With VTR_SCREENSHOT_DIR set,
// a picture of each is saved there.
class TestGuiSales : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueWidgets();
    void goodsQueryWidgets();

private:
    // Saves a grab of the widget as <name>.png in the directory given by VTR_SCREENSHOT_DIR. When
    // the variable is unset or empty nothing is written, so screenshots never change a test's
    // outcome.
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    // Returns the first visible top-level widget with this object name, or null if no such window
    // is up yet. A hidden window with the same name is skipped.
    static QWidget* topLevel(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        }
        return nullptr;
    }
    // Turns on SaoMaYes and inserts six products, numbered n = 1..6, all in sort, brand and unit
    // 1. For n = 3 the code is 690123453, the retail price "30.5", the wholesale price "24", and
    // the special flag "1", because odd n gives "1" and even n gives "0". The catalogue test
    // counts exactly these six rows.
    static void fillProducts(Database& db) {
        db.exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '1'"));
        const char* names[] = {"西湖龙井", "洞庭碧螺春", "安溪铁观音", "云南普洱熟茶", "祁门红茶", "可乐"};
        int n = 0;
        for (const char* name : names) {
            ++n;
            db.exec(
                QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2PinYing, Pro2ShouJia, Pro2PifaJia, "
                               "Pro2SortID, Pro2BrandID, Pro2DanweiID, Pro2TejiaYes, Pro2Show) "
                               "VALUES (?, ?, 'PY', ?, ?, 1, 1, 1, ?, '1')"),
                {QStringLiteral("69012345%1").arg(n), QString::fromUtf8(name),
                 QStringLiteral("%1.5").arg(n * 10), QStringLiteral("%1").arg(n * 8),
                 n % 2 ? QStringLiteral("1") : QStringLiteral("0")});
        }
    }
    // Logs in through the login screen's model rather than its widgets, using the operator name
    // and password from the test configuration, then fires a click on btnLogin.
    static void login(Application& app, const TestDatabase& t) {
        app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
        app.screens().login().edtUserName.text = t.config().defaultOperatorName;
        app.screens().login().edtUserPWD.text = t.config().defaultOperatorPassword;
        app.screens().login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    }
    // Fails unless the window is at most 1024 by 740 and its minimum size hint fits inside its
    // current size. The failure text gives the actual size, for example "1100x700".
    static void fitsTheScreen(QWidget* w) {
        QVERIFY2(w->width() <= 1024 && w->height() <= 740,
                 qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
        QVERIFY(w->minimumSizeHint().width() <= w->width() && w->minimumSizeHint().height() <= w->height());
    }
};

void TestGuiSales::catalogueWidgets() {
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    fillProducts(app.database());
    auto* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());

    // seen stays false unless the callback found the catalogue window, so a screen that never
    // opened fails the check after trigger().
    bool seen = false;
    QString typed;
    // Queued before trigger() so that it runs while the screen opened by trigger() is showing. The
    // checks after trigger() depend on it having run.
    QTimer::singleShot(200, this, [&] {
        QWidget* w = topLevel("TFPro2");
        if (!w)
            return;
        // Closes the window on every way out of the callback, including the early return made by a
        // failing QVERIFY or QCOMPARE, so a failure cannot leave the catalogue open.
        const auto closeOnFailure = qScopeGuard([w] { w->close(); });
        seen = true;
        fitsTheScreen(w);
        // Before adding: export is enabled, the post button is hidden, and the grid holds the six
        // seeded products.
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("btnExcel"))->isEnabled());
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("BtnPostAppend"))->isVisible());
        QCOMPARE(w->findChild<QTableView*>(QStringLiteral("grdProducts"))->model()->rowCount(), 6);
        snap(w, "catalogue");
        // BtnAppend switches to adding mode, which makes the retail price editable and shows
        // BtnPostAppend.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnAppend")), Qt::LeftButton);
        auto* retail = w->findChild<QLineEdit*>(QStringLiteral("edtRetailPrice"));
        QVERIFY(retail->isEnabled());
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("BtnPostAppend"))->isVisible());
        retail->setFocus();
        QTest::keyClicks(retail, QStringLiteral("1a.-2.5"));
        // Copied out so the filtered text can be compared after the callback has finished.
        typed = retail->text();
        snap(w, "catalogue_adding");
        // a scanner's Enter in the code field does not leave the adding mode
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("edtCode"));
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("6900001"));
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(code->isEnabled());
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("edtName")), QStringLiteral("new"));
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("edtPinYin")), QStringLiteral("N"));
        // saving reloads the grid; the screen stays ready for the next product
        QTimer::singleShot(100, this, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnPostAppend")), Qt::LeftButton);
        // Six seeded rows plus the one just saved.
        QCOMPARE(w->findChild<QTableView*>(QStringLiteral("grdProducts"))->model()->rowCount(), 7);
        QVERIFY(code->isEnabled() && code->text().isEmpty());
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("BtnPostAppend"))->isVisible());
        // Closes the catalogue through its own button rather than through the guard.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
    });
    // Opens the catalogue the way a user would, through the main window's tbProducts action.
    mainView->findChild<QAction*>(QStringLiteral("tbProducts"))->trigger();
    QVERIFY(seen);
    QCOMPARE(typed, QStringLiteral("1.25")); // the letter, the minus and the second full stop were dropped
}

void TestGuiSales::goodsQueryWidgets() {
    TestDatabase t;
    Application app(t.config());
    login(app, t);
    fillProducts(app.database());
    // Looks up the goods search model by its registered name. The static cast relies on that name
    // belonging to a TFrmGoodsQuery.
    auto& search = static_cast<TFrmGoodsQuery&>(*app.screens().find(QStringLiteral("TFrmGoodsQuery")));
    bool seen = false;
    int rows = -1;
    QTimer::singleShot(200, this, [&] {
        QWidget* w = topLevel("TFrmGoodsQuery");
        if (!w)
            return;
        const auto closeOnFailure = qScopeGuard([w] { w->close(); });
        seen = true;
        fitsTheScreen(w);
        // The category filter starts on the entry shown here, before anything is typed.
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cb_ProSort"))->currentText(),
                 QStringLiteral("全部分类"));
        snap(w, "goodsquery");
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("edt_ProCard"));
        name->setFocus();
        // Sends a single character with no key code, as an input method delivers text. Of the six
        // seeded names only 洞庭碧螺春 contains it, so the filtered grid should hold one row.
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("洞"), Qt::NoModifier);
        rows = w->findChild<QTableView*>(QStringLiteral("grd_Goods"))->model()->rowCount();
        snap(w, "goodsquery_filtered");
        // Escape closes the search, which lets the modal showScreen below return. The field check
        // after it relies on this close.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Shown modally, so the queued callback runs inside this call.
    app.ui().showScreen(search, ShowMode::Modal);
    QVERIFY(seen);
    QCOMPARE(rows, 1);
    QVERIFY(search.edt_ProCard.text.isEmpty()); // emptied on closing
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Keeps the event loop alive when the screens under test close, so later test functions can
    // still open windows.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiSales tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_sales.moc"

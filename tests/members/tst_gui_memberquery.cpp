/*
 * Seeds three members and one bill straight into the database, logs in through the login model,
 * then works the member query screen and the member picker with real key and mouse events on their
 * widgets. The query half searches by part of a name with Enter and switches member by clicking a
 * result row. The picker half narrows its grid as the filter text changes, one character at a
 * time. Both screens are checked against a 1024x768 screen and closed at the end.
 */
#include "TestDatabase.h"
#include "app/Application.h"
#include "members/TFrmQueryUserInfo.h"
#include "members/TViewForm.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// The member query and the member picker on the real widgets: typing, Enter, a click on a grid row.
// With VTR_SCREENSHOT_DIR set, it saves a picture of each screen there.
class TestGuiMemberQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queryAndPicker();

private:
    // Writes <name>.png to the VTR_SCREENSHOT_DIR directory only when that variable is set.
    static void snap(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    // typed key by key; QTest::keyClicks takes Latin-1 only
    static void type(QWidget* w, const QString& text) {
        // Each character goes out as a single key click with Key_unknown and the character as the
        // event text, which a line edit inserts as typed; this is how Chinese characters reach the
        // widget.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static QString labelText(QWidget* w, const char* name) {
        return w->findChild<QLabel*>(QLatin1String(name))->text();
    }
};

void TestGuiMemberQuery::queryAndPicker() {
    TestDatabase t;
    Application app(t.config());
    TLoginForm& login = app.screens().login();
    app.ui().showScreen(login, ShowMode::Modeless);
    login.edtUserName.text = t.config().defaultOperatorName;
    login.edtUserPWD.text = t.config().defaultOperatorPassword;
    login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QWidget* mainView = app.ui().viewFor(app.screens().main());
    QTRY_VERIFY(mainView->isVisible());

    Database& db = app.database();
    // Card numbers are "90" plus the current row count, so each insert gets the next one; with an
    // empty table the cards are 900, 901 and 902.
    for (const char* name : {"张三", "张三丰", "李四"})
        db.exec(
            QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Address, User_Other) "
                           "VALUES (?, ?, ?, ?)"),
            {QStringLiteral("90%1").arg(db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt()),
             QString::fromUtf8(name), QStringLiteral("杭州市西湖区龙井路一百二十八号"),
             QStringLiteral("喜欢安静的位置")});
    // The single bill goes to the lowest User_ID, which the row-click check below expects to be
    // 张三.
    const int first = db.scalar(QStringLiteral("SELECT min(User_ID) FROM User_Info")).toInt();
    db.exec(
        QStringLiteral("INSERT INTO S_Sale (UserID, PriceAll, JiFenAll, SaleDate) VALUES (?, 36.5, 36, ?)"),
        {first, QStringLiteral("2026-03-05 14:07:09")});

    auto* queryAction = mainView->findChild<QAction*>(QStringLiteral("tbQuery"));
    QVERIFY(queryAction->isEnabled());
    queryAction->trigger();
    ScreenModel& query = *app.screens().find(QStringLiteral("TViewForm"));
    QWidget* view = app.ui().viewFor(query);
    QVERIFY(view && view->isVisible());
    QVERIFY(view->width() <= 1024 && view->height() <= 768);
    // The shown window may be up to 768 high, but its minimum size hint must fit within 1024x740.
    QVERIFY(view->minimumSizeHint().width() <= 1024 && view->minimumSizeHint().height() <= 740);

    auto* name = view->findChild<QLineEdit*>(QStringLiteral("edtName"));
    name->setFocus();
    type(name, QStringLiteral("张"));
    // Enter in the name field runs the search: both names containing 张 are listed, 张三丰 is
    // displayed, and the field is emptied for the next search.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(labelText(view, "lbl_Name"), QStringLiteral("张三丰"));
    QVERIFY(name->text().isEmpty());

    auto* results = view->findChild<QTableView*>(QStringLiteral("grdResults"));
    QCOMPARE(results->model()->rowCount(), 2);
    // Clicks the middle of row 1, column 1 in viewport coordinates, which selects the second
    // result, 张三, and loads that member's bills.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualRect(results->model()->index(1, 1)).center());
    QCOMPARE(labelText(view, "lbl_Name"), QStringLiteral("张三"));
    QCOMPARE(view->findChild<QTableView*>(QStringLiteral("grdBills"))->model()->rowCount(), 1);
    snap(view, "query");

    ScreenModel& picker = *app.screens().find(QStringLiteral("TFrmQueryUserInfo"));
    app.ui().showScreen(picker, ShowMode::Modeless);
    QWidget* pickerView = app.ui().viewFor(picker);
    QVERIFY(pickerView->isVisible());
    QVERIFY(pickerView->width() <= 1024 && pickerView->height() <= 768);
    auto* grid = pickerView->findChild<QTableView*>(QStringLiteral("grdMembers"));
    QCOMPARE(grid->model()->rowCount(), 3);
    auto* filter = pickerView->findChild<QLineEdit*>(QStringLiteral("edtUserName"));
    // Each character typed refilters the grid: 三 keeps 张三 and 张三丰, 三丰 keeps one, and Backspace
    // back to 三 restores two.
    type(filter, QStringLiteral("三"));
    QCOMPARE(grid->model()->rowCount(), 2);
    type(filter, QStringLiteral("丰"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QCOMPARE(grid->model()->rowCount(), 2);
    snap(pickerView, "picker");
    app.ui().closeScreen(picker);
    app.ui().closeScreen(query);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Closing screens must not end the application while the test is still running.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiMemberQuery tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_memberquery.moc"

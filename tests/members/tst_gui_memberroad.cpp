/*
 * Walks one member through three screens using only typed keys and mouse clicks on real widgets,
 * starting with the login form itself. The create-card screen saves a new card, the recharge
 * screen looks that card up by Enter and adds 150.5, and the query screen finds the member by card
 * and by part of the name, showing the saved birthday, mobile and new balance. One polling timer
 * answers every message box and collects its text, and the list is cleared before each stage so
 * each comparison sees only that stage's messages. The final check reads the balance back from the
 * database.
 */
#include "TestDatabase.h"
#include "WidgetSteps.h"
#include "app/Application.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// A member's first visit on the real widgets, offscreen, by typing and clicking only: the card is
// made in "建卡", money put on it in "充值单", and the member found again in "查询" by card and by
// name, showing the new balance and the recharge.
using WidgetSteps::child;
using WidgetSteps::typeText;
using WidgetSteps::visible;

class TestGuiMemberRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createRechargeAndFind();

private:
    // answers each message box with OK, keeping its text
    void acceptMessages(QStringList* texts) {
        auto* timer = new QTimer(this);
        // Polls every 50 ms for the rest of the run and accepts any modal QMessageBox, so a
        // success or error box never blocks a click; other modal windows are left alone.
        connect(timer, &QTimer::timeout, this, [texts] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *texts << box->text();
                box->accept();
            }
        });
        timer->start(50);
    }
    // Triggers the main window's action with the given object name and returns what visible()
    // gives for the screen's class name, which every caller checks for null.
    static QWidget* open(Application& app, const char* command, const char* screen) {
        app.ui().viewFor(app.screens().main())->findChild<QAction*>(QLatin1String(command))->trigger();
        return visible(screen);
    }
};

void TestGuiMemberRoad::createRechargeAndFind() {
    TestDatabase t;
    Application app(t.config());
    app.ui().showScreen(app.screens().login(), ShowMode::Modeless);
    QWidget* login = app.ui().viewFor(app.screens().login());
    // Login goes through the widgets here, so the login form's own key handling is covered as
    // well.
    QTest::keyClicks(child<QLineEdit>(login, "edtUserName"), t.config().defaultOperatorName);
    QTest::keyClicks(child<QLineEdit>(login, "edtUserPWD"), t.config().defaultOperatorPassword);
    QTest::mouseClick(child<QPushButton>(login, "btnLogin"), Qt::LeftButton);
    QTRY_VERIFY(app.ui().viewFor(app.screens().main())->isVisible());
    QStringList messages;
    acceptMessages(&messages);
    const QString card = QStringLiteral("VIP-0815");

    // 建卡
    QWidget* create = open(app, "mnuCreateCard", "TCreateCard");
    QVERIFY(create);
    QTest::keyClicks(child<QLineEdit>(create, "UserCard"), card);
    typeText(child<QLineEdit>(create, "UserName"), QStringLiteral("林小雨"));
    QTest::keyClick(child<QComboBox>(create, "UserSex"), Qt::Key_Down);
    // One Down from the initial entry selects 男, checked here because the saved record depends on
    // it.
    QCOMPARE(child<QComboBox>(create, "UserSex")->currentText(), QStringLiteral("男"));
    // born on 1959-3-2: the year list opens on 1959
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(child<QComboBox>(create, "UserMonth"), Qt::Key_Down);
    // Three Down presses on the month list above and two here on the day list give the 1959-3-2
    // that lbl_Birthday shows at the end.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(child<QComboBox>(create, "UserDay"), Qt::Key_Down);
    QTest::keyClicks(child<QLineEdit>(create, "UserMobi"), QStringLiteral("13900001111"));
    QTest::mouseClick(child<QPushButton>(create, "BtnOk"), Qt::LeftButton);
    // Only the success box may have appeared; any validation message would also be collected and
    // fail this comparison.
    QCOMPARE(messages, QStringList{QStringLiteral("建卡成功！")});
    QVERIFY(child<QLineEdit>(create, "UserCard")->text().isEmpty());
    QTest::mouseClick(child<QPushButton>(create, "BtnCancel"), Qt::LeftButton);
    QTRY_VERIFY(!create->isVisible());

    // 充值: the card, Enter, the amount, 确认
    messages.clear();
    QWidget* recharge = open(app, "mnuRecharge", "TAddMoney_Frm");
    QVERIFY(recharge);
    auto* cardNo = child<QLineEdit>(recharge, "edt_CardNo");
    // The recharge screen puts focus on the card field itself; QTRY_VERIFY retries until it has.
    QTRY_VERIFY(cardNo->hasFocus());
    QTest::keyClicks(cardNo, card);
    // Enter looks the card up and fills the read-only name and stored-value fields, a new card
    // showing 0, before focus moves to the amount.
    QTest::keyClick(cardNo, Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(recharge, "lbl_Name")->text(), QStringLiteral("林小雨"));
    QCOMPARE(child<QLineEdit>(recharge, "lbl_ChuZhiJinE")->text(), QStringLiteral("0"));
    auto* amount = child<QLineEdit>(recharge, "edt_AddMoney");
    QTRY_VERIFY(amount->hasFocus());
    QTest::keyClicks(amount, QStringLiteral("150.5"));
    QTest::mouseClick(child<QPushButton>(recharge, "BtnOk"), Qt::LeftButton);
    // The recharge message ends in a half-width "!", unlike the create-card text.
    QCOMPARE(messages, QStringList{QStringLiteral("充值成功!")});
    // A successful recharge clears the member fields, while the bill grid keeps the new bill with
    // the card in column 1 and the amount in column 3.
    QVERIFY(child<QLineEdit>(recharge, "lbl_Name")->text().isEmpty());
    auto* bills = child<QTableView>(recharge, "grdBills");
    QCOMPARE(bills->model()->rowCount(), 1);
    QCOMPARE(bills->model()->index(0, 1).data().toString(), card);
    QCOMPARE(bills->model()->index(0, 3).data().toString(), QStringLiteral("150.5"));
    QTest::mouseClick(child<QPushButton>(recharge, "BtnCancel"), Qt::LeftButton);
    QTRY_VERIFY(!recharge->isVisible());

    // 查询: by card, then by part of the name
    messages.clear();
    QWidget* query = open(app, "mnuQuery", "TViewForm");
    QVERIFY(query);
    QTest::keyClicks(child<QLineEdit>(query, "edtCardNo"), card);
    QTest::mouseClick(child<QPushButton>(query, "btnFindByCard"), Qt::LeftButton);
    // Any collected message means the card search complained; joining them with | puts all of them
    // in the failure text.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));
    QCOMPARE(child<QLabel>(query, "lbl_CardNo")->text(), card);
    QCOMPARE(child<QLabel>(query, "lbl_Name")->text(), QStringLiteral("林小雨"));
    QCOMPARE(child<QLabel>(query, "lbl_Mobi")->text(), QStringLiteral("13900001111"));
    // The 150.5 added at the recharge screen is the whole balance, since the new card showed 0
    // before it.
    QCOMPARE(child<QLabel>(query, "lbl_ChuZhiJinE")->text(), QStringLiteral("150.5"));
    QCOMPARE(child<QLabel>(query, "lbl_Birthday")->text(), QStringLiteral("1959-3-2"));

    typeText(child<QLineEdit>(query, "edtName"), QStringLiteral("小雨"));
    QTest::mouseClick(child<QPushButton>(query, "btnFindByName"), Qt::LeftButton);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));
    auto* found = child<QTableView>(query, "grdResults");
    QCOMPARE(found->model()->rowCount(), 1);
    // The card column is found by its 卡号 header rather than a fixed index; if several headers
    // matched, the last one wins.
    int cardColumn = -1;
    for (int c = 0; c < found->model()->columnCount(); ++c) {
        if (found->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("卡号"))
            cardColumn = c;
    }
    QVERIFY(cardColumn >= 0);
    QCOMPARE(found->model()->index(0, cardColumn).data().toString(), card);
    QCOMPARE(child<QLabel>(query, "lbl_CardNo")->text(), card);
    QTest::mouseClick(child<QPushButton>(query, "btnClose"), Qt::LeftButton);
    QTRY_VERIFY(!query->isVisible());

    // The stored balance is read back through its text form and compared as a number, so 150.5 and
    // 150.50 are equal.
    QCOMPARE(app.database()
                 .scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_Card = ?"), {card})
                 .toString()
                 .toDouble(),
             150.5);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiMemberRoad tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_memberroad.moc"

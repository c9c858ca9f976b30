/*
 * Checks that the settings screen enforces the administrator right on its own, whatever opened it.
 * Each test builds a RightsFixture, first with MyAdminGroup set to exactly "99" and then with any
 * other value, and tries to show the screen, press its save buttons, edit its grids or post edits
 * made earlier. Every refused attempt must add exactly one refusal message and leave the stored
 * rows unchanged. stored() takes a snapshot of every table the screen can write, so comparing two
 * snapshots shows whether anything was written.
 */
#include "ScriptedUi.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "screen/EditableListModel.h"
#include "screen/LoginState.h"
#include "shell/TLoginForm.h"
#include "shell/TOptionForm.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
// The settings screen reached without the main window's check: the model itself must refuse.
struct RightsFixture {
    // Members are built in declaration order: screens needs t, state and ui to exist, and form is
    // looked up in screens, so it must come after it.
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    AppScreens screens{t.unopened(), state, ui};
    TOptionForm& form = *static_cast<TOptionForm*>(screens.find(QStringLiteral("TOptionForm")));

    RightsFixture() {
        ui.showScreen(screens.login(), ShowMode::Modeless); // opens the database, loads the settings
        // Drops what the login screen recorded, so later message comparisons count only what the
        // test itself triggers.
        ui.clearRecords();
    }
    Database& db() { return t.db(); }
    void click(const QString& name) { form.fire(name, ScreenModel::Event::Click); }
    // everything stored that the settings screen can change
    QStringList stored() {
        QStringList out;
        for (const char* table :
             {"DataSeting", "admin", "SL_DaoGou", "SL_Store", "SL_Brand", "SL_ProSort", "SL_Zhekou"}) {
            // ORDER BY 1 sorts on the first column, so two snapshots of unchanged tables compare
            // equal whatever order the database returns rows in.
            QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << q.value(c).toString();
                // Each row becomes one string with its table name in front, so a row (1, "a") in
                // admin gives "admin:1|a".
                out << QLatin1String(table) + QLatin1Char(':') + row.join(QLatin1Char('|'));
            }
        }
        return out;
    }
};

// The exact text every refused action must show, once per attempt.
const QString refusal = QStringLiteral("你不是管理员，无此权限！");
} // namespace

class TestSettingsRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showIsRefused_data();
    void showIsRefused();
    void saveButtonsAreRefused_data();
    void saveButtonsAreRefused();
    void gridEditsAreRefused_data();
    void gridEditsAreRefused();
    void editsMadeBeforeTheRightWasLostAreNotWritten();
};

// Each group differs from "99" in a different way: a salesperson's group, empty, a trailing space
// and a longer number, so only an exact match may count as administrator.
void TestSettingsRights::showIsRefused_data() {
    QTest::addColumn<QString>("group");
    QTest::newRow("salesperson") << "1";
    QTest::newRow("nobody logged in") << "";
    QTest::newRow("99 with a space") << "99 ";
    QTest::newRow("990") << "990";
}

void TestSettingsRights::showIsRefused() {
    QFETCH(QString, group);
    RightsFixture f;
    // Opening once as administrator loads every list, so the refused opening below has loaded
    // lists that it must drop.
    f.state.MyAdminGroup = QStringLiteral("99");
    f.ui.showScreen(f.form, ShowMode::Modeless);
    QVERIFY(f.form.listModel(TOptionForm::TabAdmin));
    f.ui.closeScreen(f.form);
    f.ui.clearRecords();

    // The group changes while the screen is closed, so the check must run again each time the
    // screen is shown.
    f.state.MyAdminGroup = group;
    f.ui.showScreen(f.form, ShowMode::Modeless);
    QCOMPARE(f.ui.messages(), QStringList{refusal});
    // the lists loaded for the administrator are dropped, and the screen closes once it is up
    for (int tab : {TOptionForm::TabAdmin, TOptionForm::TabDaoGou, TOptionForm::TabStore,
                    TOptionForm::TabBrand, TOptionForm::TabProSort, TOptionForm::TabZhekou})
        QVERIFY(!f.form.listModel(TOptionForm::Tab(tab)));
    QVERIFY(!f.form.gridAdmin.model);
    // QTRY_VERIFY polls, because the screen closes only after it has come up, not inside
    // showScreen.
    QTRY_VERIFY(!f.ui.isScreenVisible(f.form));
    QVERIFY(f.ui.closed.contains(QStringLiteral("TOptionForm")));
}

void TestSettingsRights::saveButtonsAreRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("basic settings") << "btnSaveBasic";
    QTest::newRow("receipt settings") << "btnSavePrint";
}

void TestSettingsRights::saveButtonsAreRefused() {
    QFETCH(QString, button);
    RightsFixture f;
    f.state.MyAdminGroup = QStringLiteral("99");
    f.ui.showScreen(f.form, ShowMode::Modeless);
    // Loses the right after the screen has loaded, so the save handlers themselves must check it.
    f.state.MyAdminGroup = QStringLiteral("1"); // the screen stays open for someone else
    f.ui.clearRecords();
    const QStringList before = f.stored();
    const LoginState settingsBefore = f.state;

    // Changes every control that either save button might read, so any write would show up in
    // stored() or in the LoginState values compared below.
    f.form.edtCashSeting.text = QStringLiteral("1");
    f.form.edtJifenSeting.text = QStringLiteral("1");
    f.form.chkScan.checked = true;
    f.form.rbOtherFunc.checked = true;
    f.form.biaoti.text = QStringLiteral("改过的标题");
    f.form.chkAutoPrint.checked = true;
    f.form.edt_PrintCount.text = QStringLiteral("9");
    f.click(button);

    QCOMPARE(f.ui.messages(), QStringList{refusal});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.stored(), before);
    QCOMPARE(f.state.CashSeting, settingsBefore.CashSeting);
    QCOMPARE(f.state.SaoMaYes, settingsBefore.SaoMaYes);
    QCOMPARE(f.state.Biaoti, settingsBefore.Biaoti);
    QCOMPARE(f.state.PrintYesOrNo, settingsBefore.PrintYesOrNo);

    // the same click by an administrator writes
    f.state.MyAdminGroup = QStringLiteral("99");
    f.ui.clearRecords();
    f.click(button);
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY(f.ui.lastMessage().startsWith(QStringLiteral("设置成功")));
    QVERIFY(f.stored() != before);
}

void TestSettingsRights::gridEditsAreRefused_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");
    QTest::newRow("operators") << int(TOptionForm::TabAdmin) << 1;
    QTest::newRow("guides") << int(TOptionForm::TabDaoGou) << 1;
    QTest::newRow("stores") << int(TOptionForm::TabStore) << 1;
    QTest::newRow("brands") << int(TOptionForm::TabBrand) << 1;
    QTest::newRow("categories") << int(TOptionForm::TabProSort) << 1;
    QTest::newRow("discounts") << int(TOptionForm::TabZhekou) << 1;
}

void TestSettingsRights::gridEditsAreRefused() {
    QFETCH(int, tab);
    QFETCH(int, column);
    RightsFixture f; // every list holds its starting rows
    f.state.MyAdminGroup = QStringLiteral("99");
    f.ui.showScreen(f.form, ShowMode::Modeless);
    EditableListModel* m = f.form.listModel(TOptionForm::Tab(tab));
    // A first row is needed for the edit, insert and remove calls below.
    QVERIFY(m && m->rowCount() > 0);
    const QModelIndex cell = m->index(0, column);
    QVERIFY(m->flags(cell) & Qt::ItemIsEditable); // an administrator may edit

    f.state.MyAdminGroup = QStringLiteral("1");
    f.ui.clearRecords();
    const QStringList before = f.stored();
    const int rows = m->rowCount();
    // The flags are read again after the group changed, so the model checks the right on each call
    // rather than once when it loads.
    QVERIFY(!(m->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!m->setData(cell, QStringLiteral("0.5")));
    QVERIFY(!m->insertRows(rows, 1));
    QVERIFY(!m->removeRows(0, 1));
    QVERIFY(!m->isDirty());

    GridNavigator& nav = f.form.navigator(TOptionForm::Tab(tab));
    // Insert and Edit are each refused on their own, which gives the two messages compared next.
    for (GridNavigator::Button b : {GridNavigator::Insert, GridNavigator::Edit})
        f.click(nav.button(b).name());
    QCOMPARE(f.ui.messages(), (QStringList{refusal, refusal}));
    QCOMPARE(m->rowCount(), rows);
    QCOMPARE(m->post(), QString()); // nothing pending, nothing to refuse
    QCOMPARE(f.stored(), before);
}

// The edits are made while the user is still administrator; posting them after the right is lost
// must refuse, throw away the pending changes and write none of them.
void TestSettingsRights::editsMadeBeforeTheRightWasLostAreNotWritten() {
    RightsFixture f; // the starting store is "总店"
    f.state.MyAdminGroup = QStringLiteral("99");
    f.ui.showScreen(f.form, ShowMode::Modeless);
    EditableListModel* stores = f.form.listModel(TOptionForm::TabStore);
    const int name = stores->columnOf(QStringLiteral("StoreName"));
    QVERIFY(stores->setData(stores->index(0, name), QStringLiteral("改名")));
    QVERIFY(stores->insertRows(stores->rowCount(), 1));
    QVERIFY(stores->setData(stores->index(stores->rowCount() - 1, name), QStringLiteral("分店")));
    QVERIFY(stores->isDirty());
    GridNavigator& nav = f.form.navigator(TOptionForm::TabStore);
    // Taken after the edits are pending but before any post, so it still holds the starting store.
    const QStringList before = f.stored();

    f.state.MyAdminGroup = QStringLiteral("1");
    f.ui.clearRecords();
    f.click(nav.button(GridNavigator::Post).name());
    QCOMPARE(f.ui.messages(), QStringList{refusal});
    QVERIFY(!stores->isDirty());
    QCOMPARE(f.stored(), before);
    // the model refuses as well when asked directly, and closing the screen writes nothing either
    QVERIFY(!stores->setData(stores->index(0, name), QStringLiteral("再改")));
    f.ui.closeScreen(f.form);
    QCOMPARE(f.stored(), before);
    // The store keeps its starting name and no second row was added: neither the rename nor the
    // insert reached the table.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT StoreName FROM SL_Store")).toString(),
             QStringLiteral("总店"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM SL_Store")).toInt(), 1);
}

VTR_TEST_MAIN(TestSettingsRights)
#include "tst_settingsrights.moc"

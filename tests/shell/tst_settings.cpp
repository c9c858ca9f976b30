/*
 * Tests for the settings screen: each test builds a fixture that shows the login screen, which
 * opens the database and loads the settings, and then shows the option form. Tests set form fields
 * directly and fire click, change or row-change events by field name. They then check the
 * DataSeting row, the shared LoginState, the messages and errors that ScriptedUi recorded, and the
 * grid models behind the form's tabs. Rows from the _data slots drive the table-driven cases.
 */
#include "ScriptedUi.h"
#include "TestMain.h"
#include "app/AppScreens.h"
#include "base/Money.h"
#include "base/PasswordHash.h"
#include "screen/EditableListModel.h"
#include "screen/LoginState.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/TOptionForm.h"
#include "shop/TillSettings.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Members are built in declaration order, so t, ui and state must come before screens, which takes
// them all. form is bound once to the screen registered under that name, and the static_cast
// relies on that screen being a TOptionForm.
struct SettingsFixture {
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    AppScreens screens{t.unopened(), state, ui};
    TOptionForm& form = *static_cast<TOptionForm*>(screens.find(QStringLiteral("TOptionForm")));

    SettingsFixture() {
        // Login has to come first because the database is still unopened until then, and the
        // option form reads the stored settings when it is shown.
        ui.showScreen(screens.login(), ShowMode::Modeless); // opens the database, loads the settings
        state.MyAdminGroup = QStringLiteral("99");
        ui.showScreen(form, ShowMode::Modeless);
        // Drops the messages recorded during setup, so tests that compare messages() with a
        // one-entry list see only their own action.
        ui.clearRecords();
    }
    Database& db() { return t.db(); }
    // The column name is pasted into the SQL text, so only literal column names are passed. The
    // tests treat DataSeting as holding a single row.
    QVariant setting(const char* column) {
        return db().scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                           QStringLiteral(" FROM DataSeting"));
    }
    void click(Field& f) { form.fire(f.name(), ScreenModel::Event::Click); }
    // This overload reaches events that have no Field of their own, such as gridAdmin_Post and
    // gridStore_Insert.
    void click(const QString& name) { form.fire(name, ScreenModel::Event::Click); }
};
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheLoginStateAndTheStoredRow();
    void basicSaveTouchesOnlyItsColumns();
    void receiptSaveTouchesOnlyItsColumns();
    void decimalsTakeEffectAtOnce_data();
    void decimalsTakeEffectAtOnce();
    void salesModeChoosesTheConsumptionScreen_data();
    void salesModeChoosesTheConsumptionScreen();
    void badBasicValuesAreRefusedBeforeWriting_data();
    void badBasicValuesAreRefusedBeforeWriting();
    void printCountNeverEmptyOrBelowOne_data();
    void printCountNeverEmptyOrBelowOne();
    void visibilityRules();
    void tabLastShownIsShownNextTime();
    void operatorGridMasksAndHashesPasswords();
    void gridEditBreakingARuleKeepsTheRow_data();
    void gridEditBreakingARuleKeepsTheRow();
    void gridInsertAddsARow();
    void continuousScanIsThisTillsOwn();
};

// First checks a freshly shown form against the login state, then changes the row and reshows the
// form, because the form loads its values only when it is shown.
void TestSettings::showsTheLoginStateAndTheStoredRow() {
    SettingsFixture f;
    QCOMPARE(f.form.edtCashSeting.text, QString::number(f.state.CashSeting));
    QCOMPARE(f.form.edtJifenSeting.text, QString::number(f.state.JifenSeting));
    QCOMPARE(f.form.edtFloatNum.text, QStringLiteral("2")); // stored 2, held as -2
    QCOMPARE(f.form.rb58mm.checked, f.state.PrintBig == 1);
    QCOMPARE(f.form.chkScan.checked, false);
    QVERIFY(!f.form.grpFunction.visible);

    // SaoMaYes '3' is the third-party mode, which selects rbOtherFunc (see the sales-mode rows).
    f.db().exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '3', FEnabledCard = 1, FPrintCount = 4"));
    // Auto-print is set in the login state rather than in the row, and the print count field
    // becomes visible afterwards.
    f.state.PrintYesOrNo = 1;
    f.ui.closeScreen(f.form);
    f.ui.showScreen(f.form, ShowMode::Modeless);
    QVERIFY(f.form.chkScan.checked);
    QVERIFY(f.form.grpFunction.visible);
    QVERIFY(f.form.rbOtherFunc.checked && !f.form.rbSingle.checked);
    QVERIFY(f.form.chk_EnabledCardPwd.checked);
    QCOMPARE(f.form.edt_PrintCount.text, QStringLiteral("4"));
    QVERIFY(f.form.edt_PrintCount.visible);
}

// Continuous scanning is kept in this till's settings file through TillSettings, not in the shared
// DataSeting row.
void TestSettings::continuousScanIsThisTillsOwn() {
    SettingsFixture f;
    QVERIFY(!f.form.chkContinuousScan.checked); // off until a till turns it on
    f.form.chkContinuousScan.checked = true;
    f.click(f.form.btnSaveBasic);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("设置成功!")});
    QVERIFY(f.state.LianXuSaoMa);
    QVERIFY(TillSettings(f.t.config().settingsFile).continuousScan());
    // another till's settings file does not have it
    QTemporaryDir otherTill;
    // A settings file in a fresh temporary folder reports continuous scanning as off, so the flag
    // does not travel between tills.
    QVERIFY(!TillSettings(otherTill.filePath(QStringLiteral("vantrel.ini"))).continuousScan());

    // a settings file that cannot be written says so, and the till keeps what it had
    f.ui.clearRecords();
    QFile::remove(f.t.config().settingsFile);
    // With a folder in place of the settings file, writing it must fail.
    QVERIFY(QDir().mkdir(f.t.config().settingsFile)); // a folder where the file should be
    f.form.chkContinuousScan.checked = false;
    f.click(f.form.btnSaveBasic);
    // Exactly one message is shown, so the failure message replaces the success message rather
    // than following it.
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY2(f.ui.lastMessage().startsWith(QStringLiteral("连续扫码设置无法写入设置文件")),
             qPrintable(f.ui.lastMessage()));
    // The state keeps true because the file write failed.
    QVERIFY(f.state.LianXuSaoMa);
}

// The receipt columns are seeded first. Checking that they survive the basic save shows that the
// basic save writes only its own columns.
void TestSettings::basicSaveTouchesOnlyItsColumns() {
    SettingsFixture f;
    f.db().exec(QStringLiteral("UPDATE DataSeting SET Biaoti = 'T', piaowei3 = 'P3', PrintBig = 2, "
                               "FPrintCount = 7, PrintYesOrNo = 1"));
    // The padding is dropped before parsing, so " 250 " is stored as 250.
    f.form.edtCashSeting.text = QStringLiteral(" 250 ");
    f.form.edtJifenSeting.text = QStringLiteral("10");
    f.form.rbJifenModi.checked = true;
    f.form.rbJifenFixed.checked = false;
    f.form.rbJinEModi.checked = false;
    f.form.rbJinEFixed.checked = true;
    f.form.chk_EnabledCardPwd.checked = true;
    f.form.edtFloatNum.text = QStringLiteral("1");
    f.click(f.form.btnSaveBasic);
    // This message ends in an ASCII '!', while the receipt save's message ends in a full-width
    // '！'. QCOMPARE matches exactly, so the two must not be swapped.
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("设置成功!")});
    QCOMPARE(f.setting("CashSeting").toInt(), 250);
    QCOMPARE(f.setting("JifenSeting").toInt(), 10);
    QCOMPARE(f.setting("JifenModiYesOrNo").toInt(), 1);
    QCOMPARE(f.setting("JinEModiYesOrNo").toInt(), 0);
    QCOMPARE(f.setting("FEnabledCard").toInt(), 1);
    QCOMPARE(f.setting("FFloatNum").toInt(), 1);
    QCOMPARE(f.setting("Biaoti").toString(), QStringLiteral("T"));
    QCOMPARE(f.setting("piaowei3").toString(), QStringLiteral("P3"));
    QCOMPARE(f.setting("PrintBig").toInt(), 2);
    QCOMPARE(f.setting("FPrintCount").toInt(), 7);
    QCOMPARE(f.setting("PrintYesOrNo").toInt(), 1);
    QCOMPARE(f.state.CashSeting, 250);
    QCOMPARE(f.state.JifenSeting, 10);
    QCOMPARE(f.state.JifenModiYesOrNo, 1);
    QCOMPARE(f.state.JinEModiYesOrNo, 0);
    QCOMPARE(f.state.FEnabledCard, 1);
    // The row keeps the typed decimals (1), and the state keeps them negated (-1).
    QCOMPARE(f.state.FFloatNum, -1);
}

// This is the mirror of the basic test: the basic columns are seeded, and must survive the receipt
// save.
void TestSettings::receiptSaveTouchesOnlyItsColumns() {
    SettingsFixture f;
    f.db().exec(QStringLiteral("UPDATE DataSeting SET CashSeting = 77, JifenSeting = 5, SaoMaYes = '2', "
                               "FFloatNum = 0, FEnabledCard = 1"));
    f.form.chkAutoPrint.checked = true;
    f.form.edt_PrintCount.text = QStringLiteral("3");
    f.form.rb58mm.checked = false;
    f.form.rb80mm.checked = true;
    // Unlike the cash field, receipt text is stored with its spaces as typed.
    f.form.biaoti.text = QStringLiteral("  龙井茶楼 ");
    // The apostrophe must round-trip unchanged, so the stored text cannot be broken by SQL
    // quoting.
    f.form.piaowei1.text = QStringLiteral("谢谢'光临");
    f.form.piaowei5.text = QStringLiteral("地址：西湖");
    f.click(f.form.btnSavePrint);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("设置成功！")});
    QCOMPARE(f.setting("PrintYesOrNo").toInt(), 1);
    // rb80mm is stored as PrintBig 2, while rb58mm goes with PrintBig 1, as the first test checks.
    QCOMPARE(f.setting("PrintBig").toInt(), 2);
    QCOMPARE(f.setting("FPrintCount").toInt(), 3);
    QCOMPARE(f.setting("Biaoti").toString(), QStringLiteral("  龙井茶楼 "));
    QCOMPARE(f.setting("piaowei1").toString(), QStringLiteral("谢谢'光临"));
    QCOMPARE(f.setting("piaowei5").toString(), QStringLiteral("地址：西湖"));
    QCOMPARE(f.setting("CashSeting").toInt(), 77);
    QCOMPARE(f.setting("JifenSeting").toInt(), 5);
    QCOMPARE(f.setting("SaoMaYes").toString(), QStringLiteral("2"));
    QCOMPARE(f.setting("FFloatNum").toInt(), 0);
    QCOMPARE(f.setting("FEnabledCard").toInt(), 1);
    QCOMPARE(f.state.PrintYesOrNo, 1);
    QCOMPARE(f.state.PrintBig, 2);
    QCOMPARE(f.state.Biaoti, QStringLiteral("  龙井茶楼 ")); // kept as typed until the next start
}

// With 2 decimals, 12.345 rounded half-even gives 12.34, because the tie goes to the even digit 4.
// One decimal gives 12.3 and none gives 12. toShortest drops the trailing zeros.
void TestSettings::decimalsTakeEffectAtOnce_data() {
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("price"); // 12.345 rounded as a sale price is
    QTest::newRow("0") << "0"
                       << "12";
    QTest::newRow("1") << "1"
                       << "12.3";
    QTest::newRow("2") << "2"
                       << "12.34";
}

void TestSettings::decimalsTakeEffectAtOnce() {
    QFETCH(QString, decimals);
    QFETCH(QString, price);
    SettingsFixture f;
    f.form.edtFloatNum.text = decimals;
    f.click(f.form.btnSaveBasic);
    // For example, typing "2" leaves FFloatNum at -2.
    QCOMPARE(f.state.FFloatNum, -decimals.toInt());
    // The rounding reads the just-saved state, which proves that the new setting applies without a
    // restart.
    QCOMPARE(Money::parse(QStringLiteral("12.345"))->roundedHalfEven(f.state.priceDecimals()).toShortest(),
             price);
}

// Each row pairs the scan checkbox and the checked radio with the SaoMaYes value and the sale
// screen the main screen picks. With scanning off, "0" is stored even though rbTwoFunc is checked.
void TestSettings::salesModeChoosesTheConsumptionScreen_data() {
    QTest::addColumn<bool>("scanning");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("screen");
    QTest::newRow("scanning off") << false << "rbTwoFunc"
                                  << "0"
                                  << "TSaleForm";
    QTest::newRow("standalone") << true << "rbSingle"
                                << "1"
                                << "TSale3Form";
    QTest::newRow("inventory front end") << true << "rbTwoFunc"
                                         << "2"
                                         << "TFrmRetailInputBill";
    QTest::newRow("third-party front end") << true << "rbOtherFunc"
                                           << "3"
                                           << "TFrmThirdModel";
}

void TestSettings::salesModeChoosesTheConsumptionScreen() {
    QFETCH(bool, scanning);
    QFETCH(QString, option);
    QFETCH(QString, stored);
    QFETCH(QString, screen);
    SettingsFixture f;
    f.form.chkScan.checked = scanning;
    // The click handler reacts to the already-changed checked value, the way a real click would,
    // and shows or hides grpFunction.
    f.click(f.form.chkScan);
    // Exactly one radio ends up checked: the one whose field name equals option.
    for (Field* r : {&f.form.rbSingle, &f.form.rbTwoFunc, &f.form.rbOtherFunc})
        r->checked = r->name() == option;
    f.click(f.form.btnSaveBasic);
    QCOMPARE(f.setting("SaoMaYes").toString(), stored);
    QCOMPARE(f.state.SaoMaYes, stored);
    // The main screen picks its sale screen from the saved mode, with no restart.
    QCOMPARE(f.screens.main().saleScreenName(), screen);
}

// Each row breaks one field and expects one message and the name of the field that asks for focus.
// A minus sign gets the digits-only message, while a full stop, blank text or empty text gets the
// integer message. Decimals outside 0 to 2 get the decimals message.
void TestSettings::badBasicValuesAreRefusedBeforeWriting_data() {
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("cash not a number") << "1a"
                                       << "5"
                                       << "2"
                                       << "兑分设置只能是数字"
                                       << "edtCashSeting";
    QTest::newRow("points not a number") << "5"
                                         << "-3"
                                         << "2"
                                         << "积分设置只能是数字"
                                         << "edtJifenSeting";
    QTest::newRow("cash with a full stop") << "1.5"
                                           << "5"
                                           << "2"
                                           << "兑分设置只能是整数，不能为空"
                                           << "edtCashSeting";
    QTest::newRow("cash empty") << " "
                                << "5"
                                << "2"
                                << "兑分设置只能是整数，不能为空"
                                << "edtCashSeting";
    QTest::newRow("points a lone full stop") << "5"
                                             << "."
                                             << "2"
                                             << "积分设置只能是整数，不能为空"
                                             << "edtJifenSeting";
    QTest::newRow("points empty") << "5"
                                  << ""
                                  << "2"
                                  << "积分设置只能是整数，不能为空"
                                  << "edtJifenSeting";
    QTest::newRow("decimals empty") << "5"
                                    << "5"
                                    << ""
                                    << "保留小数位只能是0、1或2"
                                    << "edtFloatNum";
    QTest::newRow("decimals 3") << "5"
                                << "5"
                                << "3"
                                << "保留小数位只能是0、1或2"
                                << "edtFloatNum";
}

void TestSettings::badBasicValuesAreRefusedBeforeWriting() {
    QFETCH(QString, cash);
    QFETCH(QString, points);
    QFETCH(QString, decimals);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    SettingsFixture f;
    // The state is copied before the click, so the test can show that a refused save leaves it
    // untouched.
    const LoginState before = f.state;
    const int storedCash = f.setting("CashSeting").toInt();
    f.form.edtCashSeting.text = cash;
    f.form.edtJifenSeting.text = points;
    f.form.edtFloatNum.text = decimals;
    // The card box is ticked so that any partial write would turn FEnabledCard into 1. Finding 0
    // afterwards shows that nothing was written.
    f.form.chk_EnabledCardPwd.checked = true;
    f.click(f.form.btnSaveBasic);
    QCOMPARE(f.ui.messages(), QStringList{message});
    // The form records the name of the field that asked for focus, and this call returns it.
    QCOMPARE(f.form.takeFocusRequest(nullptr), focus);
    // A refusal is shown as a message, never as a recorded error.
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.setting("CashSeting").toInt(), storedCash);
    QCOMPARE(f.setting("FEnabledCard").toInt(), 0);
    QCOMPARE(f.state.CashSeting, before.CashSeting);
    QCOMPARE(f.state.FEnabledCard, before.FEnabledCard);
}

// After a change event, empty text or any run of zeros shows as 1, and other values stay as typed.
// The count tops out at 999 because the field holds three characters.
void TestSettings::printCountNeverEmptyOrBelowOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cleared") << ""
                             << "1";
    QTest::newRow("zero") << "0"
                          << "1";
    QTest::newRow("zeros") << "000"
                           << "1";
    QTest::newRow("three") << "3"
                           << "3";
    QTest::newRow("most") << "999"
                          << "999";
}

void TestSettings::printCountNeverEmptyOrBelowOne() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SettingsFixture f;
    // Minus signs and full stops cannot be typed, so only digits reach the change handler.
    QVERIFY(!f.form.edt_PrintCount.accepts(QLatin1Char('-')));
    QVERIFY(!f.form.edt_PrintCount.accepts(QLatin1Char('.')));
    QCOMPARE(f.form.edt_PrintCount.maxLength, 3);
    f.form.edt_PrintCount.text = typed;
    f.form.fire(QStringLiteral("edt_PrintCount"), ScreenModel::Event::Change);
    QCOMPARE(f.form.edt_PrintCount.text, shown);
    f.click(f.form.btnSavePrint);
    // The save writes the text the change handler normalised, not what was typed.
    QCOMPARE(f.setting("FPrintCount").toString(), shown);
}

void TestSettings::visibilityRules() {
    SettingsFixture f;
    f.form.chkScan.checked = true;
    f.click(f.form.chkScan);
    QVERIFY(f.form.grpFunction.visible);
    // Turning scanning on from the fixture's row leaves rbSingle as the chosen mode.
    QVERIFY(f.form.rbSingle.checked);
    f.form.chkScan.checked = false;
    f.click(f.form.chkScan);
    QVERIFY(!f.form.grpFunction.visible);

    f.form.chkAutoPrint.checked = false;
    f.click(f.form.chkAutoPrint);
    QVERIFY(!f.form.edt_PrintCount.visible && !f.form.lblPrintCount.visible);
    f.form.chkAutoPrint.checked = true;
    f.click(f.form.chkAutoPrint);
    QVERIFY(f.form.edt_PrintCount.visible && f.form.lblPrintCount.visible);

    // The field accepts only the characters 0 to 2 and holds one of them, so "3" can only arrive
    // through code. The validation in the bad-value test still catches it.
    QVERIFY(f.form.edtFloatNum.accepts(QLatin1Char('2')));
    QVERIFY(!f.form.edtFloatNum.accepts(QLatin1Char('3')));
    QCOMPARE(f.form.edtFloatNum.maxLength, 1);
    QCOMPARE(f.form.edtCashSeting.maxLength, 5);
    QCOMPARE(f.form.biaoti.maxLength, 30);
    QCOMPARE(f.form.piaowei4.maxLength, 60);
}

// The form opens on the print tab the first time. After that it reopens on whichever tab was
// showing when it closed.
void TestSettings::tabLastShownIsShownNextTime() {
    SettingsFixture f;
    QCOMPARE(f.form.tabSettings.itemIndex, int(TOptionForm::TabPrint));
    // The row is changed after the form has loaded, so the next check shows that switching to the
    // basic tab reads the mode again.
    f.db().exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '2'"));
    f.form.tabSettings.itemIndex = TOptionForm::TabBasic;
    f.form.fire(QStringLiteral("tabSettings"), ScreenModel::Event::Change);
    QVERIFY(f.form.chkScan.checked && f.form.rbTwoFunc.checked); // the basic tab reads the mode afresh
    f.ui.closeScreen(f.form);
    f.ui.showScreen(f.form, ShowMode::Modeless);
    QCOMPARE(f.form.tabSettings.itemIndex, int(TOptionForm::TabBasic));
}

// The fixture holds one operator. Its password column shows a mask, edits start blank, and a
// posted password is stored as a hash that the login screen accepts.
void TestSettings::operatorGridMasksAndHashesPasswords() {
    SettingsFixture f;
    EditableListModel* admins = f.form.listModel(TOptionForm::TabAdmin);
    QVERIFY(admins);
    QCOMPARE(admins->rowCount(), 1);
    const int pwd = admins->columnOf(QStringLiteral("Admin_Pwd"));
    const int name = admins->columnOf(QStringLiteral("Admin_Name"));
    QCOMPARE(admins->headerData(pwd, Qt::Horizontal).toString(), QStringLiteral("密码"));
    QCOMPARE(admins->headerData(name, Qt::Horizontal).toString(), QStringLiteral("操作员"));
    QCOMPARE(admins->data(admins->index(0, pwd)).toString(), EditableListModel::PasswordMask);
    // The edit role is empty, so editing never starts from the stored hash.
    QCOMPARE(admins->data(admins->index(0, pwd), Qt::EditRole).toString(), QString());
    QVERIFY(!(admins->flags(admins->index(0, admins->columnOf(QStringLiteral("Admin_ID")))) &
              Qt::ItemIsEditable));
    QVERIFY(f.form.gridAdmin.hiddenColumns.isEmpty());

    QVERIFY(admins->setData(admins->index(0, pwd), QStringLiteral("s3cret")));
    f.click(QStringLiteral("gridAdmin_Post"));
    QVERIFY(f.ui.errors().isEmpty());
    // The stored value differs from the typed password but verifies against it, so the grid hashed
    // it before writing.
    const QString stored = f.db().scalar(QStringLiteral("SELECT Admin_Pwd FROM admin")).toString();
    QVERIFY(stored != QLatin1String("s3cret"));
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("s3cret")));

    // the operator logs in with it
    TLoginForm& login = f.screens.login();
    // Logging in with the new password and reaching the main screen shows that the stored hash
    // works end to end.
    login.edtUserName.text = f.t.config().defaultOperatorName;
    login.edtUserPWD.text = QStringLiteral("s3cret");
    login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(f.ui.isShown(QStringLiteral("TMain")));

    // an empty password typed into the grid changes nothing
    QVERIFY(!admins->setData(admins->index(0, pwd), QString()));
    QVERIFY(!admins->isDirty());
}

// Each row breaks one rule on one tab. The duplicate brand row relies on the '名茶' brand that the
// test body inserts.
void TestSettings::gridEditBreakingARuleKeepsTheRow_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty store name") << int(TOptionForm::TabStore) << "StoreName"
                                      << "";
    QTest::newRow("blank guide name") << int(TOptionForm::TabDaoGou) << "DaoGouName"
                                      << "   ";
    QTest::newRow("duplicate brand") << int(TOptionForm::TabBrand) << "BrandName"
                                     << "名茶";
    QTest::newRow("empty operator name") << int(TOptionForm::TabAdmin) << "Admin_Name"
                                         << "";
    QTest::newRow("unknown operator group") << int(TOptionForm::TabAdmin) << "Admin_Group"
                                            << "7";
    QTest::newRow("discount above one") << int(TOptionForm::TabZhekou) << "ZhekouValue"
                                        << "1.5";
    QTest::newRow("discount not a number") << int(TOptionForm::TabZhekou) << "ZhekouValue"
                                           << "abc";
}

void TestSettings::gridEditBreakingARuleKeepsTheRow() {
    QFETCH(int, tab);
    QFETCH(QString, column);
    QFETCH(QString, value);
    SettingsFixture f;
    // The form is reshown after the insert so the brand grid reloads and includes the new brand.
    f.db().exec(QStringLiteral("INSERT INTO SL_Brand (BrandName) VALUES ('名茶')"));
    f.ui.closeScreen(f.form);
    f.ui.showScreen(f.form, ShowMode::Modeless);
    EditableListModel* m = f.form.listModel(TOptionForm::Tab(tab));
    const int c = m->columnOf(column);
    const QVariant before = m->data(m->index(0, c));
    // setData accepts the value, and the rule is only checked when the row is posted.
    QVERIFY(m->setData(m->index(0, c), value));
    f.form.navigator(TOptionForm::Tab(tab)).post();
    // One non-empty error is recorded. The model is no longer dirty and shows its earlier value
    // again, so the bad edit is dropped rather than left pending.
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY(!f.ui.errors().first().isEmpty());
    QVERIFY(!m->isDirty());
    QCOMPARE(m->data(m->index(0, c)), before);
}

void TestSettings::gridInsertAddsARow() {
    SettingsFixture f;
    EditableListModel* stores = f.form.listModel(TOptionForm::TabStore);
    const int before = stores->rowCount();
    // Insert appends an empty row at the end, makes it current and marks the model dirty, which
    // enables the post button.
    f.click(QStringLiteral("gridStore_Insert"));
    QCOMPARE(stores->rowCount(), before + 1);
    QCOMPARE(f.form.gridStore.currentRow, before);
    QVERIFY(stores->isDirty());
    QVERIFY(stores->setData(stores->index(before, stores->columnOf(QStringLiteral("StoreName"))),
                            QStringLiteral("  分店 ")));
    QVERIFY(f.form.navigator(TOptionForm::TabStore).button(GridNavigator::Post).enabled);
    // moving to another row writes the row, as a grid does
    f.form.gridStore.currentRow = 0;
    f.form.fire(QStringLiteral("gridStore"), ScreenModel::Event::RowChange);
    QVERIFY(f.ui.errors().isEmpty());
    // The name is matched without its spaces, so it is trimmed when written. StoreShow defaults to
    // "1", and StoreID is given a positive value.
    QCOMPARE(
        f.db().scalar(QStringLiteral("SELECT StoreShow FROM SL_Store WHERE StoreName = '分店'")).toString(),
        QStringLiteral("1"));
    QVERIFY(f.db().scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = '分店'")).toInt() >
            0);
}

VTR_TEST_MAIN(TestSettings)
#include "tst_settings.moc"

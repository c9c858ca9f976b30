/*
 * Tests the cash-drawer pulse: the bytes CashDrawer::pulse builds from a pin and two timings, and
 * when a sale sends them ahead of its receipt. A sale pulses only when the drawer is enabled and
 * part of the payment is cash. A pulse that cannot be sent is reported without undoing the sale.
 * An administrator's menu command opens the drawer without a sale and logs the opening. Drawer
 * settings are read from and saved to the till settings file, with defaults replacing out-of-range
 * values. The fixture sends receipt output to a file in a temporary directory, so every byte
 * written can be read back.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "receipt/CashDrawer.h"
#include "receipt/EscPosEncoder.h"
#include "receipt/EscPosReceiptOutput.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSaleForm.h"
#include "screen/LoginState.h"
#include "shell/TMain.h"
#include "shell/TOptionForm.h"
#include "shop/TillSettings.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Event = ScreenModel::Event;

// A till whose receipts go as ESC/POS bytes to a device file: what the printer would have been sent.
struct DrawerFixture : AppFixture {
    QTemporaryDir dir;
    // Declared after dir, so the directory already exists when this path is built. Both go away
    // with the fixture.
    QString device = dir.filePath(QStringLiteral("lp0"));
    TSaleForm& sale = screen<TSaleForm>("TSaleForm");

    DrawerFixture() {
        // Starting from an empty file means sent() returns only what the test itself caused.
        QFile(device).open(QIODevice::WriteOnly); // the device exists, empty
        screens.setReceiptOutput(std::make_unique<EscPosReceiptOutput>(device, QString(), 1000));
        // Receipt printing is switched on in the settings, so a sale writes a receipt to the
        // device.
        setSetting(QStringLiteral("PrintYesOrNo"), 1);
        setSetting(QStringLiteral("FPrintCount"), 1);
    }
    // The defaults of pin 2 and timings 100 and 200 match the values read back when the settings
    // are out of range. A failing QVERIFY here returns only from this helper; the failure is still
    // recorded.
    void setDrawer(bool enabled, int pin = 2, int onMs = 100, int offMs = 200) {
        QVERIFY(TillSettings(db().config().settingsFile).setDrawer({enabled, pin, onMs, offMs}));
    }
    // Returns an empty array when the device file has been removed, because the open fails and
    // readAll then reads nothing.
    QByteArray sent() {
        QFile f(device);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // member A1 with 500 stored value buys one line of 100, paying cash and card as given
    void sell(const QString& cash, const QString& card) {
        addMember(QStringLiteral("A1"), QStringLiteral("甲"),
                  {{QStringLiteral("User_Date"), DateText::formatDate(QDate::currentDate().addDays(9))},
                   {QStringLiteral("User_ChuZhi"), QStringLiteral("500")}});
        ui.showScreen(sale, ShowMode::Modeless);
        sale.UserCard.text = QStringLiteral("A1");
        fire(sale, sale.BtnOk);
        sale.EditProName.text = QStringLiteral("茶");
        sale.EditProPrice.text = QStringLiteral("100");
        // Setting the text alone raises no event, so Change is fired by hand so that the screen
        // takes up the price.
        sale.fire(QStringLiteral("EditProPrice"), Event::Change);
        fire(sale, sale.BtnJoinBuy);
        // Clears what the setup steps recorded, so the messages checked afterwards come only from
        // the payment.
        ui.clearRecords();
        // Runs while the payment dialog is modal. It enters the card amount and then the cash
        // amount, firing Change after each, then presses OK.
        ui.whileModal[QStringLiteral("TPayType_Frm")] = [&](ScreenModel& m) {
            auto& p = static_cast<TPayType_Frm&>(m);
            p.edt_Card.text = card;
            p.fire(QStringLiteral("edt_Card"), Event::Change);
            p.edt_Cash.text = cash;
            p.fire(QStringLiteral("edt_Cash"), Event::Change);
            fire(p, p.BtnOk);
        };
        fire(sale, sale.BtnPayMoney);
    }
};
} // namespace

class TestCashDrawer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pulseBytes_data();
    void pulseBytes();
    void paymentOpensTheDrawerBeforeTheReceipt_data();
    void paymentOpensTheDrawerBeforeTheReceipt();
    void drawerFailureIsReportedAndTheSaleStays();
    void openWithoutSaleIsLogged();
    void openWithoutSaleRefusals_data();
    void openWithoutSaleRefusals();
    void settingsOutOfRangeReadAsDefaults();
    void settingsScreenSavesTheDrawer_data();
    void settingsScreenSavesTheDrawer();
};

// Expected bytes for each pin and pair of timings. The shortest and longest rows use 2 and 510,
// the bounds named in the settings screen's refusal message.
void TestCashDrawer::pulseBytes_data() {
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("onMs");
    QTest::addColumn<int>("offMs");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("pin 2") << 2 << 100 << 200 << QByteArray::fromHex("1b70003264");
    QTest::newRow("pin 5") << 5 << 50 << 500 << QByteArray::fromHex("1b700119fa");
    QTest::newRow("shortest") << 2 << 2 << 2 << QByteArray::fromHex("1b70000101");
    QTest::newRow("longest") << 5 << 510 << 510 << QByteArray::fromHex("1b7001ffff");
}

void TestCashDrawer::pulseBytes() {
    QFETCH(int, pin);
    QFETCH(int, onMs);
    QFETCH(int, offMs);
    QFETCH(QByteArray, bytes);
    // The bytes are compared as spaced hex, so a failure prints them in readable form.
    QCOMPARE(CashDrawer::pulse({true, pin, onMs, offMs}).toHex(' '), bytes.toHex(' '));
}

// A pulse is expected only with the drawer enabled and a cash part greater than zero. A payment
// made wholly from stored value does not open the drawer.
void TestCashDrawer::paymentOpensTheDrawerBeforeTheReceipt_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("pulse");
    QTest::newRow("cash, drawer on") << true << "150" << "0" << true;
    QTest::newRow("cash and card, drawer on") << true << "40" << "60" << true;
    QTest::newRow("cash, drawer off") << false << "150" << "0" << false;
    QTest::newRow("stored value only, drawer on") << true << "0" << "100" << false;
}

void TestCashDrawer::paymentOpensTheDrawerBeforeTheReceipt() {
    QFETCH(bool, enabled);
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(bool, pulse);
    DrawerFixture f;
    // The pin and timings set here are the ones used to build the expected kick below.
    f.setDrawer(enabled, 5, 60, 240);
    f.sell(cash, card);
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！")});

    const QByteArray bytes = f.sent();
    const QByteArray kick = CashDrawer::pulse({true, 5, 60, 240});
    QCOMPARE(bytes.startsWith(kick), pulse);
    // The pulse's first two bytes are counted over the whole output, showing the kick was sent
    // once and not repeated inside the receipt.
    QCOMPARE(bytes.count(QByteArray("\x1bp")), pulse ? 1 : 0);
    // then the receipt, whole: it starts by initialising the printer
    const QByteArray receipt = pulse ? bytes.mid(kick.size()) : bytes;
    QVERIFY(receipt.startsWith(QByteArray("\x1b@")));
    QVERIFY(receipt.size() > 100);
    QCOMPARE(f.count(QStringLiteral("TblDrawerOpen")), 0); // a sale's drawer is the sale's record
}

// The device file is removed before paying. The sale is still recorded, and three messages follow
// in order: the drawer error, the receipt error, and the success.
void TestCashDrawer::drawerFailureIsReportedAndTheSaleStays() {
    DrawerFixture f;
    f.setDrawer(true);
    QFile::remove(f.device); // the printer is unplugged
    f.sell(QStringLiteral("150"), QStringLiteral("0"));
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1);
    const QStringList messages = f.ui.messages();
    QCOMPARE(messages.size(), 3);
    // The message is CashDrawer::ErrorText, a newline, then further text. QVERIFY2 prints the
    // actual message on failure.
    QVERIFY2(messages[0].startsWith(CashDrawer::ErrorText + QLatin1Char('\n')), qPrintable(messages[0]));
    QVERIFY(messages[1].startsWith(QStringLiteral("打印小票错误，请查看小票打印机设置！")));
    QCOMPARE(messages[2], QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！"));
}

// Opening the drawer from the main menu records no message, sends only the pulse for the default
// pin and timings, and logs one row.
void TestCashDrawer::openWithoutSaleIsLogged() {
    DrawerFixture f;
    f.setDrawer(true);
    f.state.MyAdminName = QStringLiteral("admin");
    TMain& main = f.screen<TMain>("TMain");
    const QString before = DateText::now();
    AppFixture::fire(main, main.mnuOpenDrawer);
    QCOMPARE(f.ui.messages(), QStringList());
    QCOMPARE(f.sent(), CashDrawer::pulse({true, 2, 100, 200}));
    QSqlQuery q = f.db().exec(QStringLiteral("SELECT FAdminID, FAdminName, FDate FROM TblDrawerOpen"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), f.state.MyAdminID.trimmed());
    QCOMPARE(q.value(1).toString(), QStringLiteral("admin"));
    // The check relies on the text from DateText::now sorting in time order, so the logged time
    // must lie between the two readings.
    QVERIFY(q.value(2).toString() >= before && q.value(2).toString() <= DateText::now());
    QVERIFY(!q.next());
}

// Group "1" fails the administrator check, while "99" passes it in these rows. Each refusal stops
// before anything is logged.
void TestCashDrawer::openWithoutSaleRefusals_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<QString>("message");
    QTest::newRow("not an administrator") << "1" << true << false << "你不是管理员，无此权限！";
    QTest::newRow("drawer off") << "99" << false << false << "钱箱未启用，请在设置的小票设置中启用钱箱！";
    QTest::newRow("printer unplugged") << "99" << true << true << "打开钱箱错误，请查看钱箱设置！";
}

void TestCashDrawer::openWithoutSaleRefusals() {
    QFETCH(QString, group);
    QFETCH(bool, enabled);
    QFETCH(bool, unplugged);
    QFETCH(QString, message);
    DrawerFixture f;
    f.setDrawer(enabled);
    f.state.MyAdminGroup = group;
    if (unplugged)
        QFile::remove(f.device);
    TMain& main = f.screen<TMain>("TMain");
    AppFixture::fire(main, main.mnuOpenDrawer);
    QCOMPARE(f.ui.messages().size(), 1);
    // Only the first line is compared, because the unplugged case appends details after a newline.
    QCOMPARE(f.ui.messages().first().section(QLatin1Char('\n'), 0, 0), message);
    QCOMPARE(f.count(QStringLiteral("TblDrawerOpen")), 0);
    // With the device removed, sent() would be empty anyway, so the byte check is made only while
    // the file exists.
    if (!unplugged)
        QCOMPARE(f.sent(), QByteArray());
}

// Each drawer value in this file is out of range: pin 3 is neither 2 nor 5, 0 is below 2, and 600
// is above 510. Each falls back to its default, while enabled=1 is kept.
void TestCashDrawer::settingsOutOfRangeReadAsDefaults() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vantrel.ini"));
    QFile ini(file);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[drawer]\nenabled=1\npin=3\non_ms=0\noff_ms=600\n");
    ini.close();
    const DrawerSettings d = TillSettings(file).drawer();
    QVERIFY(d.enabled);
    QCOMPARE(d.pin, 2);
    QCOMPARE(d.onMs, 100);
    QCOMPARE(d.offMs, 200);
    // With no settings file at all, the drawer reads as off.
    QVERIFY(!TillSettings(dir.filePath(QStringLiteral("none.ini"))).drawer().enabled); // off by default
}

void TestCashDrawer::settingsScreenSavesTheDrawer_data() {
    QTest::addColumn<QString>("onMs");
    QTest::addColumn<QString>("offMs");
    QTest::addColumn<QString>("message");
    QTest::newRow("saved") << "60" << "240" << "设置成功！";
    QTest::newRow("pulse too long") << "600" << "240" << "钱箱脉冲和间隔时间必须是2到510之间的整数(毫秒)！";
    QTest::newRow("pause not a number") << "60" << "2x" << "钱箱脉冲和间隔时间必须是2到510之间的整数(毫秒)！";
}

// Besides the drawer settings, the receipt title is changed too, so the test can see whether a
// refusal also stops the database settings from being written.
void TestCashDrawer::settingsScreenSavesTheDrawer() {
    QFETCH(QString, onMs);
    QFETCH(QString, offMs);
    QFETCH(QString, message);
    DrawerFixture f;
    auto& form = f.screen<TOptionForm>("TOptionForm");
    f.ui.showScreen(form, ShowMode::Modeless);
    QVERIFY(!form.chkDrawer.checked); // off by default
    QVERIFY(form.rbDrawerPin2.checked);
    form.chkDrawer.checked = true;
    form.rbDrawerPin2.checked = false;
    form.rbDrawerPin5.checked = true;
    form.edtDrawerOnMs.text = onMs;
    form.edtDrawerOffMs.text = offMs;
    form.biaoti.text = QStringLiteral("新标题");
    f.ui.clearRecords();
    AppFixture::fire(form, form.btnSavePrint);
    QCOMPARE(f.ui.messages(), QStringList{message});
    const bool saved = message == QStringLiteral("设置成功！");
    const DrawerSettings d = TillSettings(f.db().config().settingsFile).drawer();
    QCOMPARE(d.enabled, saved);
    // A refused save leaves the defaults: pin 2 and timings 100 and 200.
    QCOMPARE(d.pin, saved ? 5 : 2);
    QCOMPARE(d.onMs, saved ? 60 : 100);
    QCOMPARE(d.offMs, saved ? 240 : 200);
    // a refusal writes nothing, the receipt settings of the database neither
    QCOMPARE(f.scalar(QStringLiteral("SELECT Biaoti FROM DataSeting")).toString() == QStringLiteral("新标题"), saved);
}

VTR_TEST_MAIN(TestCashDrawer)
#include "tst_cashdrawer.moc"

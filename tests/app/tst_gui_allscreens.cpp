/*
 * Shows every screen of the application on real widgets with sample data, and fails if any is
 * bigger than 1024x768 or if any message box appears. A TestDatabase is filled with showcase data
 * and an Application is built from its config; a timer accepts and records every modal message box
 * so none blocks the run. render asks the UI for a screen model's view, runs the given steps on
 * the model, shows the view, saves a picture and records any oversize result in tooLarge_. Logging
 * in must come first, since it opens the main window; payment screens take their order from the
 * screen rendered just before them, and shift rows are written straight to the database before the
 * shift screens.
 */
#include "ScreenSteps.h"
#include "ShowcaseData.h"
#include "TestDatabase.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "shell/TFrmImport.h"
#include "shell/TFrmRestoreDatabase.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/TOptionForm.h"
#include "shell/Tmorvane.h"
#include "shop/PaymentScreen.h"
#include "shop/ShiftJournal.h"
#include "shop/ShiftService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using ScreenSteps::pick;
using ScreenSteps::press;
using ScreenSteps::type;

namespace {
// a member file as a shop brings it, one row with faults, read and checked
ScreenSteps::Step importSample() {
    // The file sits in a static temporary directory so it outlives each call of the step; it is
    // rewritten every time the step runs.
    return [](ScreenModel& m) {
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("会员资料.csv"));
        QFile f(path);
        // The third row has an empty name and the impossible date 1990-2-30, and the fourth an
        // empty birth date, so checking finds faults to show.
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("卡号,姓名,性别,出生日期,有效期,锁定,积分,消费金额,储值金额,电话,手机,备注\n"
                                   "9001,周晓梅,女,1985-3-12,2999-01-01,0,120,1288.5,300,0571-88001234,13712345678,喜欢靠窗\n"
                                   "9002,吴建国,男,1978-11-2,2999-01-01,0,0,0,50,,13800001111,\n"
                                   "9003,,男,1990-2-30,2999-01-01,0,15,88,0,,,\n"
                                   "9004,郑丽,女,,2999-01-01,1,30,260,0,,13900002222,老顾客\n")
                        .toUtf8());
        f.close();
        // Loading the file and then checking it leaves the window showing the checked rows rather
        // than the raw file.
        static_cast<TFrmImport&>(m).openFile(path);
        static_cast<TFrmImport&>(m).BtnCheckClick();
    };
}
} // namespace

// Every window of the program on real widgets, offscreen, each at the size it opens with and holding
// representative data (a member on the recharge screen, lines on the consumption screens, a
// payment half typed, grids with rows), plus the main window at 1280x800 and 1024x768. Each must
// fit a 1024x768 screen. With VTR_SCREENSHOT_DIR set, a picture of each is saved there.
class TestGuiAllScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWindowFits();

private:
    using Step = ScreenSteps::Step;

    // Saves a picture only when the variable is set; a failed save is ignored.
    static void snap(QWidget* w, const QString& name) {
        const QByteArray dir = qgetenv("VTR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    }
    // shows the screen's window at its own size, after the steps, and checks its size
    void render(Application& app, ScreenModel& model, const QString& picture, const QList<Step>& steps = {});

    // Each entry is one failure line, a screen without a view or one that does not fit; the test
    // fails at the end if any exist.
    QStringList tooLarge_;
    // Names of the screens shown, counted in the closing message.
    QStringList rendered_;
};

// Both the frame size and the minimum size hint are checked: a window opening at 900x700 still
// fails if its layout cannot shrink below 1100x700, reported as "name: 900x700 (at least
// 1100x700)".
void TestGuiAllScreens::render(Application& app, ScreenModel& model, const QString& picture,
                               const QList<Step>& steps) {
    QWidget* view = app.ui().viewFor(model);
    // A model without a view is recorded as a failure instead of stopping the whole test.
    if (!view) {
        tooLarge_ << picture + QStringLiteral(": no view");
        return;
    }
    // The screen gets its opening call before any step, so the steps act on it as it stands once
    // opened.
    model.shown();
    for (const Step& step : steps)
        step(model);
    model.run([] {}); // the view shows the fields as the steps left them
    view->show();
    // Lets layout and painting settle before the picture and the size are taken.
    QCoreApplication::processEvents();
    snap(view, picture);
    rendered_ << picture;
    const QSize size = view->frameGeometry().size();
    const QSize least = view->minimumSizeHint();
    if (size.width() > 1024 || size.height() > 768 || least.width() > 1024 || least.height() > 768)
        tooLarge_ << QStringLiteral("%1: %2x%3 (at least %4x%5)")
                         .arg(picture)
                         .arg(size.width())
                         .arg(size.height())
                         .arg(least.width())
                         .arg(least.height());
    // Hidden again so the next render starts with it closed.
    view->hide();
    QCoreApplication::processEvents();
}

void TestGuiAllScreens::everyWindowFits() {
    // The showcase data is filled in, two settings are set, and the connection is closed before
    // the Application opens the database from the same config.
    TestDatabase t;
    ShowcaseData::fill(t.db());
    t.db().exec(QStringLiteral("UPDATE DataSeting SET CashSeting = 100, JifenSeting = 10"));
    t.db().close();
    Application app(t.config());

    QStringList messages;
    // Every 50 ms any modal QMessageBox is recorded and accepted, so an unexpected box neither
    // blocks the run nor goes unnoticed.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    closer.start(50);

    AppScreens& s = app.screens();
    // An unknown screen name aborts the run through qFatal rather than handing back a null
    // reference.
    const auto screen = [&s](const char* name) -> ScreenModel& {
        ScreenModel* m = s.find(QLatin1String(name));
        if (!m)
            qFatal("no screen %s", name);
        return *m;
    };

    render(app, s.splash(), QStringLiteral("Tmorvane"));
    render(app, s.login(), QStringLiteral("TLoginForm"),
           {type("edtUserName", t.config().defaultOperatorName)});
    // Logs in through the login screen's own fields and button; a non-empty admin id shows it
    // succeeded.
    app.ui().showScreen(s.login(), ShowMode::Modeless);
    s.login().edtUserName.text = t.config().defaultOperatorName;
    s.login().edtUserPWD.text = t.config().defaultOperatorPassword;
    s.login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(!app.state().MyAdminID.isEmpty());

    QWidget* mainView = app.ui().viewFor(s.main());
    // QTRY_VERIFY polls until the main window has been shown after the login.
    QTRY_VERIFY(mainView->isVisible());
    QCoreApplication::processEvents();
    snap(mainView, QStringLiteral("TMain"));
    // Only the minimum size hint is checked here, since the window is then fixed to each screen
    // size below.
    if (mainView->minimumSizeHint().width() > 1024 || mainView->minimumSizeHint().height() > 768)
        tooLarge_ << QStringLiteral("TMain: at least %1x%2")
                         .arg(mainView->minimumSizeHint().width())
                         .arg(mainView->minimumSizeHint().height());
    // the main window takes the whole screen it opens on: here, as on screens of these sizes
    for (const QSize size : {QSize(1280, 800), QSize(1024, 768)}) {
        // The fixed size must be taken exactly: a layout needing more room would leave the
        // compared size different.
        mainView->setFixedSize(size);
        QCoreApplication::processEvents();
        QCOMPARE(mainView->size(), size);
        snap(mainView, QStringLiteral("TMain_%1x%2").arg(size.width()).arg(size.height()));
    }

    // members
    render(app, screen("TCreateCard"), QStringLiteral("TCreateCard"),
           {type("UserCard", QStringLiteral("8099")), type("UserName", QStringLiteral("郑秀英")),
            pick("UserSex", 2), type("UserMobi", QStringLiteral("13712345678")),
            type("UserAddress", QStringLiteral("拱墅区湖墅南路8号"))});
    render(app, screen("TMemberForm"), QStringLiteral("TMemberForm"));
    render(app, screen("TFrmBirthdays"), QStringLiteral("TFrmBirthdays"),
           {type("edtDays", QStringLiteral("366")), press("btnQuery")});
    // The current member id is set before the screen that follows is rendered.
    app.state().MyUserID = QStringLiteral("1");
    render(app, screen("TModiMemberInfo"), QStringLiteral("TModiMemberInfo"));
    render(app, screen("TViewForm"), QStringLiteral("TViewForm"),
           {type("edtCardNo", QStringLiteral("8001")), press("btnFindByCard")});
    render(app, screen("TFrmQueryUserInfo"), QStringLiteral("TFrmQueryUserInfo"),
           {type("edtUserCard", QStringLiteral("80")), press("edtUserCard", ScreenModel::Event::Change)});
    render(app, screen("TFrmCardPwd"), QStringLiteral("TFrmCardPwd"));
    render(app, screen("TAddMoney_Frm"), QStringLiteral("TAddMoney_Frm"),
           {type("edt_CardNo", QStringLiteral("8001")), press("BtnCard"),
            type("edt_AddMoney", QStringLiteral("200"))});
    render(app, screen("TCashForm"), QStringLiteral("TCashForm"),
           {type("edtCardNo", QStringLiteral("8001")), press("BtnMember"),
            type("edtItem", QStringLiteral("茶杯一对")), type("edtValue", QStringLiteral("60")),
            type("edtPoints", QStringLiteral("50")), type("edtCash", QStringLiteral("10"))});

    // sales
    std::unique_ptr<ScreenModel> catalogue = s.make(QStringLiteral("TFPro2"));
    render(app, *catalogue, QStringLiteral("TFPro2"));
    render(app, screen("TFrmGoodsQuery"), QStringLiteral("TFrmGoodsQuery"),
           {type("edt_ProCard", QStringLiteral("茶")), press("edt_ProCard", ScreenModel::Event::Change)});
    render(app, screen("TSaleForm"), QStringLiteral("TSaleForm"),
           {type("UserCard", QStringLiteral("8001")), press("BtnOk"),
            type("EditProName", QStringLiteral("西湖龙井")), type("EditProPrice", QStringLiteral("68.5")),
            press("EditProPrice", ScreenModel::Event::Change), type("EditProShuliang", QStringLiteral("2")),
            press("BtnJoinBuy"), type("EditProName", QStringLiteral("桂花糕")),
            type("EditProPrice", QStringLiteral("12")), press("EditProPrice", ScreenModel::Event::Change),
            press("BtnJoinBuy"), type("EditProName", QStringLiteral("碧螺春")),
            type("EditProPrice", QStringLiteral("76.5")), press("EditProPrice", ScreenModel::Event::Change)});
    // abandon those lines
    screen("TSaleForm").fire(QStringLiteral("BtnCancelBuy"), ScreenModel::Event::Click);
    // Three codes are scanned and joined as lines; the fourth is scanned but not joined, so it
    // stays in the entry fields.
    QList<Step> scanning{type("UserCard", QStringLiteral("8001")), press("BtnOk")};
    for (const char* code : {"6901001", "6901002", "6901004"})
        scanning << type("edtCode", QLatin1String(code)) << press("BtnScanCode") << press("BtnJoinBuy");
    scanning << type("edtCode", QStringLiteral("6901003")) << press("BtnScanCode");
    render(app, screen("TSale3Form"), QStringLiteral("TSale3Form"), scanning);
    // the payment of those lines, half typed: cash, and part of the stored value
    const auto order = [&](const char* opener, const char* due, const char* card, const char* stored,
                           const char* store) {
        ScreenModel& from = screen(opener);
        const auto text = [&from](const char* name) { return from.field(QLatin1String(name))->text; };
        PaymentOrder o;
        o.amountDue = text(due);
        o.cardNo = text(card);
        o.storedValue = text(stored);
        o.storeName = text(store);
        return o;
    };
    // The order is set before rendering so the payment screen shows those amounts.
    static_cast<PaymentScreen&>(screen("TPayType_Frm"))
        .setOrder(order("TSale3Form", "LabelMoneyAll", "lbl_CardNo", "lbl_ChuZhiJinE", "ComboBoxStore"));
    render(app, screen("TPayType_Frm"), QStringLiteral("TPayType_Frm"),
           {type("edt_Cash", QStringLiteral("200")), press("edt_Cash", ScreenModel::Event::Change),
            type("edt_Card", QStringLiteral("100")), press("edt_Card", ScreenModel::Event::Change)});
    // The scanned lines are dropped once their payment screen has been shown.
    screen("TSale3Form").fire(QStringLiteral("BtnCancelBuy"), ScreenModel::Event::Click);

    // bills and returns
    render(app, screen("TFrmRetailInputBill"), QStringLiteral("TFrmRetailInputBill"),
           {type("edt_CardNo", QStringLiteral("8001")), press("btnok")});
    static_cast<PaymentScreen&>(screen("TFrmPayType"))
        .setOrder(order("TFrmRetailInputBill", "lbl_TotalPrice", "lbl_CardNo", "lbl_ChuZhiJinE", "cb_Store"));
    render(app, screen("TFrmPayType"), QStringLiteral("TFrmPayType"));
    render(app, screen("TFrmThirdModel"), QStringLiteral("TFrmThirdModel"),
           {type("edt_CardNo", QStringLiteral("8001")), press("btnok")});
    static_cast<PaymentScreen&>(screen("TFrmThirdModelPayType"))
        .setOrder(order("TFrmThirdModel", "lbl_TotalPrice", "lbl_CardNo", "lbl_ChuZhiJinE", "cb_Store"));
    render(app, screen("TFrmThirdModelPayType"), QStringLiteral("TFrmThirdModelPayType"));
    render(app, screen("TFrmSaleReturn"), QStringLiteral("TFrmSaleReturn"),
           {type("edt_CardNo", QStringLiteral("8001")), press("btnOk")});
    render(app, screen("TFrmReturnDialog"), QStringLiteral("TFrmReturnDialog"));
    std::unique_ptr<ScreenModel> statistics = s.make(QStringLiteral("TFTongji"));
    // Counting from a year back so the statistics cover a year of the showcase data.
    render(app, *statistics, QStringLiteral("TFTongji"),
           {type("dtpFrom", DateText::formatDate(QDate::currentDate().addYears(-1))), press("btnCount")});
    std::unique_ptr<ScreenModel> reconciliation = s.make(QStringLiteral("TFrmReconciliation"));
    render(app, *reconciliation, QStringLiteral("TFrmReconciliation"),
           {type("dtpFrom", DateText::formatDate(QDate::currentDate().addDays(-30))), press("btnCount")});

    // count cards
    render(app, screen("TJiciForm"), QStringLiteral("TJiciForm"));
    render(app, screen("TFrmServiceInfo"), QStringLiteral("TFrmServiceInfo"));
    // opened for the item in its code field
    screen("TFrmModiServiceInfo").field(QStringLiteral("edt_ServiceCode"))->text = QStringLiteral("X01");
    render(app, screen("TFrmModiServiceInfo"), QStringLiteral("TFrmModiServiceInfo"));
    render(app, screen("TFrmAddCardCount"), QStringLiteral("TFrmAddCardCount"),
           {type("edtUserCard", QStringLiteral("8001")), press("btnScan"),
            type("edtAddCount", QStringLiteral("10")), type("edtPayMoney", QStringLiteral("300"))});
    render(app, screen("TFrmCountCardSale"), QStringLiteral("TFrmCountCardSale"),
           {type("edtUserCard", QStringLiteral("8001")), press("btnOk"),
            type("edtServiceCard", QStringLiteral("X01")), press("btnScan"),
            type("edtSaleCount", QStringLiteral("1"))});
    render(app, screen("TFrmCardCountReturn"), QStringLiteral("TFrmCardCountReturn"),
           {type("edtUserInfo", QStringLiteral("8001")), press("btnOk")});
    render(app, screen("TFrmQueryService"), QStringLiteral("TFrmQueryService"));
    render(app, screen("TFrmServiceInfoQuery"), QStringLiteral("TFrmServiceInfoQuery"),
           {type("edt_UserCard", QStringLiteral("8001")), press("btnResult")});
    render(app, screen("TFrmCardCountStatics"), QStringLiteral("TFrmCardCountStatics"),
           {type("BeginDate", DateText::formatDate(QDate::currentDate().addDays(-30))),
            type("EndDate", DateText::formatDate(QDate::currentDate())), press("btnStatics")});

    // the shell's own windows
    render(app, screen("TOptionForm"), QStringLiteral("TOptionForm"));
    // Rendered a second time on the backup tab: both radio buttons are set by hand, then the press
    // fires the screen's handling of the daily choice.
    render(
        app, screen("TOptionForm"), QStringLiteral("TOptionForm_backup"),
        {[](ScreenModel& m) { m.field(QStringLiteral("tabSettings"))->itemIndex = TOptionForm::TabBackup; },
         [](ScreenModel& m) {
             m.field(QStringLiteral("rbBackupOff"))->checked = false;
             m.field(QStringLiteral("rbBackupDaily"))->checked = true;
         },
         press("rbBackupDaily"), type("edtBackupFolder", QStringLiteral("/media/usb/茶楼备份"))});
    render(app, screen("TFrmBackupDatabase"), QStringLiteral("TFrmBackupDatabase"));
    render(app, screen("TFrmImport"), QStringLiteral("TFrmImport"), {importSample()});
    // a backup chosen: what it holds is shown before anything is restored
    render(app, screen("TFrmRestoreDatabase"), QStringLiteral("TFrmRestoreDatabase"), {[](ScreenModel& m) {
               auto& r = static_cast<TFrmRestoreDatabase&>(m);
               r.edt_RestoreFile.text = QStringLiteral("/media/usb/茶楼备份/VTR_Backup_20261212_220000");
               r.lbl_Contents.text =
                   TFrmRestoreDatabase::describe({QDateTime(QDate(2026, 12, 12), QTime(22, 0)), 3, 1280, 4711,
                                                  QStringLiteral("2026-12-12 21:47:03")});
               r.btnOk.enabled = true;
           }});
    render(app, screen("TFrmExcelOption"), QStringLiteral("TFrmExcelOption"));
    // shifts: one closed with a difference, the next open with a float and some takings
    {
        // Each takings call writes four journal rows inside one transaction: a sale, a recharge, a
        // return and a count use.
        Database& db = s.context().db;
        const qint64 admin = app.state().MyAdminID.toLongLong();
        const auto takings = [&](const char* cash, const char* card, const char* recharge) {
            db.begin();
            ShiftJournal::record(db, admin, {ShiftJournal::Kind::Sale, 0, *Money::parse(QLatin1String(cash)),
                                             *Money::parse(QLatin1String(card))});
            ShiftJournal::record(db, admin, {ShiftJournal::Kind::Recharge, 0,
                                             *Money::parse(QLatin1String(recharge)), Money()});
            ShiftJournal::record(db, admin, {ShiftJournal::Kind::Return, 0, *Money::parse(QStringLiteral("-12")),
                                             Money()});
            ShiftJournal::record(db, admin, {ShiftJournal::Kind::CountUse, 0, Money(), Money(), 2});
            db.commit();
        };
        // The first shift opens with a float of 200 and closes with 1040 counted; the second opens
        // with 300 and stays open for the shift-close screen.
        ShiftService::open(db, admin, Money::fromYuan(200));
        takings("356.5", "120", "500");
        ShiftService::close(db, admin, *Money::parse(QStringLiteral("1040")));
        ShiftService::open(db, admin, Money::fromYuan(300));
        takings("88", "40", "200");
    }
    // The counted amount typed and then announced as changed so the screen works out its figures.
    render(app, screen("TFrmShiftClose"), QStringLiteral("TFrmShiftClose"),
           {type("edtCounted", QStringLiteral("570")), press("edtCounted", ScreenModel::Event::Change)});
    render(app, screen("TFrmDayClose"), QStringLiteral("TFrmDayClose"));
    render(app, screen("TFrmShiftList"), QStringLiteral("TFrmShiftList"));
    // Both screens are made fresh and owned here, like the other made screens.
    std::unique_ptr<ScreenModel> password = s.make(QStringLiteral("TModiPwdForm"));
    render(app, *password, QStringLiteral("TModiPwdForm"));
    std::unique_ptr<ScreenModel> about = s.make(QStringLiteral("TAboutBox"));
    render(app, *about, QStringLiteral("TAboutBox"));

    // Stopped before the checks so no more boxes are collected; message boxes are reported before
    // size failures.
    closer.stop();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QVERIFY2(tooLarge_.isEmpty(), qPrintable(tooLarge_.join(QLatin1Char('\n'))));
    qInfo("%d windows rendered", int(rendered_.size()));
}

// Builds its own QApplication, as the widgets need one before the test object runs.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Hiding the last visible window after each render must not quit the application.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiAllScreens tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_allscreens.moc"

/*
 * Runs the main window: each toolbar and menu field is bound to a command, and every command is
 * followed by refreshCommands, which enables only the commands whose screens exist. Commands open
 * either the registry's shared screen (openSingle) or a new screen owned for one modal show
 * (openFresh); several first check that the operator is an administrator. onShow fills the status
 * bar and starts a one-minute timer that runs the daily backup and keeps the backup status
 * current. onClose runs the on-exit backup and quits, except while BackToLogin sets
 * backingToLogin_, which lets the window close without ending the program.
 */
#include "shell/TMain.h"

#include "base/ShellTexts.h"
#include "receipt/CashDrawer.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shell/TFrmImport.h"
#include "shell/AutoBackup.h"
#include "shell/BackupSchedule.h"
#include "shell/BackupSettings.h"
#include "shell/TLoginForm.h"
#include "shop/SettingsStore.h"
#include "shop/ShiftCloser.h"

TMain::TMain(AppContext& ctx) : ScreenModel(QStringLiteral("TMain"), ctx.ui), ctx_(ctx) {
    caption = ShellTexts::AppTitle;
    bind(tbCreateCard, [this] { CreateCardClick(); });
    bind(mnuCreateCard, [this] { CreateCardClick(); });
    bind(tbSale, [this] { SaleClick(); });
    bind(mnuSale, [this] { SaleClick(); });
    bind(tbReturn, [this] { ReturnClick(); });
    bind(mnuReturn, [this] { ReturnClick(); });
    bind(tbQuery, [this] { QueryClick(); });
    bind(mnuQuery, [this] { QueryClick(); });
    bind(tbMembers, [this] { MembersClick(); });
    bind(mnuMembers, [this] { MembersClick(); });
    // The toolbar shows recharge modally, the menu modelessly.
    bind(tbRecharge, [this] { RechargeClick(ShowMode::Modal); });
    bind(mnuRecharge, [this] { RechargeClick(ShowMode::Modeless); });
    bind(tbRedeem, [this] { RedeemClick(); });
    bind(mnuRedeem, [this] { RedeemClick(); });
    bind(tbCountCard, [this] { CountCardClick(); });
    bind(mnuServiceItems, [this] { openSingle("TFrmServiceInfo", ShowMode::Modeless); });
    bind(mnuCountTopUp, [this] { openSingle("TFrmAddCardCount", ShowMode::Modeless); });
    bind(mnuCountSale, [this] { openSingle("TFrmCountCardSale", ShowMode::Modeless); });
    bind(mnuCountQuery, [this] { openSingle("TFrmServiceInfoQuery", ShowMode::Modeless); });
    bind(mnuCountStatistics, [this] { openSingle("TFrmCardCountStatics", ShowMode::Modeless); });
    bind(mnuCountReturn, [this] { openSingle("TFrmCardCountReturn", ShowMode::Modeless); });
    bind(tbProducts, [this] { ProductsClick(); });
    bind(mnuProducts, [this] { ProductsClick(); });
    bind(tbStatistics, [this] { StatisticsClick(); });
    bind(mnuStatistics, [this] { StatisticsClick(); });
    bind(mnuReconcile, [this] { ReconcileClick(); });
    bind(tbSettings, [this] { SettingsClick(); });
    bind(mnuSettings, [this] { SettingsClick(); });
    bind(tbBackup, [this] { BackupClick(); });
    bind(mnuImportMembers, [this] { ImportClick(0); });
    bind(mnuImportProducts, [this] { ImportClick(1); });
    bind(tbRestore, [this] { RestoreClick(); });
    bind(tbPassword, [this] { PasswordClick(); });
    bind(mnuPassword, [this] { PasswordClick(); });
    bind(mnuPublish, [this] { PublishClick(); });
    bind(mnuUpgrade, [this] { UpgradeClick(); });
    bind(tbAbout, [this] { AboutClick(); });
    bind(mnuAbout, [this] { AboutClick(); });
    bind(tbExit, [this] { ExitClick(); });
    bind(mnuExit, [this] { ExitClick(); });
    bind(mnuOpenDrawer, [this] { OpenDrawerClick(); });
    bind(tbShiftClose, [this] { ShiftCloseClick(); });
    bind(mnuShiftClose, [this] { ShiftCloseClick(); });
    bind(mnuDayClose, [this] { AdminListClick("TFrmDayClose"); });
    bind(mnuShiftList, [this] { AdminListClick("TFrmShiftList"); });
    // the toolbar's publish button has no action of its own
    sbBackupWarning.visible = false;
    // 60 × 1000 ms is one minute; the timer runs from onShow to onClose.
    backupTimer_.setInterval(60 * 1000);
    connect(&backupTimer_, &QTimer::timeout, this, [this] { run([this] { BackupTimerTick(); }); });
}

void TMain::bind(Field& field, std::function<void()> command) {
    // The command is moved into the handler, and refreshCommands runs after it returns, even when
    // the command refused to open anything.
    on(field, Event::Click, [this, command = std::move(command)] {
        command();
        refreshCommands();
    });
}

bool TMain::hasScreen(const char* screenName) const {
    const QString name = QLatin1String(screenName);
    // A screen counts as present if the registry already holds one or can make one.
    return ctx_.screens.find(name) != nullptr || ctx_.screens.canMake(name);
}

void TMain::refreshCommands() {
    const auto enable = [this](std::initializer_list<Field*> fields, const char* screen) {
        const bool on = hasScreen(screen);
        for (Field* f : fields)
            f->enabled = on;
    };
    enable({&tbCreateCard, &mnuCreateCard}, "TCreateCard");
    // The byte array is kept in a local, so the pointer passed to enable stays valid for the whole
    // call.
    const QByteArray sale = saleScreenName().toLatin1();
    enable({&tbSale, &mnuSale}, sale.constData());
    enable({&tbReturn, &mnuReturn}, "TFrmSaleReturn");
    enable({&tbQuery, &mnuQuery}, "TViewForm");
    enable({&tbMembers, &mnuMembers}, "TMemberForm");
    enable({&tbRecharge, &mnuRecharge}, "TAddMoney_Frm");
    enable({&tbRedeem, &mnuRedeem}, "TCashForm");
    enable({&tbCountCard}, "TJiciForm");
    enable({&mnuServiceItems}, "TFrmServiceInfo");
    enable({&mnuCountTopUp}, "TFrmAddCardCount");
    enable({&mnuCountSale}, "TFrmCountCardSale");
    enable({&mnuCountQuery}, "TFrmServiceInfoQuery");
    enable({&mnuCountStatistics}, "TFrmCardCountStatics");
    enable({&mnuCountReturn}, "TFrmCardCountReturn");
    enable({&tbProducts, &mnuProducts}, "TFPro2");
    enable({&tbStatistics, &mnuStatistics}, "TFTongji");
    enable({&mnuReconcile}, "TFrmReconciliation");
    enable({&tbSettings, &mnuSettings}, "TOptionForm");
    enable({&tbBackup}, "TFrmBackupDatabase");
    enable({&mnuImportMembers, &mnuImportProducts}, "TFrmImport");
    enable({&tbRestore}, "TFrmRestoreDatabase");
    enable({&tbPassword, &mnuPassword}, "TModiPwdForm");
    enable({&tbAbout, &mnuAbout}, "TAboutBox");
    enable({&tbShiftClose, &mnuShiftClose}, "TFrmShiftClose");
    enable({&mnuDayClose}, "TFrmDayClose");
    enable({&mnuShiftList}, "TFrmShiftList");
}

void TMain::onShow() {
    sbWelcome.text = ShellTexts::WelcomeText;
    const LoginState& s = ctx_.state;
    sbOperator.text = QStringLiteral("操作员：") + s.MyAdminName.trimmed();
    sbStore.text = QStringLiteral("门店：") +
                   (s.MyDianMianID.isEmpty() || s.MyDianMianID == QLatin1String("0") ? QStringLiteral("全部")
                                                                                     : s.MyDianMianID);
    sbDatabase.text = QStringLiteral("数据库：") + s.ConnectionString;
    caption = ShellTexts::AppTitle;
    // Any switch value but "0" shows the toolbar's publish button.
    tbPublish.visible = ShellTexts::PublishButtonSwitch != QLatin1String("0");
    refreshCommands();
    // The status is computed at once, so it does not wait a minute for the first tick.
    refreshBackupStatus(clock());
    backupTimer_.start();
}

void TMain::onClose() {
    backupTimer_.stop();
    // During BackToLogin the window closes without the on-exit backup and without quitting.
    if (backingToLogin_)
        return;
    const BackupSettings settings = BackupSettings::read(ctx_.db.config().settingsFile);
    // The on-exit backup runs only in OnExit mode with an open database; a failure is logged and
    // shown, and the program quits regardless.
    if (settings.mode == BackupSettings::Mode::OnExit && ctx_.db.isOpen()) {
        const QString failure = AutoBackup(ctx_.db, settings).run(clock());
        if (!failure.isEmpty()) {
            qWarning("automatic backup failed: %s", qPrintable(failure));
            ctx_.ui.showMessage(QStringLiteral("自动备份失败！\n") + failure);
        }
    }
    // closing the main window in any way ends the program; open screens are discarded
    ctx_.ui.quit(0);
}

void TMain::BackupTimerTick() {
    const QDateTime now = clock();
    const BackupSettings settings = BackupSettings::read(ctx_.db.config().settingsFile);
    AutoBackup backup(ctx_.db, settings);
    // After a failure the next try waits 15 × 60 = 900 seconds: a failure at 10:00 skips the ticks
    // from 10:01 to 10:14, and at 10:15 secsTo gives 900, not below it, so the backup runs again.
    const bool retryWait =
        !backupFailure_.isEmpty() && lastBackupTry_.isValid() && lastBackupTry_.secsTo(now) < 15 * 60;
    if (!retryWait && ctx_.db.isOpen() && BackupSchedule::dailyDue(settings, backup.lastGood(), now)) {
        lastBackupTry_ = now;
        // run returns an empty string on success and the reason otherwise, which the status bar
        // shows until a later run succeeds.
        backupFailure_ = backup.run(now);
        if (!backupFailure_.isEmpty())
            qWarning("automatic backup failed: %s", qPrintable(backupFailure_));
    }
    refreshBackupStatus(now);
}

void TMain::refreshBackupStatus(const QDateTime& now) {
    const BackupSettings settings = BackupSettings::read(ctx_.db.config().settingsFile);
    const std::optional<QDateTime> last = AutoBackup(ctx_.db, settings).lastGood();
    if (last)
        sbBackup.text = QStringLiteral("上次备份：") + last->toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    else
        sbBackup.text = settings.mode == BackupSettings::Mode::Off ? QStringLiteral("自动备份：未开启")
                                                                   : QStringLiteral("尚无自动备份");
    // A kept failure belongs to the daily schedule, so any other mode drops it and its warning.
    if (settings.mode != BackupSettings::Mode::Daily)
        backupFailure_.clear(); // a failure of the daily schedule
    const bool stale = BackupSchedule::stale(settings, last, now);
    sbBackupWarning.visible = stale || !backupFailure_.isEmpty();
    // A failure takes precedence over staleness in the warning text; the stale wording depends on
    // whether the mode is Daily.
    if (!backupFailure_.isEmpty())
        sbBackupWarning.text = QStringLiteral("自动备份失败：") + backupFailure_;
    else if (stale)
        sbBackupWarning.text = settings.mode == BackupSettings::Mode::Daily
                                   ? QStringLiteral("已超过一天没有备份，请检查自动备份！")
                                   : QStringLiteral("已超过一周没有备份，请检查自动备份！");
    else
        sbBackupWarning.text.clear();
}

void TMain::BackToLogin() {
    // Set only while this window closes, so onClose returns early; cleared right after so a later
    // close ends the program again.
    backingToLogin_ = true;
    // Every other visible screen is closed first, then this window.
    for (ScreenModel* s : ctx_.screens.all()) {
        if (s != this && ctx_.ui.isScreenVisible(*s))
            ctx_.ui.closeScreen(*s);
    }
    ctx_.ui.closeScreen(*this);
    backingToLogin_ = false;
    LoginState& s = ctx_.state;
    // The operator's name, id, group and user id are forgotten, so nothing from the old login
    // carries over.
    s.MyAdminName.clear();
    s.MyAdminID.clear();
    s.MyAdminGroup.clear();
    s.MyUserID.clear();
    if (auto* login = ctx_.screens.as<TLoginForm>(QStringLiteral("TLoginForm"))) {
        // startOver runs before the login window is shown, so closing that window will end the
        // program again.
        login->startOver();
        ctx_.ui.showScreen(*login, ShowMode::Modeless);
    }
}

void TMain::openSingle(const char* screenName, ShowMode mode) {
    // Shows the registry's own instance; nothing happens when the registry has none.
    if (ScreenModel* s = ctx_.screens.find(QLatin1String(screenName)))
        ctx_.ui.showScreen(*s, mode);
}

void TMain::openFresh(const char* screenName) {
    // A new instance is made for each call, shown modally, and destroyed when this method returns.
    std::unique_ptr<ScreenModel> s = ctx_.screens.make(QLatin1String(screenName));
    if (s)
        ctx_.ui.showScreen(*s, ShowMode::Modal);
}

QString TMain::saleScreenName() const {
    const QString& mode = ctx_.state.SaoMaYes;
    // "1" opens TSale3Form, "2" TFrmRetailInputBill, "3" TFrmThirdModel; any other value, empty
    // included, gives TSaleForm.
    if (mode == QLatin1String("1"))
        return QStringLiteral("TSale3Form");
    if (mode == QLatin1String("2"))
        return QStringLiteral("TFrmRetailInputBill");
    if (mode == QLatin1String("3"))
        return QStringLiteral("TFrmThirdModel");
    return QStringLiteral("TSaleForm");
}

void TMain::CreateCardClick() {
    openSingle("TCreateCard", ShowMode::Modeless);
}

void TMain::SaleClick() {
    const QByteArray name = saleScreenName().toLatin1();
    // Only the plain TSaleForm opens modelessly; the other sale screens are modal.
    openSingle(name.constData(), name == "TSaleForm" ? ShowMode::Modeless : ShowMode::Modal);
}

void TMain::ReturnClick() {
    openSingle("TFrmSaleReturn", ShowMode::Modeless);
}

void TMain::QueryClick() {
    openSingle("TViewForm", ShowMode::Modeless);
}

void TMain::MembersClick() {
    openSingle("TMemberForm", ShowMode::Modal);
}

void TMain::RechargeClick(ShowMode mode) {
    openSingle("TAddMoney_Frm", mode);
}

void TMain::RedeemClick() {
    // Member-related screens that are open are closed before the redemption screen is shown.
    CloseMemberScreens();
    openSingle("TCashForm", ShowMode::Modeless);
}

void TMain::CountCardClick() {
    openSingle("TJiciForm", ShowMode::Modeless);
}

void TMain::ProductsClick() {
    // The product screen opens only when the stored sales mode is exactly "1".
    if (SettingsStore(ctx_.db).salesMode() != QLatin1String("1")) {
        ctx_.ui.showMessage(QStringLiteral("对不起,此功能只能在系统支持扫码并做为独立软件时才可以使用!"));
        return;
    }
    openFresh("TFPro2");
}

void TMain::StatisticsClick() {
    openFresh("TFTongji");
}

void TMain::ReconcileClick() {
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    openFresh("TFrmReconciliation");
}

void TMain::SettingsClick() {
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    openSingle("TOptionForm", ShowMode::Modal);
}

void TMain::BackupClick() {
    openSingle("TFrmBackupDatabase", ShowMode::Modeless);
}

void TMain::ImportClick(int kind) {
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    // qobject_cast yields null when the registry's screen is missing or is not a TFrmImport, and
    // then nothing opens.
    auto* import = qobject_cast<TFrmImport*>(ctx_.screens.find(QStringLiteral("TFrmImport")));
    if (!import)
        return;
    import->cb_Kind.itemIndex = kind;
    import->cb_Kind.text = import->cb_Kind.items.value(kind);
    ctx_.ui.showScreen(*import, ShowMode::Modal);
}

void TMain::RestoreClick() {
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    openSingle("TFrmRestoreDatabase", ShowMode::Modal);
}

void TMain::PasswordClick() {
    openFresh("TModiPwdForm");
}

void TMain::PublishClick() {
    ctx_.ui.openUrl(ShellTexts::InfoPageUrl);
}

void TMain::UpgradeClick() {
    ctx_.ui.openUrl(ShellTexts::UpgradePageUrl);
}

void TMain::AboutClick() {
    openFresh("TAboutBox");
}

void TMain::ExitClick() {
    ctx_.ui.closeScreen(*this);
}

void TMain::ShiftCloseClick() {
    auto* closer = ctx_.screens.as<ShiftCloser>(QStringLiteral("TFrmShiftClose"));
    // The operator is logged out only when closeShift reports a closed shift.
    if (closer && closer->closeShift())
        LogOut();
}

void TMain::AdminListClick(const char* screenName) {
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    openSingle(screenName, ShowMode::Modeless);
}

void TMain::LogOut() {
    BackToLogin();
}

void TMain::CloseMemberScreens() {
    // Only screens that the registry holds and that are visible get closed; the others are
    // skipped.
    for (const char* name : {"TCreateCard", "TSaleForm", "TMemberForm", "TModiMemberInfo", "TCashForm",
                             "TOptionForm", "TViewForm"}) {
        ScreenModel* s = ctx_.screens.find(QLatin1String(name));
        if (s && ctx_.ui.isScreenVisible(*s))
            ctx_.ui.closeScreen(*s);
    }
}

void TMain::OpenDrawerClick() {
    if (!ctx_.state.isAdministrator()) {
        ctx_.ui.showMessage(ShellTexts::NotAdministrator);
        return;
    }
    // Nothing happens until useReceiptOutput has supplied the receipt printer.
    if (!receipts_)
        return;
    CashDrawer drawer(ctx_, *receipts_);
    // A drawer turned off in the receipt settings is refused with a message instead of being
    // opened.
    if (!drawer.settings().enabled) {
        ctx_.ui.showMessage(QStringLiteral("钱箱未启用，请在设置的小票设置中启用钱箱！"));
        return;
    }
    drawer.openWithoutSale(); // a drawer that does not open is reported and not recorded
}

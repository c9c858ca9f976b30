#include "shell/TMain.h"

#include "base/ShellTexts.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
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
    bind(tbSettings, [this] { SettingsClick(); });
    bind(mnuSettings, [this] { SettingsClick(); });
    bind(tbBackup, [this] { BackupClick(); });
    bind(tbPassword, [this] { PasswordClick(); });
    bind(mnuPassword, [this] { PasswordClick(); });
    bind(mnuPublish, [this] { PublishClick(); });
    bind(mnuUpgrade, [this] { UpgradeClick(); });
    bind(tbAbout, [this] { AboutClick(); });
    bind(mnuAbout, [this] { AboutClick(); });
    bind(tbExit, [this] { ExitClick(); });
    bind(mnuExit, [this] { ExitClick(); });
    bind(tbShiftClose, [this] { ShiftCloseClick(); });
    bind(mnuShiftClose, [this] { ShiftCloseClick(); });
    bind(mnuDayClose, [this] { AdminListClick("TFrmDayClose"); });
    bind(mnuShiftList, [this] { AdminListClick("TFrmShiftList"); });
    // the toolbar's publish button has no action of its own
}

void TMain::bind(Field& field, std::function<void()> command) {
    on(field, Event::Click, [this, command = std::move(command)] {
        command();
        refreshCommands();
    });
}

bool TMain::hasScreen(const char* screenName) const {
    const QString name = QLatin1String(screenName);
    return ctx_.screens.find(name) != nullptr || ctx_.screens.canMake(name);
}

void TMain::refreshCommands() {
    const auto enable = [this](std::initializer_list<Field*> fields, const char* screen) {
        const bool on = hasScreen(screen);
        for (Field* f : fields)
            f->enabled = on;
    };
    enable({&tbCreateCard, &mnuCreateCard}, "TCreateCard");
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
    enable({&tbSettings, &mnuSettings}, "TOptionForm");
    enable({&tbBackup}, "TFrmBackupDatabase");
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
    tbPublish.visible = ShellTexts::PublishButtonSwitch != QLatin1String("0");
    refreshCommands();
}

void TMain::onClose() {
    if (loggingOut_)
        return;
    // closing the main window in any way ends the program; open screens are discarded
    ctx_.ui.quit(0);
}

void TMain::openSingle(const char* screenName, ShowMode mode) {
    if (ScreenModel* s = ctx_.screens.find(QLatin1String(screenName)))
        ctx_.ui.showScreen(*s, mode);
}

void TMain::openFresh(const char* screenName) {
    std::unique_ptr<ScreenModel> s = ctx_.screens.make(QLatin1String(screenName));
    if (s)
        ctx_.ui.showScreen(*s, ShowMode::Modal);
}

QString TMain::saleScreenName() const {
    const QString& mode = ctx_.state.SaoMaYes;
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
    CloseMemberScreens();
    openSingle("TCashForm", ShowMode::Modeless);
}

void TMain::CountCardClick() {
    openSingle("TJiciForm", ShowMode::Modeless);
}

void TMain::ProductsClick() {
    if (SettingsStore(ctx_.db).salesMode() != QLatin1String("1")) {
        ctx_.ui.showMessage(QStringLiteral("对不起,此功能只能在系统支持扫码并做为独立软件时才可以使用!"));
        return;
    }
    openFresh("TFPro2");
}

void TMain::StatisticsClick() {
    openFresh("TFTongji");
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
    for (const char* name : {"TCreateCard", "TSaleForm", "TMemberForm", "TModiMemberInfo", "TViewForm",
                             "TCashForm", "TFrmSaleReturn", "TFrmServiceInfo", "TFrmAddCardCount",
                             "TFrmQueryUserInfo", "TFrmCountCardSale", "TFrmQueryService", "TFrmServiceInfoQuery",
                             "TFrmCardCountStatics", "TFrmCardCountReturn", "TJiciForm", "TFrmBackupDatabase",
                             "TAddMoney_Frm", "TFrmDayClose", "TFrmShiftList"}) {
        ScreenModel* s = ctx_.screens.find(QLatin1String(name));
        if (s && ctx_.ui.isScreenVisible(*s))
            ctx_.ui.closeScreen(*s);
    }
    loggingOut_ = true;
    ctx_.ui.closeScreen(*this);
    loggingOut_ = false;
    LoginState& s = ctx_.state;
    s.MyAdminName.clear();
    s.MyAdminID.clear();
    s.MyAdminGroup.clear();
    s.MyUserID.clear();
    if (ScreenModel* login = ctx_.screens.find(QStringLiteral("TLoginForm")))
        ctx_.ui.showScreen(*login, ShowMode::Modeless);
}

void TMain::CloseMemberScreens() {
    for (const char* name : {"TCreateCard", "TSaleForm", "TMemberForm", "TModiMemberInfo", "TCashForm",
                             "TOptionForm", "TViewForm"}) {
        ScreenModel* s = ctx_.screens.find(QLatin1String(name));
        if (s && ctx_.ui.isScreenVisible(*s))
            ctx_.ui.closeScreen(*s);
    }
}

#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// The main window: a toolbar and a menu bar that open every other screen, and the status bar.
// A command whose screen is not part of the build is shown disabled.
class TMain : public ScreenModel {
    Q_OBJECT
public:
    explicit TMain(AppContext& ctx);

    // toolbar, left to right
    Field tbCreateCard{this, "tbCreateCard"};
    Field tbSale{this, "tbSale"};
    Field tbReturn{this, "tbReturn"};
    Field tbQuery{this, "tbQuery"};
    Field tbMembers{this, "tbMembers"};
    Field tbRecharge{this, "tbRecharge"};
    Field tbRedeem{this, "tbRedeem"};
    Field tbCountCard{this, "tbCountCard"};
    Field tbProducts{this, "tbProducts"};
    Field tbStatistics{this, "tbStatistics"};
    Field tbSettings{this, "tbSettings"};
    Field tbBackup{this, "tbBackup"};
    Field tbPassword{this, "tbPassword"};
    Field tbPublish{this, "tbPublish"};
    Field tbAbout{this, "tbAbout"};
    Field tbExit{this, "tbExit"};
    Field tbShiftClose{this, "tbShiftClose"};

    // menu
    Field mnuCreateCard{this, "mnuCreateCard"};
    Field mnuSale{this, "mnuSale"};
    Field mnuReturn{this, "mnuReturn"};
    Field mnuQuery{this, "mnuQuery"};
    Field mnuMembers{this, "mnuMembers"};
    Field mnuRecharge{this, "mnuRecharge"};
    Field mnuRedeem{this, "mnuRedeem"};
    Field mnuServiceItems{this, "mnuServiceItems"};
    Field mnuCountTopUp{this, "mnuCountTopUp"};
    Field mnuCountSale{this, "mnuCountSale"};
    Field mnuCountQuery{this, "mnuCountQuery"};
    Field mnuCountStatistics{this, "mnuCountStatistics"};
    Field mnuCountReturn{this, "mnuCountReturn"};
    Field mnuProducts{this, "mnuProducts"};
    Field mnuStatistics{this, "mnuStatistics"};
    Field mnuSettings{this, "mnuSettings"};
    Field mnuPassword{this, "mnuPassword"};
    Field mnuPublish{this, "mnuPublish"};
    Field mnuUpgrade{this, "mnuUpgrade"};
    Field mnuAbout{this, "mnuAbout"};
    Field mnuExit{this, "mnuExit"};
    Field mnuShiftClose{this, "mnuShiftClose"};
    Field mnuDayClose{this, "mnuDayClose"};   // administrators
    Field mnuShiftList{this, "mnuShiftList"}; // administrators

    // the status bar: who is logged in, at which store, the welcome text, and the database in use
    Field sbOperator{this, "sbOperator"};
    Field sbWelcome{this, "sbWelcome"};
    Field sbStore{this, "sbStore"};
    Field sbDatabase{this, "sbDatabase"};

    // commands
    void CreateCardClick();
    void SaleClick();
    void ReturnClick();
    void QueryClick();
    void MembersClick();
    void RechargeClick(ShowMode mode);
    void RedeemClick();
    void CountCardClick();
    void ProductsClick();
    void StatisticsClick();
    void SettingsClick();
    void BackupClick();
    void PasswordClick();
    void PublishClick();
    void UpgradeClick();
    void AboutClick();
    void ExitClick();
    // "交班": the shift close screen; a closed shift logs the operator out.
    void ShiftCloseClick();
    // Back to the login window: every other window closed, the operator forgotten.
    void LogOut();
    // "日结" and "交班记录": administrators only, like the settings.
    void AdminListClick(const char* screenName);

    // Closes, in this order, card creation, the plain consumption screen, the member list, member
    // edit, points redemption, settings and the member query, those of them that are open.
    void CloseMemberScreens();

    // The screen the consumption command opens for the sales mode now in force.
    QString saleScreenName() const;
    // Enables each command whose screen exists; called again after every command, since a
    // settings change may switch the sales mode.
    void refreshCommands();

protected:
    void onShow() override;
    void onClose() override;

private:
    void openSingle(const char* screenName, ShowMode mode);
    void openFresh(const char* screenName);
    bool hasScreen(const char* screenName) const;
    void bind(Field& field, std::function<void()> command);

    AppContext& ctx_;
    bool loggingOut_ = false;
};

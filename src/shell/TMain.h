#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class ReceiptOutput;
#include <QDateTime>
#include <QTimer>

#include <functional>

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
    Field tbRestore{this, "tbRestore"};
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
    Field mnuReconcile{this, "mnuReconcile"}; // administrators only
    Field mnuSettings{this, "mnuSettings"};
    Field mnuImportMembers{this, "mnuImportMembers"};
    Field mnuImportProducts{this, "mnuImportProducts"};
    Field mnuPassword{this, "mnuPassword"};
    Field mnuPublish{this, "mnuPublish"};
    Field mnuUpgrade{this, "mnuUpgrade"};
    Field mnuAbout{this, "mnuAbout"};
    Field mnuExit{this, "mnuExit"};
    Field mnuOpenDrawer{this, "mnuOpenDrawer"}; // "开钱箱", administrators only
    Field mnuShiftClose{this, "mnuShiftClose"};
    Field mnuDayClose{this, "mnuDayClose"};   // administrators
    Field mnuShiftList{this, "mnuShiftList"}; // administrators

    // the status bar: who is logged in, at which store, the welcome text, and the database in use
    Field sbOperator{this, "sbOperator"};
    Field sbWelcome{this, "sbWelcome"};
    Field sbStore{this, "sbStore"};
    Field sbDatabase{this, "sbDatabase"};
    // the last good automatic backup, and a warning when it is older than the setting allows
    Field sbBackup{this, "sbBackup"};
    Field sbBackupWarning{this, "sbBackupWarning"};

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
    void ReconcileClick();
    void SettingsClick();
    void BackupClick();
    // "导入会员", "导入产品": administrators only
    void ImportClick(int kind);
    void RestoreClick();
    void PasswordClick();
    void PublishClick();
    void UpgradeClick();
    void AboutClick();
    void ExitClick();
    // Opens the cash drawer without a sale, recorded with the operator and the time.
    void OpenDrawerClick();

    // The receipt printer the cash drawer hangs on (the application's receipt output).
    void useReceiptOutput(ReceiptOutput& output) { receipts_ = &output; }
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

    // Closes every screen and this window, and shows the login window again, without ending the
    // program (after a restore, whose data the operators and screens must read afresh).
    void BackToLogin();
    // Every minute while the window is shown: the daily backup when it is due, and the status bar.
    void BackupTimerTick();
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    const QTimer& backupTimer() const { return backupTimer_; }

protected:
    void onShow() override;
    void onClose() override;

private:
    void openSingle(const char* screenName, ShowMode mode);
    void openFresh(const char* screenName);
    bool hasScreen(const char* screenName) const;
    void bind(Field& field, std::function<void()> command);
    void refreshBackupStatus(const QDateTime& now);

    AppContext& ctx_;
    ReceiptOutput* receipts_ = nullptr;
    QTimer backupTimer_;
    bool backingToLogin_ = false;
    QString backupFailure_;   // why the last automatic backup failed, empty when it did not
    QDateTime lastBackupTry_; // a failed daily backup is tried again a while later, not every tick
};

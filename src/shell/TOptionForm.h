#pragma once

#include "screen/AppContext.h"
#include "screen/GridNavigator.h"
#include "screen/ScreenModel.h"

#include <memory>

class EditableListModel;

// "设置", for administrators: operators, shopping guides, stores, brands, categories and discounts
// edited in place, and the basic and receipt settings, each saved to its own columns of
// DataSeting and into the login state at once. Every step that shows or changes them refuses
// anyone whose group is not "99", whichever way the screen was opened.
class TOptionForm : public ScreenModel {
    Q_OBJECT
public:
    enum Tab {
        TabAdmin,
        TabDaoGou,
        TabStore,
        TabBrand,
        TabProSort,
        TabBasic,
        TabZhekou,
        TabPrint,
        TabBackup
    };

    explicit TOptionForm(AppContext& ctx);
    ~TOptionForm() override;

    Field tabSettings{this, "tabSettings"}; // itemIndex: the tab shown

    Grid gridAdmin{this, "gridAdmin"};
    Grid gridDaoGou{this, "gridDaoGou"};
    Grid gridStore{this, "gridStore"};
    Grid gridBrand{this, "gridBrand"};
    Grid gridProSort{this, "gridProSort"};
    Grid gridZhekou{this, "gridZhekou"};

    // basic settings
    Field edtCashSeting{this, "edtCashSeting"};   // least points to redeem
    Field edtJifenSeting{this, "edtJifenSeting"}; // points per 100 spent
    Field rbJifenModi{this, "rbJifenModi"};       // the operator may change a line's points
    Field rbJifenFixed{this, "rbJifenFixed"};
    Field rbJinEModi{this, "rbJinEModi"}; // the operator may change a line's price
    Field rbJinEFixed{this, "rbJinEFixed"};
    Field chkScan{this, "chkScan"};                     // scanning
    Field chkContinuousScan{this, "chkContinuousScan"}; // "连续扫码", this till's own
    Field grpFunction{this, "grpFunction"};             // "功能选项"
    Field rbSingle{this, "rbSingle"};
    Field rbTwoFunc{this, "rbTwoFunc"};
    Field rbOtherFunc{this, "rbOtherFunc"};
    Field chk_EnabledCardPwd{this, "chk_EnabledCardPwd"};
    Field edtFloatNum{this, "edtFloatNum"};
    Field btnSaveBasic{this, "btnSaveBasic"};

    // receipt settings
    Field chkAutoPrint{this, "chkAutoPrint"}; // print after payment
    Field lblPrintCount{this, "lblPrintCount"};
    Field edt_PrintCount{this, "edt_PrintCount"};
    Field rb58mm{this, "rb58mm"};
    Field rb80mm{this, "rb80mm"};
    Field biaoti{this, "biaoti"};
    Field piaowei1{this, "piaowei1"};
    Field piaowei2{this, "piaowei2"};
    Field piaowei3{this, "piaowei3"};
    Field piaowei4{this, "piaowei4"};
    Field piaowei5{this, "piaowei5"};
    // the cash drawer on the receipt printer, this till's own (settings file)
    Field chkDrawer{this, "chkDrawer"}; // open it when a payment takes cash
    Field rbDrawerPin2{this, "rbDrawerPin2"};
    Field rbDrawerPin5{this, "rbDrawerPin5"};
    Field edtDrawerOnMs{this, "edtDrawerOnMs"};   // pulse, ms
    Field edtDrawerOffMs{this, "edtDrawerOffMs"}; // pause after it, ms
    Field btnSavePrint{this, "btnSavePrint"};

    // automatic backups, this till's own (its settings file)
    Field rbBackupOff{this, "rbBackupOff"};
    Field rbBackupOnExit{this, "rbBackupOnExit"};
    Field rbBackupDaily{this, "rbBackupDaily"};
    Field edtBackupTime{this, "edtBackupTime"}; // daily: "22:00"
    Field edtBackupFolder{this, "edtBackupFolder"};
    Field btnBackupFolder{this, "btnBackupFolder"};
    Field edtBackupKeep{this, "edtBackupKeep"}; // how many to keep
    Field btnSaveBackup{this, "btnSaveBackup"};

    GridNavigator& navigator(Tab tab);
    EditableListModel* listModel(Tab tab);

    void OptoinFormOnShow();
    void tabBasicShow();
    void tabSettingsChange();
    void chkScanClick();
    void chkAutoPrintClick();
    void edt_PrintCountChange();
    void btnSaveBasicClick();
    void btnSavePrintClick();
    void rbBackupClick();
    void btnBackupFolderClick();
    void btnSaveBackupClick();

protected:
    void onShow() override { OptoinFormOnShow(); }
    void onClose() override;

private:
    // the refusal for anyone but an administrator, empty for an administrator
    QString refusal() const;
    // false, with the refusal shown, for anyone but an administrator
    bool mayChangeSettings();
    void loadGrids();
    void selectMode(const QString& mode);
    void loadBackupSettings();

    AppContext& ctx_;
    std::unique_ptr<GridNavigator> navigators_[TabPrint + 1];
    std::unique_ptr<EditableListModel> models_[TabPrint + 1];
};

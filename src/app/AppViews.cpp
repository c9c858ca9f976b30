/*
 * Tells the Qt UI how to build a widget for each screen model. For every screen class it
 * registers, under the class's name, a function that takes the generic ScreenModel, casts it to
 * the concrete model type and returns a new view built on it. The UI can then show any screen,
 * whether a single instance held by AppScreens or one made per opening, knowing only its name.
 * registerAppViews must run before a screen is first shown; Application calls it before AppScreens
 * is built.
 */
#include "app/AppViews.h"

#include "bills/TFrmPayType.h"
#include "bills/TFrmRetailInputBill.h"
#include "bills/TFrmReturnDialog.h"
#include "bills/TFrmSaleReturn.h"
#include "bills/TFrmThirdModel.h"
#include "bills/TFrmThirdModelPayType.h"
#include "bills/views/TFrmPayTypeView.h"
#include "bills/views/TFrmRetailInputBillView.h"
#include "bills/views/TFrmReturnDialogView.h"
#include "bills/views/TFrmSaleReturnView.h"
#include "bills/views/TFrmThirdModelPayTypeView.h"
#include "bills/views/TFrmThirdModelView.h"
#include "countcards/TFrmAddCardCount.h"
#include "countcards/TFrmCardCountReturn.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmCountCardSale.h"
#include "countcards/TFrmModiServiceInfo.h"
#include "countcards/TFrmQueryService.h"
#include "countcards/TFrmServiceInfo.h"
#include "countcards/TFrmServiceInfoQuery.h"
#include "countcards/TJiciForm.h"
#include "countcards/views/TFrmAddCardCountView.h"
#include "countcards/views/TFrmCardCountReturnView.h"
#include "countcards/views/TFrmCardCountStaticsView.h"
#include "countcards/views/TFrmCountCardSaleView.h"
#include "countcards/views/TFrmModiServiceInfoView.h"
#include "countcards/views/TFrmQueryServiceView.h"
#include "countcards/views/TFrmServiceInfoQueryView.h"
#include "countcards/views/TFrmServiceInfoView.h"
#include "countcards/views/TJiciFormView.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCashForm.h"
#include "members/TCreateCard.h"
#include "members/TFrmCardPwd.h"
#include "members/TFrmQueryUserInfo.h"
#include "members/TFrmBirthdays.h"
#include "members/TMemberForm.h"
#include "members/TModiMemberInfo.h"
#include "members/TViewForm.h"
#include "members/views/TAddMoney_FrmView.h"
#include "members/views/TCashFormView.h"
#include "members/views/TCreateCardView.h"
#include "members/views/TFrmCardPwdView.h"
#include "members/views/TFrmQueryUserInfoView.h"
#include "members/views/TFrmBirthdaysView.h"
#include "members/views/TMemberFormView.h"
#include "members/views/TModiMemberInfoView.h"
#include "members/views/TViewFormView.h"
#include "reports/TFTongji.h"
#include "reports/TFrmExcelOption.h"
#include "reports/TFrmReconciliation.h"
#include "reports/views/TFTongjiView.h"
#include "reports/views/TFrmExcelOptionView.h"
#include "reports/views/TFrmReconciliationView.h"
#include "reports/TFrmShiftClose.h"
#include "reports/TFrmDayClose.h"
#include "reports/TFrmShiftList.h"
#include "reports/views/TFrmShiftCloseView.h"
#include "reports/views/TFrmDayCloseView.h"
#include "reports/views/TFrmShiftListView.h"
#include "sales/TFPro2.h"
#include "sales/TFrmGoodsQuery.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSale3Form.h"
#include "sales/TSaleForm.h"
#include "sales/views/TFPro2View.h"
#include "sales/views/TFrmGoodsQueryView.h"
#include "sales/views/TPayType_FrmView.h"
#include "sales/views/TSale3FormView.h"
#include "sales/views/TSaleFormView.h"
#include "shell/TAboutBox.h"
#include "shell/TFrmBackupDatabase.h"
#include "shell/TFrmImport.h"
#include "shell/TFrmRestoreDatabase.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/TModiPwdForm.h"
#include "shell/TOptionForm.h"
#include "shell/Tmorvane.h"
#include "shell/views/TAboutBoxView.h"
#include "shell/views/TFrmBackupDatabaseView.h"
#include "shell/views/TFrmImportView.h"
#include "shell/views/TFrmRestoreDatabaseView.h"
#include "shell/views/TLoginFormView.h"
#include "shell/views/TMainView.h"
#include "shell/views/TModiPwdFormView.h"
#include "shell/views/TOptionFormView.h"
#include "shell/views/TmorvaneView.h"
#include "ui/QtUi.h"

namespace {
// The lambda captures nothing, so it keeps no state between calls and allocates a fresh View on
// each one. The static_cast is unchecked: the ScreenModel passed in must really be a Model. That
// holds only while the string given here is the name the matching model reports as its screenName,
// so the name and the two template arguments must always be changed together.
template <class Model, class View> void add(QtUi& ui, const char* screenName) {
    // QLatin1String reads the name as single-byte text, which suits the plain ASCII class names
    // passed below.
    ui.registerView(QLatin1String(screenName),
                    [](ScreenModel& m) -> QWidget* { return new View(static_cast<Model&>(m)); });
}
} // namespace

// Each line pairs a model type, its view type and the name the UI looks it up by; all three must
// agree.
void registerAppViews(QtUi& ui) {
    // Splash, main window and login: the three screens AppScreens also exposes directly.
    add<Tmorvane, TmorvaneView>(ui, "Tmorvane");
    add<TMain, TMainView>(ui, "TMain");
    add<TLoginForm, TLoginFormView>(ui, "TLoginForm");
    // TAboutBox, TModiPwdForm, TFPro2, TFTongji and TFrmReconciliation are made per opening by
    // AppScreens factories, so each showing wraps a freshly made model in a freshly made view.
    add<TAboutBox, TAboutBoxView>(ui, "TAboutBox");
    add<TOptionForm, TOptionFormView>(ui, "TOptionForm");
    add<TModiPwdForm, TModiPwdFormView>(ui, "TModiPwdForm");
    add<TFrmBackupDatabase, TFrmBackupDatabaseView>(ui, "TFrmBackupDatabase");
    add<TFrmRestoreDatabase, TFrmRestoreDatabaseView>(ui, "TFrmRestoreDatabase");
    add<TFrmCardPwd, TFrmCardPwdView>(ui, "TFrmCardPwd");
    add<TFPro2, TFPro2View>(ui, "TFPro2");
    add<TFrmGoodsQuery, TFrmGoodsQueryView>(ui, "TFrmGoodsQuery");
    // The retail bill, payment and return screens from the bills folder; the payment screens among
    // them were given the receipt slot when AppScreens built them.
    add<TFrmRetailInputBill, TFrmRetailInputBillView>(ui, "TFrmRetailInputBill");
    add<TFrmPayType, TFrmPayTypeView>(ui, "TFrmPayType");
    add<TFrmThirdModel, TFrmThirdModelView>(ui, "TFrmThirdModel");
    add<TFrmThirdModelPayType, TFrmThirdModelPayTypeView>(ui, "TFrmThirdModelPayType");
    add<TFrmSaleReturn, TFrmSaleReturnView>(ui, "TFrmSaleReturn");
    add<TFrmReturnDialog, TFrmReturnDialogView>(ui, "TFrmReturnDialog");
    // Member and card screens, followed by the sales screens from TSale3Form on.
    add<TAddMoney_Frm, TAddMoney_FrmView>(ui, "TAddMoney_Frm");
    add<TCashForm, TCashFormView>(ui, "TCashForm");
    add<TCreateCard, TCreateCardView>(ui, "TCreateCard");
    add<TMemberForm, TMemberFormView>(ui, "TMemberForm");
    add<TFrmBirthdays, TFrmBirthdaysView>(ui, "TFrmBirthdays");
    add<TModiMemberInfo, TModiMemberInfoView>(ui, "TModiMemberInfo");
    add<TSale3Form, TSale3FormView>(ui, "TSale3Form");
    add<TSaleForm, TSaleFormView>(ui, "TSaleForm");
    add<TPayType_Frm, TPayType_FrmView>(ui, "TPayType_Frm");
    add<TViewForm, TViewFormView>(ui, "TViewForm");
    add<TFrmQueryUserInfo, TFrmQueryUserInfoView>(ui, "TFrmQueryUserInfo");
    add<TFrmExcelOption, TFrmExcelOptionView>(ui, "TFrmExcelOption");
    // The shift close, day close and shift list screens, each built by AppScreens with the receipt
    // slot.
    add<TFrmShiftClose, TFrmShiftCloseView>(ui, "TFrmShiftClose");
    add<TFrmDayClose, TFrmDayCloseView>(ui, "TFrmDayClose");
    add<TFrmShiftList, TFrmShiftListView>(ui, "TFrmShiftList");
    add<TFTongji, TFTongjiView>(ui, "TFTongji");
    add<TFrmReconciliation, TFrmReconciliationView>(ui, "TFrmReconciliation");
    // The count-card and service screens from the countcards folder.
    add<TFrmAddCardCount, TFrmAddCardCountView>(ui, "TFrmAddCardCount");
    add<TFrmCardCountReturn, TFrmCardCountReturnView>(ui, "TFrmCardCountReturn");
    add<TFrmCardCountStatics, TFrmCardCountStaticsView>(ui, "TFrmCardCountStatics");
    add<TFrmCountCardSale, TFrmCountCardSaleView>(ui, "TFrmCountCardSale");
    add<TFrmModiServiceInfo, TFrmModiServiceInfoView>(ui, "TFrmModiServiceInfo");
    add<TFrmQueryService, TFrmQueryServiceView>(ui, "TFrmQueryService");
    add<TFrmServiceInfo, TFrmServiceInfoView>(ui, "TFrmServiceInfo");
    add<TFrmServiceInfoQuery, TFrmServiceInfoQueryView>(ui, "TFrmServiceInfoQuery");
    add<TJiciForm, TJiciFormView>(ui, "TJiciForm");
    // Its model is a single instance added in the AppScreens constructor, so this view always
    // wraps that one object.
    add<TFrmImport, TFrmImportView>(ui, "TFrmImport");
}

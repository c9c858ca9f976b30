#include "app/AppViews.h"

#include "bills/TFrmPayType.h"
#include "bills/TFrmPayTypeView.h"
#include "bills/TFrmRetailInputBill.h"
#include "bills/TFrmRetailInputBillView.h"
#include "bills/TFrmReturnDialog.h"
#include "bills/TFrmReturnDialogView.h"
#include "bills/TFrmSaleReturn.h"
#include "bills/TFrmSaleReturnView.h"
#include "bills/TFrmThirdModel.h"
#include "bills/TFrmThirdModelPayType.h"
#include "bills/TFrmThirdModelPayTypeView.h"
#include "bills/TFrmThirdModelView.h"
#include "countcards/TFrmAddCardCount.h"
#include "countcards/TFrmAddCardCountView.h"
#include "countcards/TFrmCardCountReturn.h"
#include "countcards/TFrmCardCountReturnView.h"
#include "countcards/TFrmCardCountStatics.h"
#include "countcards/TFrmCardCountStaticsView.h"
#include "countcards/TFrmCountCardSale.h"
#include "countcards/TFrmCountCardSaleView.h"
#include "countcards/TFrmModiServiceInfo.h"
#include "countcards/TFrmModiServiceInfoView.h"
#include "countcards/TFrmQueryService.h"
#include "countcards/TFrmQueryServiceView.h"
#include "countcards/TFrmServiceInfo.h"
#include "countcards/TFrmServiceInfoQuery.h"
#include "countcards/TFrmServiceInfoQueryView.h"
#include "countcards/TFrmServiceInfoView.h"
#include "countcards/TJiciForm.h"
#include "countcards/TJiciFormView.h"
#include "members/TAddMoney_Frm.h"
#include "members/TAddMoney_FrmView.h"
#include "members/TCashForm.h"
#include "members/TCashFormView.h"
#include "members/TCreateCard.h"
#include "members/TCreateCardView.h"
#include "members/TFrmCardPwd.h"
#include "members/TFrmCardPwdView.h"
#include "members/TFrmQueryUserInfo.h"
#include "members/TFrmQueryUserInfoView.h"
#include "members/TMemberForm.h"
#include "members/TMemberFormView.h"
#include "members/TModiMemberInfo.h"
#include "members/TModiMemberInfoView.h"
#include "members/TViewForm.h"
#include "members/TViewFormView.h"
#include "reports/TFrmExcelOption.h"
#include "reports/TFrmExcelOptionView.h"
#include "sales/TFPro2.h"
#include "sales/TFPro2View.h"
#include "sales/TFrmGoodsQuery.h"
#include "sales/TFrmGoodsQueryView.h"
#include "sales/TPayType_Frm.h"
#include "sales/TPayType_FrmView.h"
#include "sales/TSale3Form.h"
#include "sales/TSale3FormView.h"
#include "sales/TSaleForm.h"
#include "sales/TSaleFormView.h"
#include "reports/TFTongji.h"
#include "reports/TFTongjiView.h"
#include "shell/TAboutBox.h"
#include "shell/TAboutBoxView.h"
#include "shell/TFrmBackupDatabase.h"
#include "shell/TFrmBackupDatabaseView.h"
#include "shell/TLoginForm.h"
#include "shell/TLoginFormView.h"
#include "shell/TMain.h"
#include "shell/TMainView.h"
#include "shell/TModiPwdForm.h"
#include "shell/TModiPwdFormView.h"
#include "shell/TOptionForm.h"
#include "shell/TOptionFormView.h"
#include "shell/Tmorvane.h"
#include "shell/TmorvaneView.h"
#include "ui/QtUi.h"

namespace {
template <class Model, class View> void add(QtUi& ui, const char* screenName) {
    ui.registerView(QLatin1String(screenName),
                    [](ScreenModel& m) -> QWidget* { return new View(static_cast<Model&>(m)); });
}
} // namespace

void registerAppViews(QtUi& ui) {
    add<Tmorvane, TmorvaneView>(ui, "Tmorvane");
    add<TMain, TMainView>(ui, "TMain");
    add<TLoginForm, TLoginFormView>(ui, "TLoginForm");
    add<TAboutBox, TAboutBoxView>(ui, "TAboutBox");
    add<TOptionForm, TOptionFormView>(ui, "TOptionForm");
    add<TModiPwdForm, TModiPwdFormView>(ui, "TModiPwdForm");
    add<TFrmBackupDatabase, TFrmBackupDatabaseView>(ui, "TFrmBackupDatabase");
    add<TFrmCardPwd, TFrmCardPwdView>(ui, "TFrmCardPwd");
    add<TFPro2, TFPro2View>(ui, "TFPro2");
    add<TFrmGoodsQuery, TFrmGoodsQueryView>(ui, "TFrmGoodsQuery");
    add<TFrmRetailInputBill, TFrmRetailInputBillView>(ui, "TFrmRetailInputBill");
    add<TFrmPayType, TFrmPayTypeView>(ui, "TFrmPayType");
    add<TFrmThirdModel, TFrmThirdModelView>(ui, "TFrmThirdModel");
    add<TFrmThirdModelPayType, TFrmThirdModelPayTypeView>(ui, "TFrmThirdModelPayType");
    add<TFrmSaleReturn, TFrmSaleReturnView>(ui, "TFrmSaleReturn");
    add<TFrmReturnDialog, TFrmReturnDialogView>(ui, "TFrmReturnDialog");
    add<TAddMoney_Frm, TAddMoney_FrmView>(ui, "TAddMoney_Frm");
    add<TCashForm, TCashFormView>(ui, "TCashForm");
    add<TCreateCard, TCreateCardView>(ui, "TCreateCard");
    add<TMemberForm, TMemberFormView>(ui, "TMemberForm");
    add<TModiMemberInfo, TModiMemberInfoView>(ui, "TModiMemberInfo");
    add<TSale3Form, TSale3FormView>(ui, "TSale3Form");
    add<TSaleForm, TSaleFormView>(ui, "TSaleForm");
    add<TPayType_Frm, TPayType_FrmView>(ui, "TPayType_Frm");
    add<TViewForm, TViewFormView>(ui, "TViewForm");
    add<TFrmQueryUserInfo, TFrmQueryUserInfoView>(ui, "TFrmQueryUserInfo");
    add<TFrmExcelOption, TFrmExcelOptionView>(ui, "TFrmExcelOption");
    add<TFTongji, TFTongjiView>(ui, "TFTongji");
    add<TFrmAddCardCount, TFrmAddCardCountView>(ui, "TFrmAddCardCount");
    add<TFrmCardCountReturn, TFrmCardCountReturnView>(ui, "TFrmCardCountReturn");
    add<TFrmCardCountStatics, TFrmCardCountStaticsView>(ui, "TFrmCardCountStatics");
    add<TFrmCountCardSale, TFrmCountCardSaleView>(ui, "TFrmCountCardSale");
    add<TFrmModiServiceInfo, TFrmModiServiceInfoView>(ui, "TFrmModiServiceInfo");
    add<TFrmQueryService, TFrmQueryServiceView>(ui, "TFrmQueryService");
    add<TFrmServiceInfo, TFrmServiceInfoView>(ui, "TFrmServiceInfo");
    add<TFrmServiceInfoQuery, TFrmServiceInfoQueryView>(ui, "TFrmServiceInfoQuery");
    add<TJiciForm, TJiciFormView>(ui, "TJiciForm");
}

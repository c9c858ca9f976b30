#include "app/AppViews.h"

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
#include "members/TFrmCardPwd.h"
#include "members/TFrmCardPwdView.h"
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

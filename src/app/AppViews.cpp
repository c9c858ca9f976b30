#include "app/AppViews.h"

#include "members/TFrmCardPwd.h"
#include "members/TFrmCardPwdView.h"
#include "reports/TFrmExcelOption.h"
#include "reports/TFrmExcelOptionView.h"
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
    add<TFrmExcelOption, TFrmExcelOptionView>(ui, "TFrmExcelOption");
}

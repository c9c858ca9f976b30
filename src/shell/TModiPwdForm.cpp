#include "shell/TModiPwdForm.h"

#include "base/PasswordHash.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shell/TMain.h"

TModiPwdForm::TModiPwdForm(AppContext& ctx) : ScreenModel(QStringLiteral("TModiPwdForm"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("修改密码");
    Edit1.maxLength = 20;
    Edit2.maxLength = 20;
    Edit3.maxLength = 20;
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
}

void TModiPwdForm::onShow() {
    Edit1.text = ctx_.state.MyAdminName;
    setFocus(Edit2);
}

void TModiPwdForm::BtnOkClick() {
    const QString name = CleanText(Edit1.text);
    const QString password = CleanText(Edit2.text);
    const QString repeated = CleanText(Edit3.text);
    const auto refuse = [this](const char* message, const Field& focus) {
        ctx_.ui.showMessage(QString::fromUtf8(message));
        setFocus(focus);
    };
    if (name.isEmpty())
        return refuse("请输入操作员！", Edit1);
    if (password.isEmpty())
        return refuse("请输入密码！", Edit2);
    if (repeated.isEmpty())
        return refuse("请重复输入密码！", Edit3);
    if (password != repeated)
        return refuse("两次输入密码不一样！", Edit2);

    Transaction tx(ctx_.db);
    ctx_.db.exec(QStringLiteral("UPDATE admin SET Admin_Name = ?, Admin_Pwd = ? WHERE Admin_ID = ?"),
                 {name, PasswordHash::hash(password), ctx_.state.MyAdminID.toInt()});
    tx.commit();
    ctx_.ui.showMessage(QStringLiteral("修改密码成功，需要重新登录！"));
    Edit2.clear();
    Edit3.clear();
    ctx_.ui.closeScreen(*this);
    if (ScreenModel* mainWindow = ctx_.screens.find(QStringLiteral("TMain")))
        ctx_.ui.closeScreen(*mainWindow); // closing the main window ends the program
}

void TModiPwdForm::BtnCancelClick() {
    Edit2.clear();
    Edit3.clear();
}

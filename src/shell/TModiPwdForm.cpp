/*
 * Lets the logged-in operator change their name and password. onShow fills in the current name
 * from the login state; BtnOkClick cleans the three fields, refuses empty or unequal input with a
 * message and focus on the field to correct, then writes the name and password for the operator's
 * id and closes this window and the main window, which ends the program. Cancel only empties the
 * password fields.
 */
#include "shell/TModiPwdForm.h"

#include "base/TextRules.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shell/OperatorStore.h"
#include "shell/TMain.h"

TModiPwdForm::TModiPwdForm(AppContext& ctx) : ScreenModel(QStringLiteral("TModiPwdForm"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("修改密码");
    edtOperator.maxLength = 20;
    edtPassword.maxLength = 20;
    edtPasswordAgain.maxLength = 20;
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
}

void TModiPwdForm::onShow() {
    edtOperator.text = ctx_.state.MyAdminName;
    setFocus(edtPassword);
}

void TModiPwdForm::BtnOkClick() {
    const QString name = CleanText(edtOperator.text);
    const QString password = CleanText(edtPassword.text);
    const QString repeated = CleanText(edtPasswordAgain.text);
    // Shows the message and puts focus on the given field; every refusal below returns through it.
    const auto refuse = [this](const char* message, const Field& focus) {
        ctx_.ui.showMessage(QString::fromUtf8(message));
        setFocus(focus);
    };
    if (name.isEmpty())
        return refuse("请输入操作员！", edtOperator);
    if (password.isEmpty())
        return refuse("请输入密码！", edtPassword);
    if (repeated.isEmpty())
        return refuse("请重复输入密码！", edtPasswordAgain);
    // On a mismatch, focus goes back to the first password field.
    if (password != repeated)
        return refuse("两次输入密码不一样！", edtPassword);

    // Both the name and the password are written for the logged-in operator's id, so editing the
    // name field renames the operator.
    OperatorStore(ctx_.db).rename(ctx_.state.MyAdminID.toInt(), name, password);
    ctx_.ui.showMessage(QStringLiteral("修改密码成功，需要重新登录！"));
    edtPassword.clear();
    edtPasswordAgain.clear();
    ctx_.ui.closeScreen(*this);
    if (ScreenModel* mainWindow = ctx_.screens.find(QStringLiteral("TMain")))
        ctx_.ui.closeScreen(*mainWindow); // closing the main window ends the program
}

void TModiPwdForm::BtnCancelClick() {
    // Cancel leaves the window open and the name untouched; only the two password fields are
    // emptied.
    edtPassword.clear();
    edtPasswordAgain.clear();
}

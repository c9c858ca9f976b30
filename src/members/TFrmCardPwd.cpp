#include "members/TFrmCardPwd.h"

#include "screen/ScreenOpener.h"

const char* const TFrmCardPwd::Callers[3] = {"TSale3Form", "TSaleForm", "TCashForm"};

TFrmCardPwd::TFrmCardPwd(AppContext& ctx) : ScreenModel(QStringLiteral("TFrmCardPwd"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("请输入卡密码");
    edtCardPwd.maxLength = 10;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

void TFrmCardPwd::onShow() {
    edtCardPwd.clear();
    setFocus(edtCardPwd);
}

void TFrmCardPwd::btnOkClick() {
    const QString password = edtCardPwd.text.trimmed();
    bool answered = false;
    for (const char* name : Callers) {
        ScreenModel* caller = ctx_.screens.find(QLatin1String(name));
        if (!caller)
            continue;
        Field* flag = caller->field(QStringLiteral("lbl_CardPwdFlag"));
        Field* slot = caller->field(QStringLiteral("lbl_CardPwd"));
        if (flag && slot && flag->text == QLatin1String("1")) {
            slot->text = password;
            answered = true;
        }
    }
    if (answered)
        ctx_.ui.closeScreen(*this); // with no caller waiting the prompt stays open
}

void TFrmCardPwd::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

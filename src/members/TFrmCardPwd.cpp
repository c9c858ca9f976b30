/*
 * Shows a modal card-password prompt: askCardPassword displays the screen, then reads answer_
 * after it closes, returning the trimmed text only when OK was pressed.
 */
#include "members/TFrmCardPwd.h"

#include "screen/UiPort.h"

TFrmCardPwd::TFrmCardPwd(AppContext& ctx) : ScreenModel(QStringLiteral("TFrmCardPwd"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("请输入卡密码");
    edtCardPwd.maxLength = 10;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

std::optional<QString> TFrmCardPwd::askCardPassword() {
    // answer_ is reset before showing, so closing through btnClose returns nullopt.
    answer_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    std::optional<QString> answer = answer_;
    answer_.reset();
    edtCardPwd.clear(); // the password typed does not stay in the prompt
    return answer;
}

void TFrmCardPwd::onShow() {
    edtCardPwd.clear();
    setFocus(edtCardPwd);
}

void TFrmCardPwd::btnOkClick() {
    // An empty entry still counts as an answer, so OK with nothing typed returns an empty string
    // rather than nullopt.
    answer_ = edtCardPwd.text.trimmed();
    ctx_.ui.closeScreen(*this);
}

void TFrmCardPwd::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

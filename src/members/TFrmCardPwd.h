#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/CardPasswordPrompt.h"

// "请输入卡密码": the small prompt a screen shows before it uses a member card. "确定" hands the
// typed password (trimmed) back to the screen that asked and closes; "关闭" closes without an answer.
class TFrmCardPwd : public ScreenModel, public CardPasswordPrompt {
    Q_OBJECT
public:
    explicit TFrmCardPwd(AppContext& ctx);

    Field edtCardPwd{this, "edtCardPwd"};
    Field btnOk{this, "btnOk"};
    Field btnClose{this, "btnClose"};

    void btnOkClick();
    void btnCloseClick();

    std::optional<QString> askCardPassword() override;

protected:
    void onShow() override;

private:
    AppContext& ctx_;
    std::optional<QString> answer_;
};

#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "请输入卡密码": the small prompt a screen shows before it uses a member card. The screens that
// ask (scanning and plain consumption, points redemption) set their own lbl_CardPwdFlag to "1"
// and empty their lbl_CardPwd first; "确定" hands the typed password to each of them whose flag
// is "1" and closes. "关闭" hands nothing back.
class TFrmCardPwd : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmCardPwd(AppContext& ctx);

    Field edtCardPwd{this, "edtCardPwd"};
    Field btnOk{this, "btnOk"};
    Field btnClose{this, "btnClose"};

    void btnOkClick();
    void btnCloseClick();

    // The callers, in the order the password is handed to them.
    static const char* const Callers[3];

protected:
    void onShow() override;

private:
    AppContext& ctx_;
};

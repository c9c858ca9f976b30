#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "修改密码": the logged-in operator sets a new name and password; the program then ends so that
// the operator logs in again with them. A fresh screen for each opening.
class TModiPwdForm : public ScreenModel {
    Q_OBJECT
public:
    explicit TModiPwdForm(AppContext& ctx);

    Field edtOperator{this, "edtOperator"};
    Field edtPassword{this, "edtPassword"};
    Field edtPasswordAgain{this, "edtPasswordAgain"};
    Field BtnOk{this, "BtnOk"};
    Field BtnCancel{this, "BtnCancel"};

    void BtnOkClick();
    void BtnCancelClick();

protected:
    void onShow() override;

private:
    AppContext& ctx_;
};

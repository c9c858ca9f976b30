#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPicker.h"

class SqlGridModel;

// "会员信息检索": the member picker. It lists the members, filters them by card or name as the
// operator types, and on a double-click closes with the chosen member's card number, which the
// screen that asked receives as the answer.
class TFrmQueryUserInfo : public ScreenModel, public MemberPicker {
    Q_OBJECT
public:
    explicit TFrmQueryUserInfo(AppContext& ctx);
    ~TFrmQueryUserInfo() override;

    Field edtUserCard{this, "edtUserCard"};
    Field edtUserName{this, "edtUserName"};
    Grid grdMembers{this, "grdMembers"};

    SqlGridModel& members() const { return *members_; }

    void FormShow();
    void edtUserCardChange();
    void edtUserNameChange();
    void grdMembersDblClick();

    std::optional<QString> pickMemberCard() override;

protected:
    void onShow() override { FormShow(); }

private:
    void selectFirstRow();

    AppContext& ctx_;
    SqlGridModel* members_;
    std::optional<QString> chosen_;
};

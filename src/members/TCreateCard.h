#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "建卡": registers a new member card, one User_Info row, and stays open for the next card.
// Balances start at the database defaults; money arrives through recharge.
class TCreateCard : public ScreenModel {
    Q_OBJECT
public:
    explicit TCreateCard(AppContext& ctx);

    Field UserCard{this, "UserCard"};
    Field UserName{this, "UserName"};
    Field UserSex{this, "UserSex"}; // pick list
    Field UserYear{this, "UserYear"};
    Field UserMonth{this, "UserMonth"};
    Field UserDay{this, "UserDay"};
    Field UserTel{this, "UserTel"};
    Field UserMobi{this, "UserMobi"};
    Field UserAddress{this, "UserAddress"};
    Field UserWork{this, "UserWork"};
    Field UserWenhua{this, "UserWenhua"};
    Field UserLikeColor{this, "UserLikeColor"};
    Field UserSize{this, "UserSize"};
    Field UserYaowei{this, "UserYaowei"};
    Field UserOther{this, "UserOther"};
    Field dtp_CardDate{this, "dtp_CardDate"}; // expiry, "yyyy-MM-dd"
    Field chk_CardStop{this, "chk_CardStop"};
    Field edt_FirstPwd{this, "edt_FirstPwd"};
    Field edt_ConfirmPwd{this, "edt_ConfirmPwd"};
    Field BtnOk{this, "BtnOk"};
    Field BtnCancel{this, "BtnCancel"};
    // captions of the three free member fields
    Field lbl_LikeColor{this, "lbl_LikeColor"};
    Field lbl_Size{this, "lbl_Size"};
    Field lbl_Yaowei{this, "lbl_Yaowei"};

    void FormShow();
    void BtnOkClick();
    void BtnCancelClick();

    // asked when the window is closed with member data typed but the card not made
    static const QString GiveUpQuestion;

protected:
    void onShow() override { FormShow(); }
    void onClose() override;
    bool askToClose() override;

private:
    void fillList(Field& list, QStringList (*names)(Database&));
    void select(Field& list, int index);

    AppContext& ctx_;
};

#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <optional>

// "修改用户信息": edits the personal data, expiry, lock state and card password of the member whose
// id the caller put into the login state's MyUserID. Balances are never edited here.
class TModiMemberInfo : public ScreenModel {
    Q_OBJECT
public:
    explicit TModiMemberInfo(AppContext& ctx);

    Field edt_Card{this, "edt_Card"};
    Field edt_Name{this, "edt_Name"};
    Field cb_Sex{this, "cb_Sex"};   // pick list
    Field cb_Year{this, "cb_Year"}; // editable lists: year, month, day
    Field cb_Month{this, "cb_Month"};
    Field cb_Day{this, "cb_Day"};
    Field edt_Work{this, "edt_Work"};
    Field edt_Wenhua{this, "edt_Wenhua"};
    Field edt_LikeColor{this, "edt_LikeColor"};
    Field edt_Size{this, "edt_Size"};
    Field edt_Yaowei{this, "edt_Yaowei"};
    Field edt_Tel{this, "edt_Tel"};
    Field edt_Mobi{this, "edt_Mobi"};
    Field edt_Address{this, "edt_Address"};
    Field memo_Other{this, "memo_Other"};
    Field dtp_CardDate{this, "dtp_CardDate"};
    Field chk_UserCardStop{this, "chk_UserCardStop"};
    Field edt_FirstPwd{this, "edt_FirstPwd"}; // only whether a password is set, never the password
    Field edt_SecondPwd{this, "edt_SecondPwd"};
    Field edt_ConfirmPwd{this, "edt_ConfirmPwd"};
    Field BtnOk{this, "BtnOk"};
    Field BtnCancel{this, "BtnCancel"};
    Field lbl_LikeColor{this, "lbl_LikeColor"};
    Field lbl_Size{this, "lbl_Size"};
    Field lbl_Yaowei{this, "lbl_Yaowei"};

    // What "原始密码：" shows for a card that has a password.
    static const QString PasswordMask;

    void ModiMemberInfoOnShow();
    void BtnOkClick();
    void BtnCancelClick();

    // The member the screen shows, as loaded at showing; none when MyUserID named no member.
    std::optional<int> memberId() const { return memberId_; }

    // asked when the window is closed with changes not saved
    static const QString GiveUpQuestion;

protected:
    void onShow() override { ModiMemberInfoOnShow(); }
    void onClose() override;
    bool askToClose() override;

private:
    QStringList entry() const;

    void clearMember();
    static void fillList(Field& list, const QStringList& names);
    static void setListText(Field& list, const QString& text);
    void reloadMemberList();

    AppContext& ctx_;
    std::optional<int> memberId_;
    QStringList loaded_; // the entry as the member was loaded
};

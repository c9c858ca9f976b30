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

    Field Edit1{this, "Edit1"};         // card
    Field Edit2{this, "Edit2"};         // name
    Field ComboBox1{this, "ComboBox1"}; // sex, pick list
    Field ComboBox2{this, "ComboBox2"}; // birth year, editable list
    Field ComboBox3{this, "ComboBox3"}; // month
    Field ComboBox4{this, "ComboBox4"}; // day
    Field Edit3{this, "Edit3"};         // occupation
    Field Edit4{this, "Edit4"};         // education
    Field Edit5{this, "Edit5"};         // User_LikeColor
    Field Edit6{this, "Edit6"};         // User_Size
    Field Edit7{this, "Edit7"};         // User_Yaowei
    Field Edit8{this, "Edit8"};         // telephone
    Field Edit9{this, "Edit9"};         // mobile
    Field Edit10{this, "Edit10"};       // address
    Field Memo1{this, "Memo1"};         // remark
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

protected:
    void onShow() override { ModiMemberInfoOnShow(); }
    void onClose() override;

private:
    void clearMember();
    void fillList(Field& list, const char* table, const char* idColumn, const char* nameColumn);
    static void setListText(Field& list, const QString& text);
    void reloadMemberList();

    AppContext& ctx_;
    std::optional<int> memberId_;
};

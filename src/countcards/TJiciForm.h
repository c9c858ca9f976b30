#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "计次卡": the count-card hub, a bar of buttons that open the count-card screens (and card
// creation and the member list). A button whose screen is not part of the build is disabled.
class TJiciForm : public ScreenModel {
    Q_OBJECT
public:
    explicit TJiciForm(AppContext& ctx);

    Field BitBtn1{this, "BitBtn1"}; // 建卡
    Field BitBtn2{this, "BitBtn2"}; // 计次消费
    Field BitBtn3{this, "BitBtn3"}; // 计次退货
    Field BitBtn4{this, "BitBtn4"}; // 计次查询
    Field BitBtn5{this, "BitBtn5"}; // 会员
    Field BitBtn6{this, "BitBtn6"}; // 充次
    Field BitBtn7{this, "BitBtn7"}; // 计次项目
    Field BitBtn8{this, "BitBtn8"}; // 计次统计
    Field BitBtn9{this, "BitBtn9"}; // 退出计次

    void BitBtn9Click();

protected:
    void onShow() override;

private:
    void open(Field& button, const char* screenName);
    void refreshButtons();

    AppContext& ctx_;
    std::vector<std::pair<Field*, QString>> targets_;
};

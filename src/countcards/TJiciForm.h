#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "计次卡": the count-card hub, a bar of buttons that open the count-card screens (and card
// creation and the member list). A button whose screen is not part of the build is disabled.
class TJiciForm : public ScreenModel {
    Q_OBJECT
public:
    explicit TJiciForm(AppContext& ctx);

    Field btnCreateCard{this, "btnCreateCard"}; // 建卡
    Field btnConsume{this, "btnConsume"}; // 计次消费
    Field btnReturn{this, "btnReturn"}; // 计次退货
    Field btnQuery{this, "btnQuery"}; // 计次查询
    Field btnMembers{this, "btnMembers"}; // 会员
    Field btnTopUp{this, "btnTopUp"}; // 充次
    Field btnServiceItems{this, "btnServiceItems"}; // 计次项目
    Field btnStatistics{this, "btnStatistics"}; // 计次统计
    Field btnExit{this, "btnExit"}; // 退出计次

    void btnExitClick();

protected:
    void onShow() override;

private:
    void open(Field& button, const char* screenName);
    void refreshButtons();

    AppContext& ctx_;
    std::vector<std::pair<Field*, QString>> targets_;
};

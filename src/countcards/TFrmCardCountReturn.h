#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPanel.h"

class SqlGridModel;

// "计次卡退次": gives back the uses of a count-card consumption, found by its bill number. One
// transaction lowers the consumption's count, writes the negative history row and the return row
// and gives the uses back to the member's record; a consumption already returned in full is refused.
class TFrmCardCountReturn : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmCardCountReturn(AppContext& ctx);

    Field cbSelectUser{this, "cbSelectUser"}; // "会员卡号" or "会员姓名"
    Field edtUserInfo{this, "edtUserInfo"};
    Field cbStore{this, "cbStore"};
    Field cbDaoGou{this, "cbDaoGou"};
    Field btnOk{this, "btnOk"};
    Field btnClose{this, "btnClose"};
    MemberPanel member{this};
    Grid grdConsumptions{this, "grdConsumptions"}; // the member's consumptions
    Grid grdConsumptionLines{this, "grdConsumptionLines"}; // consumption lines
    Field btnReturn{this, "btnReturn"};
    Field btnMaster{this, "btnMaster"};
    Field btnDetail{this, "btnDetail"};

    SqlGridModel& sales() const { return *sales_; }
    SqlGridModel& lines() const { return *lines_; }
    int memberId() const { return memberId_; }

    void btnOkClick();
    void grdConsumptionsCellClick();
    void btnReturnClick();
    void btnCloseClick();
    void btnMasterClick();
    void btnDetailClick();

protected:
    void onShow() override;

private:
    void showSales(int memberId);

    AppContext& ctx_;
    SqlGridModel* sales_;
    SqlGridModel* lines_;
    int memberId_ = 0;
};

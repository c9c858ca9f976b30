#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class SqlGridModel;

// "计次统计": totals of top-ups or consumptions over whole days, filtered by service item,
// salesperson, store and operator, with the rows they come from.
class TFrmCardCountStatics : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmCardCountStatics(AppContext& ctx);

    Field BeginDate{this, "BeginDate"}; // "yyyy-MM-dd"
    Field EndDate{this, "EndDate"};
    Field cbService{this, "cbService"};
    Field cbSalePerson{this, "cbSalePerson"};
    Field cbStore{this, "cbStore"};
    Field cbAdmin{this, "cbAdmin"};
    Field rbAddCardCount{this, "rbAddCardCount"};
    Field rbCardSaleCount{this, "rbCardSaleCount"};
    Field btnStatics{this, "btnStatics"};
    Field btnClose{this, "btnClose"};
    Field lblTotalCardCount{this, "lblTotalCardCount"};         // 总充次金额
    Field lblTotalAddCardCount{this, "lblTotalAddCardCount"};   // 总充次次数
    Field lblTotalAddCountScore{this, "lblTotalAddCountScore"}; // 总充次积分
    Field lblTotalSaleCount{this, "lblTotalSaleCount"};         // 总消费次数
    Field btnExcel{this, "btnExcel"};                             // export
    Grid grdStatistics{this, "grdStatistics"};

    SqlGridModel& list() const { return *list_; }

    void btnStaticsClick();
    void btnCloseClick();
    void btnExcelClick();

protected:
    void onShow() override;

private:
    void resetTotals();

    AppContext& ctx_;
    SqlGridModel* list_;
};

#pragma once

#include "reports/SalesStatistics.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class ReceiptOutput;
class SqlGridModel;

// "销售统计": totals of the retail sales or of the stored-value recharges over whole days,
// optionally for one store and one operator, with the sales (or recharges) and the sale lines
// they come from. A fresh screen for each opening.
class TFTongji : public ScreenModel {
    Q_OBJECT
public:
    TFTongji(AppContext& ctx, ReceiptOutput& receipts);

    // " 统 计  "
    Field dtpFrom{this, "dtpFrom"}; // "yyyy-MM-dd"
    Field dtpTo{this, "dtpTo"};
    Field cbStore{this, "cbStore"};
    Field cbAdmin{this, "cbAdmin"};
    Field cbSalePerson{this, "cbSalePerson"}; // hidden, stays on "全部"
    Field rbSaleQuery{this, "rbSaleQuery"};
    Field rbAddQuery{this, "rbAddQuery"};
    Field btnCount{this, "btnCount"}; // 统计
    Field btnClose{this, "btnClose"}; // 关闭

    // " 合 计 "
    Field lbl_TotalSaleMoney{this, "lbl_TotalSaleMoney"};                               // 总消费金额
    Field lbl_TotalCash{this, "lbl_TotalCash"};                 // 总消费现金
    Field lbl_TotalSaleCard{this, "lbl_TotalSaleCard"};         // 总消费储值
    Field lbl_TotalAddCardMoney{this, "lbl_TotalAddCardMoney"}; // 总充值金额
    Field lbl_TotalEnabledMoney{this, "lbl_TotalEnabledMoney"}; // 总卡内余额
    Field lbl_TotalReturnMoney{this, "lbl_TotalReturnMoney"};   // 总退货金额
    Field lbl_TotalSaleJiFenAll{this, "lbl_TotalSaleJiFenAll"}; // 总消费积分
    Field lbl_TotalSaleCount{this, "lbl_TotalSaleCount"};                             // 总消费件数

    // " 明 细 "
    Grid grdList{this, "grdList"}; // sales or recharges
    Grid grdLines{this, "grdLines"}; // sale lines
    Field btnExcel{this, "btnExcel"};
    Field btnExportDetail{this, "btnExportDetail"};
    Field btnReprint{this, "btnReprint"}; // "补打小票": the sale chosen in the list, again

    // " 图 表 ": the takings (or recharges) of each day and by kind, as the totals count them
    Field btnSaveChart{this, "btnSaveChart"}; // 保存图表
    const std::vector<SalesStatistics::DayAmount>& daySeries() const { return days_; }
    const std::vector<SalesStatistics::KindAmount>& kindSeries() const { return kinds_; }
    QString dayChartTitle() const;
    QString kindChartTitle() const;

    SqlGridModel& list() const { return *list_; }
    SqlGridModel& lines() const { return *lines_; }

    void FormShow();
    void btnCountClick();
    void btnCloseClick();
    void rbSaleQueryClick();
    void rbAddQueryClick();
    void btnExcelClick();
    void btnExportDetailClick();
    void btnReprintClick();
    // Asks where to save the charts as a PNG picture; the view draws them into that file and says
    // how it went through chartSaved.
    void btnSaveChartClick();
    void chartSaved(const QString& fileName, bool ok);

Q_SIGNALS:
    void chartSaveRequested(const QString& fileName);

protected:
    void onShow() override { FormShow(); }

private:
    // The chosen days and the filters that take part.
    SalesStatistics::Filter filter() const;
    void resetTotals();
    void computeSales();
    void computeRecharges();
    void showBalance();
    // A sum with the price decimals of the settings; "0" when there was nothing to add up.
    QString money(const std::optional<Money>& sum) const;

    AppContext& ctx_;
    ReceiptOutput& receipts_;
    SqlGridModel* list_;
    SqlGridModel* lines_;
    int storeId_ = 0;
    int guideId_ = 0;
    int adminId_ = 0;
    std::vector<SalesStatistics::DayAmount> days_;
    std::vector<SalesStatistics::KindAmount> kinds_;
};

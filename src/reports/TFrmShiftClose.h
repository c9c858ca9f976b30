#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/ShiftCloser.h"
#include "shop/ShiftFigures.h"

class ReceiptOutput;

// "交班": the figures of the operator's shift on this till so far, the cash counted in the drawer and
// the difference. "开班" opens a shift with a float when none is open; "交班" closes it, prints the
// 交班单 and tells the main window to log out.
class TFrmShiftClose : public ScreenModel, public ShiftCloser {
    Q_OBJECT
public:
    TFrmShiftClose(AppContext& ctx, ReceiptOutput& receipts);

    Field lblTill{this, "lblTill"};
    Field lblOperator{this, "lblOperator"};
    Field lblOpenDate{this, "lblOpenDate"};
    Field edtFloat{this, "edtFloat"}; // 备用金
    Field btnOpen{this, "btnOpen"};
    Field lblSaleCount{this, "lblSaleCount"};
    Field lblReturnCount{this, "lblReturnCount"};
    Field lblSaleCash{this, "lblSaleCash"};
    Field lblSaleCard{this, "lblSaleCard"};
    Field lblSplitCash{this, "lblSplitCash"};
    Field lblCountCard{this, "lblCountCard"};
    Field lblRechargeCash{this, "lblRechargeCash"};
    Field lblTopUpCash{this, "lblTopUpCash"};
    Field lblWithdrawCash{this, "lblWithdrawCash"};
    Field lblReturnCash{this, "lblReturnCash"};
    Field lblReturnCard{this, "lblReturnCard"};
    Field lblExpectedCash{this, "lblExpectedCash"};
    Field edtCounted{this, "edtCounted"}; // 实点现金
    Field lblDifference{this, "lblDifference"};
    Field btnClose{this, "btnClose"};   // 交班
    Field btnCancel{this, "btnCancel"}; // 关闭

    bool closeShift() override;

    void FormShow();
    void BtnOpenClick();
    void CountedChange();
    void BtnCloseClick();

    // The figures on screen (those of the shift just closed after a close).
    const ShiftFigures& figures() const { return figures_; }

protected:
    void onShow() override { FormShow(); }

private:
    qint64 adminId() const;
    void showFigures();
    void print(const ShiftFigures& f);

    AppContext& ctx_;
    ReceiptOutput& receipts_;
    ShiftFigures figures_;
    bool closed_ = false;
};

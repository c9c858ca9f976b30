#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPanel.h"

class SqlGridModel;

// "销售退货": a member found by card, the member's sale lines not yet returned, and the return of
// the chosen line (SaleReturn). The money of a sale paid partly in cash and partly from the card
// is split in TFrmReturnDialog, which answers with the split accepted.
class TFrmSaleReturn : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmSaleReturn(AppContext& ctx);
    ~TFrmSaleReturn() override;

    Field edt_CardNo{this, "edt_CardNo"};
    Field btnOk{this, "btnOk"};
    Field btnCancel{this, "btnCancel"};
    MemberPanel member{this};
    Grid grd_History{this, "grd_History"}; // 消费历史
    Field btnReturn{this, "btnReturn"};
    Field BtnClose{this, "BtnClose"};
    Field btnExcel{this, "btnExcel"};
    Field chk_ExcelAll{this, "chk_ExcelAll"};

    SqlGridModel& gridModel() const { return *grid_; }
    // The member whose card was confirmed; 0 when none.
    qint64 memberId() const { return memberId_; }

    void FormShow();
    void btnOkClick();
    void btnCancelClick();
    void btnReturnClick();
    void BtnCloseClick();
    void btnExcelClick();
    void FormClose();

    void ClearMemberInfo();
    void ShowEmptyHistory();

protected:
    void onShow() override { FormShow(); }
    void onClose() override { FormClose(); }

private:
    void showMember(const Member& m);
    // the member on screen again, with the balances as they are now
    void reshowMember();

    AppContext& ctx_;
    SqlGridModel* grid_;
    qint64 memberId_ = 0;
};

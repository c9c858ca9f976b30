#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class ReceiptOutput;
class SqlGridModel;

// "交班记录" (administrators): the closed shifts of some days, of a store and an operator; any of
// them is printed again with "重打".
class TFrmShiftList : public ScreenModel {
    Q_OBJECT
public:
    TFrmShiftList(AppContext& ctx, ReceiptOutput& receipts);

    Field dtpFrom{this, "dtpFrom"}; // "yyyy-MM-dd"
    Field dtpTo{this, "dtpTo"};
    Field cbStore{this, "cbStore"};
    Field cbAdmin{this, "cbAdmin"};
    Field btnQuery{this, "btnQuery"};
    Field btnReprint{this, "btnReprint"};
    Field btnExcel{this, "btnExcel"};
    Field btnClose{this, "btnClose"};
    Grid grdList{this, "grdList"};

    SqlGridModel& list() const { return *list_; }

    void FormShow();
    void btnQueryClick();
    void btnReprintClick();
    void btnExcelClick();

protected:
    void onShow() override { FormShow(); }

private:
    AppContext& ctx_;
    ReceiptOutput& receipts_;
    SqlGridModel* list_;
};

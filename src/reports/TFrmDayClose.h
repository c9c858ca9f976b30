#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class ReceiptOutput;
class SqlGridModel;

// "日结" (administrators): the shifts of a store closed on a day, summed per operator, with the
// day's total; printed as the 日结单 and exported like every list.
class TFrmDayClose : public ScreenModel {
    Q_OBJECT
public:
    TFrmDayClose(AppContext& ctx, ReceiptOutput& receipts);

    Field dtpDay{this, "dtpDay"}; // "yyyy-MM-dd"
    Field cbStore{this, "cbStore"};
    Field btnQuery{this, "btnQuery"};
    Field btnPrint{this, "btnPrint"};
    Field btnExcel{this, "btnExcel"};
    Field btnClose{this, "btnClose"};
    Field lblExpectedCash{this, "lblExpectedCash"}; // the day's 应有现金
    Field lblCountedCash{this, "lblCountedCash"};
    Field lblDifference{this, "lblDifference"};
    Grid grdList{this, "grdList"};

    SqlGridModel& list() const { return *list_; }

    void FormShow();
    void btnQueryClick();
    void btnPrintClick();
    void btnExcelClick();

protected:
    void onShow() override { FormShow(); }

private:
    QDate day() const;
    qint64 storeId() const;

    AppContext& ctx_;
    ReceiptOutput& receipts_;
    SqlGridModel* list_;
};

#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class SqlGridModel;

// "计次卡管理" / "计次卡充次": loads uses of a service item onto a member's count card (one record
// per member and item, created by the first top-up and increased by later ones), writes the
// top-up history and adds the amount paid to the member's totals, all in one transaction.
class TFrmAddCardCount : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmAddCardCount(AppContext& ctx);

    Field edtUserCard{this, "edtUserCard"};
    Field btnScan{this, "btnScan"};
    Field btnQuery{this, "btnQuery"};
    Field cbServiceName{this, "cbServiceName"};
    Field edtAddCount{this, "edtAddCount"};
    Field edtPayMoney{this, "edtPayMoney"};
    Field edtDate{this, "edtDate"};
    Field edtScore{this, "edtScore"};
    Field cbSalePerson{this, "cbSalePerson"};
    Field cbStore{this, "cbStore"};
    Field edtMemo{this, "edtMemo"};
    Field edtAfterCount{this, "edtAfterCount"}; // uses left on the chosen record, before this top-up
    Field btnOk{this, "btnOk"};
    Field btnCancel{this, "btnCancel"};
    Grid grdCardRecords{this, "grdCardRecords"}; // the member's count-card records
    Grid grdTopUps{this, "grdTopUps"}; // top-up history

    SqlGridModel& cards() const { return *cards_; }
    SqlGridModel& history() const { return *history_; }

    void btnScanClick();
    void btnQueryClick();
    void cbServiceNameChange();
    void grdCardRecordsCellClick();
    void btnOkClick();
    void btnCancelClick();

protected:
    void onShow() override;

private:
    void resetInputs();
    void showCards(int memberId);
    // memberId < 0: every member's history; serviceId 0: every item
    void showHistory(int memberId, int serviceId = 0);
    void showAllHistory();
    bool refuse(const QString& message, const Field& focus, bool select = false);

    AppContext& ctx_;
    SqlGridModel* cards_;
    SqlGridModel* history_;
};

#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPanel.h"

class SqlGridModel;

// "计次卡消费": takes uses off a member's count-card record. Each consumption is one transaction
// with a bill number of its own: the uses left are checked and lowered by the database at that
// moment, and the consumption row and its history row are written with them.
class TFrmCountCardSale : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmCountCardSale(AppContext& ctx);

    // member area
    Field edtUserCard{this, "edtUserCard"};
    Field btnOk{this, "btnOk"};
    Field btnCancel{this, "btnCancel"};
    Field lblBillNo{this, "lblBillNo"};
    MemberPanel member{this};

    // consumption area
    Field edtServiceCard{this, "edtServiceCard"};
    Field btnScan{this, "btnScan"};
    Field btnQuery{this, "btnQuery"};
    Field edtEnabledCount{this, "edtEnabledCount"};
    Field edtScore{this, "edtScore"};
    Field edtSaleCount{this, "edtSaleCount"};
    Field cbSalePerson{this, "cbSalePerson"};
    Field cbStore{this, "cbStore"};
    Field mmOther{this, "mmOther"};
    Field btnSale{this, "btnSale"};
    Field btnCancelSale{this, "btnCancelSale"};
    Field btnClose{this, "btnClose"};
    Grid grdCardRecords{this, "grdCardRecords"}; // the member's count-card records

    SqlGridModel& cards() const { return *cards_; }

    void btnOkClick();
    void btnCancelClick();
    void btnScanClick();
    void btnQueryClick();
    void grdCardRecordsDblClick();
    void btnSaleClick();
    void btnCancelSaleClick();
    void btnCloseClick();

    // The bill number the next consumption takes: the day's digits and the series' next counter.
    QString nextBillNo() const;

protected:
    void onShow() override;

private:
    void showCards(int memberId);
    void clearSaleArea();

    AppContext& ctx_;
    SqlGridModel* cards_;
};

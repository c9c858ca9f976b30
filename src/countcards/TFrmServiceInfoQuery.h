#pragma once

#include "countcards/HistoryKey.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberStore.h"

class SqlGridModel;

// "计次信息查询": finds members by card number or part of the name and shows the first one's
// count-card records with either its top-up or its consumption history.
class TFrmServiceInfoQuery : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmServiceInfoQuery(AppContext& ctx);

    Field edt_UserCard{this, "edt_UserCard"};
    Field edt_UserName{this, "edt_UserName"};
    Field DisplayCardSale{this, "DisplayCardSale"};
    Field DisplayAddCardCount{this, "DisplayAddCardCount"};
    Field btnResult{this, "btnResult"};
    Field btnClose{this, "btnClose"};
    Field btnManual{this, "btnManual"};
    Field btnQuery{this, "btnQuery"};
    Grid grdMembers{this, "grdMembers"}; // members found
    Grid grdCardRecords{this, "grdCardRecords"}; // count-card records
    Grid grdHistory{this, "grdHistory"}; // top-ups or consumptions

    SqlGridModel& members() const { return *members_; }
    SqlGridModel& cards() const { return *cards_; }
    SqlGridModel& history() const { return *history_; }

    void btnResultClick();
    void grdMembersCellClick();
    void grdCardRecordsDblClick();
    void btnManualClick();
    void btnCloseClick();

protected:
    void onShow() override;

private:
    void showMembers(const MemberStore::Listing& listing);
    void showMember(int memberId);
    // the top-ups or the consumptions, as the screen's choice says
    void showHistory(HistoryKey key, int id);

    AppContext& ctx_;
    SqlGridModel* members_;
    SqlGridModel* cards_;
    SqlGridModel* history_;
};

#pragma once

#include "screen/AppContext.h"
#include "screen/RowNavigator.h"
#include "screen/ScreenModel.h"

class SqlGridModel;

// "会员": every member in a read-only grid, newest first or by total spent; a member is opened for
// editing from here. Members are never deleted through the screens.
class TMemberForm : public ScreenModel {
    Q_OBJECT
public:
    explicit TMemberForm(AppContext& ctx);
    ~TMemberForm() override;

    Grid grdMembers{this, "grdMembers"};
    Field chkBySpending{this, "chkBySpending"}; // "按消费金额排序"
    Field BtnModify{this, "BtnModify"};
    Field btnExcel{this, "btnExcel"};
    Field btnBirthdays{this, "btnBirthdays"}; // "生日提醒"
    Field BtnClose{this, "BtnClose"};

    SqlGridModel& gridModel() const { return *model_; }
    RowNavigator& navigator() { return navigator_; }

    void MemberFormOnShow();
    // Runs the grid's statement again in the order the sort switch asks for.
    void LoadGrid();
    void chkBySpendingClick();
    void BtnModifyClick();
    void BtnCloseClick();
    void btnExcelClick();
    void btnBirthdaysClick();

protected:
    void onShow() override { MemberFormOnShow(); }

private:
    AppContext& ctx_;
    std::unique_ptr<SqlGridModel> model_;
    RowNavigator navigator_{*this, grdMembers};
};

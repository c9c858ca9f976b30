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

    Grid DBGrid1{this, "DBGrid1"};
    Field CheckBox1{this, "CheckBox1"}; // "按消费金额排序"
    Field BtnModify{this, "BtnModify"};
    Field btnExcel{this, "btnExcel"};
    Field BtnClose{this, "BtnClose"};

    SqlGridModel& gridModel() const { return *model_; }
    RowNavigator& navigator() { return navigator_; }

    void MemberFormOnShow();
    // Runs the grid's statement again in the order the sort switch asks for.
    void LoadGrid();
    void CheckBox1Click();
    void BtnModifyClick();
    void BtnCloseClick();
    void btnExcelClick();

    // The grid's statement for the given order.
    QString statement(bool bySpending) const;

protected:
    void onShow() override { MemberFormOnShow(); }

private:
    AppContext& ctx_;
    std::unique_ptr<SqlGridModel> model_;
    RowNavigator navigator_{*this, DBGrid1};
};

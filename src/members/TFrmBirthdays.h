#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class ValueTableModel;

// "会员生日": the members whose birthday comes within the next days (7 unless the operator types
// another number), soonest first; opened from the member list, exported like every list.
class TFrmBirthdays : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmBirthdays(AppContext& ctx);

    static constexpr int DefaultDays = 7;
    static constexpr int MaxDays = 366;

    Field edtDays{this, "edtDays"}; // "天数"
    Field btnQuery{this, "btnQuery"};
    Field lbl_Count{this, "lbl_Count"};
    Grid grdBirthdays{this, "grdBirthdays"};
    Field btnExcel{this, "btnExcel"};
    Field BtnClose{this, "BtnClose"};

    ValueTableModel& list() const { return *list_; }

    void FormShow();
    void btnQueryClick();
    void btnExcelClick();
    void BtnCloseClick();

protected:
    void onShow() override { FormShow(); }

private:
    AppContext& ctx_;
    ValueTableModel* list_;
};

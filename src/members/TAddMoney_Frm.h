#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPanel.h"

#include <memory>

class SqlGridModel;

// "充值单": puts money on a member's stored value, or pays it out when the amount is negative. Each
// recharge writes one TblAddMoney bill and changes User_ChuZhi in the same transaction. The grid
// lists every bill, or those of the member whose card is in use.
class TAddMoney_Frm : public ScreenModel {
    Q_OBJECT
public:
    explicit TAddMoney_Frm(AppContext& ctx);
    ~TAddMoney_Frm() override;

    // card area
    Field edt_CardNo{this, "edt_CardNo"};
    Field BtnCard{this, "BtnCard"};
    Field edt_AddMoney{this, "edt_AddMoney"};
    Field cbStore{this, "cbStore"};
    Field BtnOk{this, "BtnOk"};
    Field BtnCancel{this, "BtnCancel"};
    Field lbl_BillNo{this, "lbl_BillNo"};

    // member area, read-only
    MemberPanel member{this};

    Grid grdBills{this, "grdBills"};
    Field btnExcel{this, "btnExcel"};

    SqlGridModel& gridModel() const { return *gridModel_; }

    void FormShow();
    void BtnCardClick();
    void edt_AddMoneyChange();
    void edt_AddMoneyExit();
    void BtnOkClick();
    void BtnCancelClick();
    void btnExcelClick();

    // asked when the window is closed with an amount typed but not recharged
    static const QString GiveUpQuestion;

protected:
    void onShow() override { FormShow(); }
    bool askToClose() override;

private:
    void showBillNo();
    void loadStores();
    void loadAllBills();
    void resetScreen();
    void refuseAmount(const QString& message);

    AppContext& ctx_;
    std::unique_ptr<SqlGridModel> gridModel_;
};

#pragma once

#include "base/Money.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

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
    Field edt_Card{this, "edt_Card"};
    Field edt_UserName{this, "edt_UserName"};
    Field edt_Gender{this, "edt_Gender"};
    Field edt_Birthday{this, "edt_Birthday"}; // the registration time
    Field edt_Score{this, "edt_Score"};
    Field edt_CardMoney{this, "edt_CardMoney"};
    Field edt_ConsumeMoney{this, "edt_ConsumeMoney"};
    Field edt_xueli{this, "edt_xueli"};
    Field edt_tel{this, "edt_tel"};
    Field edt_mobi{this, "edt_mobi"};
    Field edt_address{this, "edt_address"};
    Field edt_memo{this, "edt_memo"};

    Grid DBGrid1{this, "DBGrid1"};
    Field btnExcel{this, "btnExcel"};

    SqlGridModel& gridModel() const { return *gridModel_; }

    void FormShow();
    void BtnCardClick();
    void edt_AddMoneyChange();
    void edt_AddMoneyExit();
    void BtnOkClick();
    void BtnCancelClick();
    void btnExcelClick();

    static inline const QString Series = QStringLiteral("TblAddMoney");

protected:
    void onShow() override { FormShow(); }

private:
    enum class Outcome { Done, NoMember, NoStore, NotCovered };

    void showBillNo();
    void loadStores();
    void loadAllBills();
    void resetScreen();
    QList<Field*> memberArea();
    void refuseAmount(const QString& message);
    Outcome writeRecharge(const QString& card, const QString& storeName, Money amount, QString* billNo);

    AppContext& ctx_;
    std::unique_ptr<SqlGridModel> gridModel_;
};

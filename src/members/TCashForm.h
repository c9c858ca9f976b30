#pragma once

#include "base/Money.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPanel.h"

#include <memory>
#include <optional>

class SqlGridModel;

// "兑分": a member exchanges points for an item. One point counts as one yuan: value = points +
// cash. Each redemption writes one User_Cash row and lowers User_Num (PointsRedemption). Only a
// member holding more points than CashSeting may start redeeming.
class TCashForm : public ScreenModel {
    Q_OBJECT
public:
    explicit TCashForm(AppContext& ctx);
    ~TCashForm() override;

    // redemption
    Field edtCardNo{this, "edtCardNo"};
    Field BtnMember{this, "BtnMember"};
    Field edtItem{this, "edtItem"};
    Field edtValue{this, "edtValue"};
    Field edtPoints{this, "edtPoints"};
    Field edtCash{this, "edtCash"};
    Field edtRemark{this, "edtRemark"};
    Field BtnOk{this, "BtnOk"};

    // member display
    MemberPanel member{this};

    Grid grdRedemptions{this, "grdRedemptions"};
    Field btnExcel{this, "btnExcel"};
    Field BtnClose{this, "BtnClose"};

    SqlGridModel& gridModel() const { return *gridModel_; }
    // The member in use, empty when none.
    const QVariant& memberId() const { return memberId_; }

    void SashFormOnshow();
    void BtnMemberClick();
    // The operator enters the cash field: it is filled with value - points.
    void edtCashEnter();
    void BtnOkClick();
    void BtnCloseClick();
    void btnExcelClick();

protected:
    void onShow() override { SashFormOnshow(); }

private:
    struct Entry {
        QString item;
        Money value;
        qint64 points = 0;
        QString cash;
        QString remark;
    };

    QList<Field*> entryFields();
    void clearDisplay();
    void enableEntry(bool on);
    void loadGrid();
    std::optional<Entry> checkEntry();
    std::nullopt_t refuse(const QString& message, const Field& focus);

    AppContext& ctx_;
    std::unique_ptr<SqlGridModel> gridModel_;
    QVariant memberId_;
};

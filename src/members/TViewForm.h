#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberHistory.h"
#include "shop/MemberPanel.h"

#include <QVariant>

class ReceiptOutput;
class SqlGridModel;

// "查询": finds a member by card number or by part of the name and shows the member's data, the
// matching members, the member's consumption bills and the lines of one bill. "修改" opens the
// member-edit screen for the member on display.
class TViewForm : public ScreenModel, public MemberHistory {
    Q_OBJECT
public:
    enum class MemberBy { Card, Name, Id };

    TViewForm(AppContext& ctx, ReceiptOutput& receipts);
    ~TViewForm() override;

    // "   卡号查询   " and "  姓名查询   "
    Field edtCardNo{this, "edtCardNo"};
    Field btnFindByCard{this, "btnFindByCard"};
    Field edtName{this, "edtName"};
    Field btnFindByName{this, "btnFindByName"};

    // "   基本信息   "
    MemberPanel member{this};

    Grid grdResults{this, "grdResults"}; // "   查询结果   "
    Grid grdBills{this, "grdBills"};     // "   消费记录   "
    Grid grdLines{this, "grdLines"};     // "   消费明细   "

    Field btnModi{this, "btnModi"};
    Field btnReprint{this, "btnReprint"}; // "补打小票": the bill chosen, again
    Field btnExcel{this, "btnExcel"};
    Field chk_ExcelAll{this, "chk_ExcelAll"};
    Field btnClose{this, "btnClose"};

    SqlGridModel& results() const { return *results_; }
    SqlGridModel& bills() const { return *bills_; }
    SqlGridModel& lines() const { return *lines_; }

    void FormShow();
    void FormClose();

    // Shown (or brought forward) with the member of this card searched.
    void showMemberHistory(const QString& card) override;
    void btnFindByCardClick(); // card search
    void btnFindByNameClick(); // name search
    void grdResultsCellClick();
    void grdBillsCellClick();
    void btnModiClick();
    void btnReprintClick();
    void btnCloseClick();
    // Ticked "导出当前查询记录": the chooser exports the bills or lines on display; otherwise every
    // sale line is exported.
    void btnExcelClick();

    // Fills the display from the newest member found and returns its id; 0 (display unchanged)
    // when there is none.
    int ShowMember(MemberBy by, const QVariant& value);
    void LoadResultsById(int memberId);
    void LoadResultsByName(const QString& name);
    // The newest bill's id, 0 when the member has none.
    int LoadBills(int memberId);
    void LoadLines(int billId);

protected:
    void onShow() override { FormShow(); }
    void onClose() override { FormClose(); }

private:
    void clearDisplay();
    void loadBillsOf(int memberId);

    AppContext& ctx_;
    ReceiptOutput& receipts_;
    SqlGridModel* results_;
    SqlGridModel* bills_;
    SqlGridModel* lines_;
};

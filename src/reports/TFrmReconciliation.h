#pragma once

#include "reports/ReconciliationPrintout.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class ReceiptOutput;
class ValueTableModel;

// "储值对账", for administrators: over whole days, the members' stored value per store (opening
// total + imported balances + recharges - withdrawals - card payments + returns to the card =
// closing total) and the
// members whose history does not add up to their balance; the same for count cards per service
// item. Printed on the till's receipt output, each list exported to a workbook.
class TFrmReconciliation : public ScreenModel {
    Q_OBJECT
public:
    TFrmReconciliation(AppContext& ctx, ReceiptOutput& printer);

    Field dtpFrom{this, "dtpFrom"}; // "yyyy-MM-dd"
    Field dtpTo{this, "dtpTo"};
    Field btnCount{this, "btnCount"};
    Field btnPrint{this, "btnPrint"};
    Field btnClose{this, "btnClose"};

    // the equation's figures, as "0.00"
    Field lbl_Opening{this, "lbl_Opening"};
    Field lbl_Imported{this, "lbl_Imported"}; // balances brought by member imports
    Field lbl_Recharged{this, "lbl_Recharged"};
    Field lbl_Withdrawn{this, "lbl_Withdrawn"};
    Field lbl_Paid{this, "lbl_Paid"};
    Field lbl_Returned{this, "lbl_Returned"};
    Field lbl_Closing{this, "lbl_Closing"};
    Field lbl_BalanceNow{this, "lbl_BalanceNow"};
    Field lbl_MemberCheck{this, "lbl_MemberCheck"}; // whether every balance adds up
    Field lbl_CardCheck{this, "lbl_CardCheck"};

    Grid grdStores{this, "grdStores"};   // per store, and the total
    Grid grdMembers{this, "grdMembers"}; // balances that do not add up
    Grid grdItems{this, "grdItems"};     // count cards per service item, and the total
    Grid grdCards{this, "grdCards"};     // count cards that do not add up
    Field btnExcelStores{this, "btnExcelStores"};
    Field btnExcelMembers{this, "btnExcelMembers"};
    Field btnExcelItems{this, "btnExcelItems"};
    Field btnExcelCards{this, "btnExcelCards"};

    ValueTableModel& stores() const { return *stores_; }
    ValueTableModel& members() const { return *members_; }
    ValueTableModel& items() const { return *items_; }
    ValueTableModel& cards() const { return *cards_; }

    void FormShow();
    void btnCountClick();
    void btnPrintClick();
    void btnCloseClick();

protected:
    void onShow() override { FormShow(); }

private:
    // The chosen days; a message and nullopt when they cannot be used.
    std::optional<std::pair<QDate, QDate>> period();
    void show(const ReconciliationPrintout::Content& c);
    void clear();
    void exportList(const Grid& grid, const QString& name);

    AppContext& ctx_;
    ReceiptOutput& printer_;
    ValueTableModel* stores_;
    ValueTableModel* members_;
    ValueTableModel* items_;
    ValueTableModel* cards_;
    std::optional<ReconciliationPrintout::Content> shown_; // what the lists show, for printing
};

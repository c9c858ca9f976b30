#pragma once

#include "base/Money.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/MemberPanel.h"

class SqlGridModel;

// "消费": what the plain (TSaleForm) and the scanning (TSale3Form) consumption screens share.
// A member is identified by card, the goods bought are S_Order rows keyed by the member's id,
// and the pay button hands the sale to the payment screen TPayType_Frm.
class ConsumptionScreen : public ScreenModel {
    Q_OBJECT
public:
    ConsumptionScreen(const QString& screenName, AppContext& ctx, bool scanning);
    ~ConsumptionScreen() override;

    Field UserCard{this, "UserCard"};
    MemberPanel member{this};

    Field ComboBoxGuide{this, "ComboBoxGuide"}; // sales guide (导购)
    Field ComboBoxStore{this, "ComboBoxStore"};
    Field EditProName{this, "EditProName"};
    Field EditProPrice{this, "EditProPrice"};
    Field ComboBoxDiscount{this, "ComboBoxDiscount"}; // discount factor
    Field EditProSalePrice{this, "EditProSalePrice"};
    Field EditProJIfen{this, "EditProJIfen"};
    Field EditProShuliang{this, "EditProShuliang"};
    Field EditOrderOther{this, "EditOrderOther"};
    Grid DBGridOrder{this, "DBGridOrder"};      // the pending lines
    Field LabelMoneyAll{this, "LabelMoneyAll"}; // amount due
    Field JifenAll{this, "JifenAll"};           // points of the sale (hidden)

    int CurrentMemberID = 0;
    QString CurrentCardNo;

    virtual void FormOnShow();
    virtual void SaleFormOnClose();
    void EditProPriceChange();
    void ProSalePriceOnChange();

    void ShowOrderGrid();
    void ResetSaleScreen();

    SqlGridModel& lines() const { return *lines_; }
    bool isScanning() const { return scanning_; }

    // asked when the window is closed with the member's lines unpaid
    static const QString AbandonQuestion;
    // asked when it is closed with a product typed but not added
    static const QString EntryQuestion;

protected:
    void onShow() override { FormOnShow(); }
    void onClose() override { SaleFormOnClose(); }
    bool askToClose() override;

    // the actions, under the handler names each screen gives them
    void identifyMember();
    // True when the line was added; a refusal says why and puts the cursor where it is wrong.
    bool joinBuy();
    void deleteItem();
    void cancelBuy();
    void payMoney();
    void viewHistory();
    void closeSale();

    // what differs between the two screens
    virtual Field& brandField() = 0;
    virtual Field& categoryField() = 0;
    // where the product is chosen: focused after identification and when the brand is missing
    virtual Field& productEntryField() = 0;
    virtual Field& payButton() = 0;
    // plain screen: the brand and category lists
    virtual void fillProductLists() {}
    // scanning screen: the code, brand and category of the scanned product
    virtual void clearScannedProduct() {}

    // store names offered; the scanning screen keeps to the login's store
    QStringList storeNames();
    static void fillList(Field& list, const QStringList& items, int index = 0);
    void loadLines(int memberId);
    void clearEntry();

    AppContext& ctx_;

private:
    bool membersLinesPending(int memberId);
    void fillLists();

    const bool scanning_;
    SqlGridModel* lines_;
};

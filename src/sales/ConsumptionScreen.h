#pragma once

#include "base/Money.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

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
    // member panel
    Field Label16{this, "Label16"}; // card number
    Field Label17{this, "Label17"}; // name
    Field Label18{this, "Label18"}; // sex
    Field Label19{this, "Label19"}; // birthday
    Field Label20{this, "Label20"}; // stored value
    Field Label21{this, "Label21"}; // points
    Field Label22{this, "Label22"}; // total spent
    Field Label23{this, "Label23"}; // occupation
    Field Label24{this, "Label24"}; // User_LikeColor
    Field Label25{this, "Label25"}; // User_Yaowei
    Field Label26{this, "Label26"}; // User_Size
    Field Label27{this, "Label27"}; // telephone
    Field Label28{this, "Label28"}; // mobile
    Field Label29{this, "Label29"}; // address
    Field Label45{this, "Label45"}; // remark
    Field Label10{this, "Label10"}; // captions of the three configurable member fields
    Field Label11{this, "Label11"};
    Field Label12{this, "Label12"};

    Field ComboBox3{this, "ComboBox3"}; // sales guide
    Field ComboBox4{this, "ComboBox4"}; // store
    Field EditProName{this, "EditProName"};
    Field EditProPrice{this, "EditProPrice"};
    Field ComboBox5{this, "ComboBox5"}; // discount factor
    Field EditProSalePrice{this, "EditProSalePrice"};
    Field EditProJIfen{this, "EditProJIfen"};
    Field EditProShuliang{this, "EditProShuliang"};
    Field EditOrderOther{this, "EditOrderOther"};
    Grid DBGrid2{this, "DBGrid2"};
    Field LabelMoneyAll{this, "LabelMoneyAll"}; // amount due
    Field JifenAll{this, "JifenAll"};           // points of the sale (hidden)

    // hidden hand-over labels
    Field lbl_CardPwdFlag{this, "lbl_CardPwdFlag"};
    Field lbl_CardPwd{this, "lbl_CardPwd"};

    int CurrentMemberID = 0;
    QString CurrentCardNo;

    virtual void FormOnShow();
    virtual void SaleFormOnClose();
    void EditProPriceChange();
    void ProSalePriceOnChange();

    // id of the first row whose name column equals name, 0 when none
    int GetObjID(const char* table, const char* nameColumn, const QString& name, const char* idColumn);
    void ShowOrderGrid();
    void ResetSaleScreen();

    SqlGridModel& lines() const { return *lines_; }
    bool isScanning() const { return scanning_; }

protected:
    void onShow() override { FormOnShow(); }
    void onClose() override { SaleFormOnClose(); }

    // the actions, under the handler names each screen gives them
    void identifyMember();
    void joinBuy();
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
    void clearMemberPanel();
    void clearEntry();

    AppContext& ctx_;

private:
    bool membersLinesPending(int memberId);
    void fillLists();

    const bool scanning_;
    SqlGridModel* lines_;
};

#pragma once

#include "sales/ConsumptionScreen.h"

// "消费", the scanning consumption screen: the product comes from the catalogue by its code,
// scanned or typed (扫码) or chosen in the goods search (手工). Shown modally.
class TSale3Form : public ConsumptionScreen {
    Q_OBJECT
public:
    explicit TSale3Form(AppContext& ctx);

    Field Edit1{this, "Edit1"};     // product code
    Field edtMark{this, "edtMark"}; // brand of the scanned product
    Field Edit2{this, "Edit2"};     // its category
    Field BtnOk{this, "BtnOk"};     // 确定
    Field BtnCancel{this, "BtnCancel"};
    Field BtnJoinBuy{this, "BtnJoinBuy"};
    Field BtnCancelBuy{this, "BtnCancelBuy"};
    Field BtnDeleteItem{this, "BtnDeleteItem"};
    Field BtnPayMoney{this, "BtnPayMoney"};
    Field BitBtn1{this, "BitBtn1"}; // 查看明细
    Field BtnScanCode{this, "BtnScanCode"};
    Field btnQueryHand{this, "btnQueryHand"};

    void BtnOkClick() { identifyMember(); }
    void BtnCancelClick() { closeSale(); }
    void BtnJoinBuyClick() { joinBuy(); }
    void BtnCancelBuyClick() { cancelBuy(); }
    void BtnDeleteItemClick() { deleteItem(); }
    void BtnPayMoneyClick() { payMoney(); }
    void BitBtn1Click() { viewHistory(); }
    void BitBtn8Click();
    void btnQueryHandClick();

protected:
    Field& brandField() override { return edtMark; }
    Field& categoryField() override { return Edit2; }
    Field& productEntryField() override { return Edit1; }
    Field& payButton() override { return BtnPayMoney; }
    void clearScannedProduct() override;
};

#pragma once

#include "sales/ConsumptionScreen.h"

// "消费", the scanning consumption screen: the product comes from the catalogue by its code,
// scanned or typed (扫码) or chosen in the goods search (手工). Shown modally.
class TSale3Form : public ConsumptionScreen {
    Q_OBJECT
public:
    explicit TSale3Form(AppContext& ctx);

    Field edtCode{this, "edtCode"}; // the product code scanned or typed
    Field edtMark{this, "edtMark"}; // brand of the scanned product
    Field edtSort{this, "edtSort"}; // category of the scanned product
    Field BtnOk{this, "BtnOk"};     // 确定
    Field BtnCancel{this, "BtnCancel"};
    Field BtnJoinBuy{this, "BtnJoinBuy"};
    Field BtnCancelBuy{this, "BtnCancelBuy"};
    Field BtnDeleteItem{this, "BtnDeleteItem"};
    Field BtnPayMoney{this, "BtnPayMoney"};
    Field BtnView{this, "BtnView"}; // 查看明细
    Field BtnScanCode{this, "BtnScanCode"};
    Field btnQueryHand{this, "btnQueryHand"};

    void BtnOkClick() { identifyMember(); }
    void BtnCancelClick() { closeSale(); }
    void BtnJoinBuyClick() { joinBuy(); }
    void BtnCancelBuyClick() { cancelBuy(); }
    void BtnDeleteItemClick() { deleteItem(); }
    void BtnPayMoneyClick() { payMoney(); }
    void BtnViewClick() { viewHistory(); }
    void BtnScanCodeClick();
    void btnQueryHandClick();

protected:
    Field& brandField() override { return edtMark; }
    Field& categoryField() override { return edtSort; }
    Field& productEntryField() override { return edtCode; }
    Field& payButton() override { return BtnPayMoney; }
    void clearScannedProduct() override;
};

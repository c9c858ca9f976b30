#pragma once

#include "sales/ConsumptionScreen.h"

// "消费", the plain consumption screen of the sales mode without a catalogue: the operator picks
// brand and category from lists and types the product's name and list price. Shown non-modally.
class TSaleForm : public ConsumptionScreen {
    Q_OBJECT
public:
    explicit TSaleForm(AppContext& ctx);

    Field ComboBoxBrand{this, "ComboBoxBrand"};
    Field ComboBoxSort{this, "ComboBoxSort"};
    Field BtnOk{this, "BtnOk"};                 // 确定
    Field BtnCancel{this, "BtnCancel"};         // 取消
    Field BtnJoinBuy{this, "BtnJoinBuy"};       // 加入购买
    Field BtnCancelBuy{this, "BtnCancelBuy"};   // 放弃购买
    Field BtnDeleteItem{this, "BtnDeleteItem"}; // 删除一项
    Field BtnPayMoney{this, "BtnPayMoney"};     // 收款结帐
    Field BtnView{this, "BtnView"};             // 消费历史

    void BtnOkClick() { identifyMember(); }
    void BtnCancelClick() { closeSale(); }
    void BtnJoinBuyClick() { joinBuy(); }
    void BtnCancelBuyClick() { cancelBuy(); }
    void BtnDeleteItemClick() { deleteItem(); }
    void BtnPayMoneyClick() { payMoney(); }
    void BtnViewClick() { viewHistory(); }

protected:
    Field& brandField() override { return ComboBoxBrand; }
    Field& categoryField() override { return ComboBoxSort; }
    Field& productEntryField() override { return ComboBoxBrand; }
    Field& payButton() override { return BtnPayMoney; }
    void fillProductLists() override;
};

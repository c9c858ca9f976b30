#pragma once

#include "sales/ConsumptionScreen.h"

// "消费", the plain consumption screen of the sales mode without a catalogue: the operator picks
// brand and category from lists and types the product's name and list price. Shown non-modally.
class TSaleForm : public ConsumptionScreen {
    Q_OBJECT
public:
    explicit TSaleForm(AppContext& ctx);

    Field ComboBox1{this, "ComboBox1"}; // brand
    Field ComboBox2{this, "ComboBox2"}; // category
    Field BitBtn1{this, "BitBtn1"};     // 确定
    Field BitBtn7{this, "BitBtn7"};     // 取消
    Field BitBtn2{this, "BitBtn2"};     // 加入购买
    Field BitBtn6{this, "BitBtn6"};     // 放弃购买
    Field BitBtn3{this, "BitBtn3"};     // 删除一项
    Field BitBtn5{this, "BitBtn5"};     // 收款结帐
    Field BtnView{this, "BtnView"};     // 消费历史

    void BtnBit1Click() { identifyMember(); }
    void BitBtn7Click() { closeSale(); }
    void BitBtn4Click() { joinBuy(); }
    void BitBtn6Click() { cancelBuy(); }
    void BitBtn3Click() { deleteItem(); }
    void BitBtn5Click() { payMoney(); }
    void BtnViewClick() { viewHistory(); }

protected:
    Field& brandField() override { return ComboBox1; }
    Field& categoryField() override { return ComboBox2; }
    Field& productEntryField() override { return ComboBox1; }
    Field& payButton() override { return BitBtn5; }
    void fillProductLists() override;
};

#pragma once

#include "screen/AppContext.h"
#include "screen/GridNavigator.h"
#include "screen/ScreenModel.h"

#include <memory>

class EditableListModel;

// "设置", for administrators: operators, shopping guides, stores, brands, categories and discounts
// edited in place, and the basic and receipt settings, each saved to its own columns of
// DataSeting and into the login state at once. Every step that shows or changes them refuses
// anyone whose group is not "99", whichever way the screen was opened.
class TOptionForm : public ScreenModel {
    Q_OBJECT
public:
    enum Tab { TabAdmin, TabDaoGou, TabStore, TabBrand, TabProSort, TabBasic, TabZhekou, TabPrint };

    explicit TOptionForm(AppContext& ctx);
    ~TOptionForm() override;

    Field PageControl1{this, "PageControl1"}; // itemIndex: the tab shown

    Grid gridAdmin{this, "gridAdmin"};
    Grid gridDaoGou{this, "gridDaoGou"};
    Grid gridStore{this, "gridStore"};
    Grid gridBrand{this, "gridBrand"};
    Grid gridProSort{this, "gridProSort"};
    Grid gridZhekou{this, "gridZhekou"};

    // basic settings
    Field Edit1{this, "Edit1"};               // CashSeting
    Field Edit2{this, "Edit2"};               // JifenSeting
    Field RadioButton1{this, "RadioButton1"}; // points may be changed
    Field RadioButton2{this, "RadioButton2"};
    Field RadioButton3{this, "RadioButton3"}; // sale amount may be changed
    Field RadioButton4{this, "RadioButton4"};
    Field CheckBox2{this, "CheckBox2"};     // scanning
    Field grpFunction{this, "grpFunction"}; // "功能选项"
    Field rbSingle{this, "rbSingle"};
    Field rbTwoFunc{this, "rbTwoFunc"};
    Field rbOtherFunc{this, "rbOtherFunc"};
    Field chk_EnabledCardPwd{this, "chk_EnabledCardPwd"};
    Field edtFloatNum{this, "edtFloatNum"};
    Field BitBtn1{this, "BitBtn1"};

    // receipt settings
    Field CheckBox1{this, "CheckBox1"}; // print after payment
    Field lblPrintCount{this, "lblPrintCount"};
    Field edt_PrintCount{this, "edt_PrintCount"};
    Field RadioButton5{this, "RadioButton5"}; // 58 mm
    Field RadioButton6{this, "RadioButton6"}; // 80 mm
    Field biaoti{this, "biaoti"};
    Field piaowei1{this, "piaowei1"};
    Field piaowei2{this, "piaowei2"};
    Field piaowei3{this, "piaowei3"};
    Field piaowei4{this, "piaowei4"};
    Field piaowei5{this, "piaowei5"};
    Field BitBtn2{this, "BitBtn2"};

    GridNavigator& navigator(Tab tab);
    EditableListModel* listModel(Tab tab);

    void OptoinFormOnShow();
    void TabSheet6Show();
    void PageControl1Change();
    void CheckBox2Click();
    void CheckBox1Click();
    void edt_PrintCountChange();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void onShow() override { OptoinFormOnShow(); }
    void onClose() override;

private:
    // the refusal for anyone but an administrator, empty for an administrator
    QString refusal() const;
    // false, with the refusal shown, for anyone but an administrator
    bool mayChangeSettings();
    void loadGrids();
    void selectMode(const QString& mode);
    void ensureSettingsRow();

    AppContext& ctx_;
    std::unique_ptr<GridNavigator> navigators_[TabPrint + 1];
    std::unique_ptr<EditableListModel> models_[TabPrint + 1];
};

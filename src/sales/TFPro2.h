#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include "base/Money.h"

#include <QVariantList>

#include <optional>

class SqlGridModel;

// "产品管理": the product catalogue of the scanning till, one Pro2 row per product. Products are
// listed, filtered, shown one at a time, added and modified; never deleted (a product leaves the
// till when its 是否销售 flag is cleared). A fresh screen for each opening.
class TFPro2 : public ScreenModel {
    Q_OBJECT
public:
    enum Mode { Browsing = 0, Editing = 1 };

    explicit TFPro2(AppContext& ctx);
    ~TFPro2() override;

    // filters
    Field Edit1{this, "Edit1"};         // search text
    Field ComboBox6{this, "ComboBox6"}; // search field: 编码, 产品名, 拼音首字母
    Field ComboBox1{this, "ComboBox1"}; // category filter
    Field ComboBox2{this, "ComboBox2"}; // brand filter
    Field CheckBox1{this, "CheckBox1"}; // include products not for sale
    Field BtnFind{this, "BtnFind"};
    Field BtnAll{this, "BtnAll"};
    Field BtnSpecialPrice{this, "BtnSpecialPrice"};
    Field BtnClose{this, "BtnClose"};
    Field btnExcel{this, "btnExcel"};

    Grid DBGrid1{this, "DBGrid1"};

    // edit area
    Field ComboBox3{this, "ComboBox3"}; // category
    Field ComboBox4{this, "ComboBox4"}; // brand
    Field ComboBox5{this, "ComboBox5"}; // unit
    Field Edit2{this, "Edit2"};         // code
    Field Edit3{this, "Edit3"};         // name
    Field Edit4{this, "Edit4"};         // pinyin initials
    Field Edit5{this, "Edit5"};         // purchase price
    Field Edit6{this, "Edit6"};         // retail price
    Field Edit7{this, "Edit7"};         // wholesale price
    Field Edit8{this, "Edit8"};         // place of origin
    Field Edit9{this, "Edit9"};         // remark
    Field CheckBox2{this, "CheckBox2"}; // special price
    Field CheckBox3{this, "CheckBox3"}; // for sale

    Field BtnAppend{this, "BtnAppend"};
    Field BtnModify{this, "BtnModify"};
    Field BitBtn7{this, "BitBtn7"}; // confirm adding
    Field BitBtn8{this, "BitBtn8"}; // cancel adding
    Field BtnPost{this, "BtnPost"}; // confirm modifying
    Field BtnCancelModify{this, "BtnCancelModify"};

    // hidden: the statement that last filled the grid, run again by a refresh
    Field LSql{this, "LSql"};

    SqlGridModel& gridModel() const { return *grid_; }

    void AllStart();
    void AllEnabledTrue(int mode);
    // Fills the grid with the products matching the condition (" WHERE ..." with ? marks for
    // the values); the condition "Shuaxin" runs the statement in LSql again.
    void ShowGrid(const QString& condition, const QVariantList& values = {});

    void FormShow();
    void BtnFindClick();
    void BtnAllClick();
    void Tejia();
    void DBGrid1CellClick();
    void BtnAppendClick();
    void BitBtn7Click();
    void BitBtn8Click();
    void BtnModifyClick();
    void BtnPostClick();
    void BtnCancelModifyClick();
    void BtnCloseClick();
    void btnExcelClick();

    // The key filter of the three price fields: digits, backspace, and one full stop.

protected:
    void onShow() override { FormShow(); }

private:
    // the edit area as it is saved
    struct Product {
        QString card, name, pinyin, chandi, other;
        std::optional<Money> jinJia, shouJia, pifaJia; // empty: no value
        QString tejia, show;                           // "1" / "0"
        int sortId = 0, brandId = 0, danweiId = 0;
    };
    std::optional<Product> readEditArea();
    void writeProduct(const Product& p, int id);
    void showDefaultGrid();
    int currentId() const;
    bool fillEditArea(int id);
    void refuse(const QString& message, const Field& focus);

    AppContext& ctx_;
    SqlGridModel* grid_;
    QVariantList lsqlValues_;
    int modifyingId_ = 0; // the product 修改 opened; 0 when none
};

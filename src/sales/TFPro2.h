#pragma once

#include "sales/ProductStore.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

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
    Field edtSearchText{this, "edtSearchText"};
    Field cbSearchField{this, "cbSearchField"}; // 编码, 产品名, 拼音首字母
    Field cbSortFilter{this, "cbSortFilter"};
    Field cbBrandFilter{this, "cbBrandFilter"};
    Field chkIncludeNotForSale{this, "chkIncludeNotForSale"};
    Field BtnFind{this, "BtnFind"};
    Field BtnAll{this, "BtnAll"};
    Field BtnSpecialPrice{this, "BtnSpecialPrice"};
    Field BtnClose{this, "BtnClose"};
    Field btnExcel{this, "btnExcel"};

    Grid grdProducts{this, "grdProducts"};

    // edit area
    Field cbSort{this, "cbSort"};
    Field cbBrand{this, "cbBrand"};
    Field cbUnit{this, "cbUnit"};
    Field edtCode{this, "edtCode"};
    Field edtName{this, "edtName"};
    Field edtPinYin{this, "edtPinYin"}; // pinyin initials
    Field edtPurchasePrice{this, "edtPurchasePrice"};
    Field edtRetailPrice{this, "edtRetailPrice"};
    Field edtWholesalePrice{this, "edtWholesalePrice"};
    Field edtOrigin{this, "edtOrigin"};
    Field edtRemark{this, "edtRemark"};
    Field chkSpecialPrice{this, "chkSpecialPrice"};
    Field chkForSale{this, "chkForSale"};

    Field BtnAppend{this, "BtnAppend"};
    Field BtnModify{this, "BtnModify"};
    Field BtnPostAppend{this, "BtnPostAppend"}; // 确定添加
    Field BtnCancelAppend{this, "BtnCancelAppend"};
    Field BtnPost{this, "BtnPost"}; // 确定修改
    Field BtnCancelModify{this, "BtnCancelModify"};

    // hidden: the statement that last filled the grid
    Field LSql{this, "LSql"};

    SqlGridModel& gridModel() const { return *grid_; }

    void AllStart();
    void AllEnabledTrue(int mode);
    // Fills the grid with the products the filter lets through.
    void ShowGrid(const ProductStore::Filter& filter);
    // The grid again with the filter it has.
    void RefreshGrid();

    void FormShow();
    void BtnFindClick();
    void BtnAllClick();
    void Tejia();
    void grdProductsCellClick();
    void BtnAppendClick();
    void BtnPostAppendClick();
    void BtnCancelAppendClick();
    void BtnModifyClick();
    void BtnPostClick();
    void BtnCancelModifyClick();
    void BtnCloseClick();
    void btnExcelClick();

    // The key filter of the three price fields: digits, backspace, and one full stop.

    // asked when the window is closed while a product being added or modified is not saved
    static const QString GiveUpQuestion;

protected:
    void onShow() override { FormShow(); }
    bool askToClose() override;

private:
    QStringList editArea() const;
    std::optional<ProductStore::Product> readEditArea();
    void showDefaultGrid();
    qint64 currentId() const;
    bool fillEditArea(qint64 id);
    void refuse(const QString& message, const Field& focus);

    AppContext& ctx_;
    ProductStore products_;
    SqlGridModel* grid_;
    std::optional<ProductStore::Filter> shown_; // the filter of the grid
    qint64 modifyingId_ = 0;                    // the product 修改 opened; 0 when none
    QStringList opened_;                        // the edit area as 添加 or 修改 opened it
};

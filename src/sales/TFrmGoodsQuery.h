#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/GoodsPicker.h"

#include <optional>

class SqlGridModel;

// "产品搜索": finds a product by the start of its name, its category and its brand, and closes with
// the chosen product's code, which the sales screen that opened the search takes as if it had
// been scanned.
class TFrmGoodsQuery : public ScreenModel, public GoodsPicker {
    Q_OBJECT
public:
    // the sales mode (SaoMaYes) decides what is searched
    enum class QueryMode {
        Other,      // nothing to search
        Catalogue,  // "1": the product catalogue (Pro2)
        Inventory,  // "2": bar codes of the inventory application (Pro_Tiao, Pro_Kuan, Pro_Huo)
        ThirdParty, // "3": the other vendor's products (PType) on the second connection
    };

    explicit TFrmGoodsQuery(AppContext& ctx);
    ~TFrmGoodsQuery() override;

    Field edt_ProCard{this, "edt_ProCard"}; // the start of a product name
    Field cb_ProSort{this, "cb_ProSort"};
    Field cb_ProBrand{this, "cb_ProBrand"};
    Grid grd_Goods{this, "grd_Goods"};

    SqlGridModel& gridModel() const { return *grid_; }
    QueryMode queryMode() const { return mode_; }

    std::optional<QString> pickProductCode() override;

    void FormShow();
    void cb_ProSortChange();
    void grd_GoodsDblClick();
    void FormClose();

protected:
    void onShow() override { FormShow(); }
    void onClose() override { FormClose(); }

private:
    // The goods of the query mode whose name starts with (or, the other vendor's, holds) `name`,
    // narrowed to a category or brand given.
    void showGoods(const QString& name, const std::optional<QString>& sort,
                   const std::optional<QString>& brand);

    AppContext& ctx_;
    SqlGridModel* grid_;
    QueryMode mode_ = QueryMode::Other;
    std::optional<QString> chosen_;
};

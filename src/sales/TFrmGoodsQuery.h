#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <QVariantList>

#include <vector>

class SqlGridModel;

// "产品搜索": finds a product by the start of its name, its category and its brand, and hands the
// chosen product's code to the sales screen that opened the search, as if it had been scanned.
// The opener writes "1" into its own lbl_QueryFlag before it shows the search.
class TFrmGoodsQuery : public ScreenModel {
    Q_OBJECT
public:
    // the sales mode (SaoMaYes) decides what is searched
    enum class QueryMode {
        Other,      // nothing to search
        Catalogue,  // "1": the product catalogue (Pro2)
        Inventory,  // "2": bar codes of the inventory application (Pro_Tiao, Pro_Kuan, Pro_Huo)
        ThirdParty, // "3": the other vendor's products (PType) on the second connection
    };

    // A screen that may open the search: its code field and the action that looks the code up.
    struct Caller {
        const char* screen;
        const char* codeField;
        const char* scanAction;
    };

    explicit TFrmGoodsQuery(AppContext& ctx);
    ~TFrmGoodsQuery() override;

    Field edt_ProCard{this, "edt_ProCard"}; // the start of a product name
    Field cb_ProSort{this, "cb_ProSort"};
    Field cb_ProBrand{this, "cb_ProBrand"};
    Grid DBGrid1{this, "DBGrid1"};

    SqlGridModel& gridModel() const { return *grid_; }
    QueryMode queryMode() const { return mode_; }
    // The screen that opened the search and receives the chosen code; empty when none did.
    const QString& opener() const { return opener_; }
    static std::vector<Caller> callers(QueryMode mode);

    void FormShow();
    void cb_ProSortChange();
    void DBGrid1DblClick();
    void FormClose();

protected:
    void onShow() override { FormShow(); }
    void onClose() override { FormClose(); }

private:
    void findOpener();
    void handOver(const QString& code);
    // The other vendor's products and categories, read through the second connection.
    QStringList thirdPartyBrands();
    void showThirdParty(const QString& name, const QString& brand);

    AppContext& ctx_;
    SqlGridModel* grid_;
    QueryMode mode_ = QueryMode::Other;
    QString opener_;
};

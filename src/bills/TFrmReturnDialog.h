#pragma once

#include "bills/SaleReturn.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <optional>

// "退货提示": splits the refund of a line of a sale paid partly in cash and partly from the card.
// "确定" closes with the accepted split; "关闭" closes without one, and the return is given up.
class TFrmReturnDialog : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmReturnDialog(AppContext& ctx);

    Field edtPayMoney{this, "edtPayMoney"}; // 应退金额
    Field edt_Cash{this, "edt_Cash"};
    Field edt_Card{this, "edt_Card"};
    Field btnOk{this, "btnOk"};
    Field btnClose{this, "btnClose"};
    // hidden
    Field lbl_SaleID{this, "lbl_SaleID"};
    Field lbl_SaleDetailID{this, "lbl_SaleDetailID"};
    Field lbl_Cash{this, "lbl_Cash"}; // the sale's cash amount
    Field lbl_Card{this, "lbl_Card"}; // the sale's card amount

    struct Split {
        Money cash;
        Money card;
    };
    // Proposes the sale's whole cash and card amounts for the line's refund, shows the dialog
    // modally and returns the split accepted; nullopt when it was closed without one.
    std::optional<Split> askSplit(const SaleReturn::Line& line);
    // Fills the dialog for the line's refund (askSplit does it first).
    void prepare(const SaleReturn::Line& line);

    void btnOkClick();
    void btnCloseClick();
    void FormClose();

protected:
    void onClose() override { FormClose(); }

private:
    AppContext& ctx_;
    std::optional<Split> accepted_;
};

#pragma once

#include "bills/SaleReturn.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "退货提示": splits the refund of a line of a sale paid partly in cash and partly from the card.
// "确定" hands the accepted split to TFrmSaleReturn (its lbl_Cash and lbl_Card); "关闭" sets its
// lblReturnCloseFlag to "1", so the return is given up.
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

    // Proposes the sale's whole cash and card amounts for the line's refund.
    void prepare(const SaleReturn::Line& line);

    void btnOkClick();
    void btnCloseClick();
    void FormClose();

    static bool AmountKey(const Field& field, QChar key);

protected:
    void onClose() override { FormClose(); }

private:
    Field* returnField(const char* name) const;

    AppContext& ctx_;
};

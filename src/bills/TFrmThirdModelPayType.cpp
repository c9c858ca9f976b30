#include "bills/TFrmThirdModelPayType.h"

#include "bills/BillEntryScreen.h"
#include "bills/SaleReceiptPrinter.h"
#include "db/Database.h"
#include "shell/LoginState.h"

#include <stdexcept>

TFrmThirdModelPayType::TFrmThirdModelPayType(AppContext& ctx)
    : BillPaymentScreen(ctx, QStringLiteral("TFrmThirdModelPayType"), QStringLiteral("TFrmThirdModel")) {
    caption = QStringLiteral("收付款方式");
}

qint64 TFrmThirdModelPayType::walkInCustomerId(const QString& walkInNo) {
    const QVariant id =
        ctx_.db.scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID"),
                       {walkInNo.trimmed()});
    return id.isValid() ? id.toLongLong() : 0;
}

void TFrmThirdModelPayType::afterSale(qint64 saleId) {
    const int copies =
        ctx_.db.scalar(QStringLiteral("SELECT FPrintCount FROM DataSeting ORDER BY FID")).toInt();
    if (ctx_.state.PrintYesOrNo != 1)
        return;
    const SaleReceiptPrinter::Texts texts{entry().member.lbl_CardNo.text.trimmed(),
                                          entry().lbl_TotalPrice.text.trimmed()};
    for (int i = 0; i < copies; ++i) {
        try {
            if (!printer_)
                throw std::runtime_error("no receipt printer connected");
            if (ctx_.state.PrintBig == 2)
                printer_->print80(saleId, texts);
            else
                printer_->print58(saleId, texts);
        } catch (const std::exception&) {
            // the sale is stored; the next copy is still tried
            ctx_.ui.showMessage(QStringLiteral("打印小票错误，请查看小票打印机设置！"));
        }
    }
}

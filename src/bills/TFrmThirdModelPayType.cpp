#include "bills/TFrmThirdModelPayType.h"

#include "bills/BillEntryScreen.h"
#include "db/Database.h"

TFrmThirdModelPayType::TFrmThirdModelPayType(AppContext& ctx, ReceiptOutput& receipts)
    : BillPaymentScreen(ctx, QStringLiteral("TFrmThirdModelPayType"), QStringLiteral("TFrmThirdModel")),
      receipt_(ctx, receipts, ReceiptKind::SalesBill) {
    caption = QStringLiteral("收付款方式");
}

qint64 TFrmThirdModelPayType::walkInCustomerId(const QString& walkInNo) {
    const QVariant id =
        ctx_.db.scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID"),
                       {walkInNo.trimmed()});
    return id.isValid() ? id.toLongLong() : 0;
}

void TFrmThirdModelPayType::afterSale(qint64 saleId) {
    // the sales bill's confirmed card and payable total, as the bill screen shows them now
    receipt_.inputs = ReceiptInputs{entry().member.lbl_CardNo.text.trimmed(),
                                    entry().lbl_TotalPrice.text.trimmed(), QString(), QString(), QString()};
    receipt_.printCopies(saleId); // a copy that fails is reported and the next still tried
}

#include "bills/TFrmPayType.h"

TFrmPayType::TFrmPayType(AppContext& ctx)
    : BillPaymentScreen(ctx, QStringLiteral("TFrmPayType"), QStringLiteral("TFrmRetailInputBill")) {
    caption = QStringLiteral("零售付款");
}

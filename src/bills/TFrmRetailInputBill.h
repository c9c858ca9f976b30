#pragma once

#include "bills/BillEntryScreen.h"

// "零售录单": the bill screen of the inventory front-end mode. A bar code leads to its style and
// article in the inventory application's tables (Pro_Tiao → Pro_Kuan → Pro_Huo) on the main
// connection; "收款结账" opens TFrmPayType.
class TFrmRetailInputBill : public BillEntryScreen {
    Q_OBJECT
public:
    explicit TFrmRetailInputBill(AppContext& ctx);

protected:
    void scanProduct(const QString& code) override;
    std::optional<LineKeys> lineKeys(const QString& code) override;
};

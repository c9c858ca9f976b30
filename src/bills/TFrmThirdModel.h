#pragma once

#include "bills/BillEntryScreen.h"

// "销售": the bill screen of the third-party front-end mode. Products come from the other
// vendor's PType and PType_CateGory, read through the second connection; a line's FTiaoID holds
// that vendor's product id and its BrandID the category code. "收款结账" opens
// TFrmThirdModelPayType.
class TFrmThirdModel : public BillEntryScreen {
    Q_OBJECT
public:
    explicit TFrmThirdModel(AppContext& ctx);

protected:
    void scanProduct(const QString& code) override;
    std::optional<LineKeys> lineKeys(const QString& code) override;
    QString lockedText() const override { return QStringLiteral("该卡已被锁定!"); }
    QString expiredText() const override { return QStringLiteral("该卡已过期!"); }
    QString unreadableExpiryText() const override { return QStringLiteral("该卡的有效日期无法识别!"); }
};

#pragma once

#include "base/Money.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/BillPayment.h"

#include <optional>

class BillEntryScreen;

// The payment of a bill: the amount due split between cash ("现金") and the member's stored value
// ("储值卡"), the amount received and the change; "确定" turns the bill into a sale (BillPayment)
// and leaves the bill screen ready for the next customer. The screen reads the bill from the
// fields of the bill screen that opened it.
class BillPaymentScreen : public ScreenModel {
    Q_OBJECT
public:
    BillPaymentScreen(AppContext& ctx, const QString& screenName, const QString& entryScreen);

    Field edt_PayMoney{this, "edt_PayMoney"};   // 应收金额
    Field edt_Cash{this, "edt_Cash"};           // 现金
    Field edt_Card{this, "edt_Card"};           // 储值卡
    Field edt_RealMoney{this, "edt_RealMoney"}; // 实收金额
    Field edt_PayZero{this, "edt_PayZero"};     // 找零
    Field BtnOk{this, "BtnOk"};
    Field btnCancel{this, "btnCancel"};

    void FormShow();
    void edt_CashChange();
    void edt_CardChange();
    void edt_CardExit();
    void edt_RealMoneyExit();
    void edt_CashKeyPress();
    void edt_CardKeyPress();
    void edt_RealMoneyKeyPress();
    void edt_PayZeroKeyPress();
    void edt_PayMoneyKeyPress();
    void BtnOkClick();
    void btnCancelClick();

    void CheckCardMoney();
    // nullopt when no member or several members answer to the confirmed card
    std::optional<qint64> FindCustomerId();
    // nullopt when no store or several stores carry the chosen name
    std::optional<qint64> FindStoreId();

    // A typed amount: plain decimal text, not negative; empty counts as 0. nullopt otherwise.
    static std::optional<Money> amount(const QString& text);
    static bool AmountKey(const Field& field, QChar key);
    static QString notANumberText();

    BillEntryScreen& entry() const;

protected:
    void onShow() override { FormShow(); }

    virtual QString balanceTooLowText() const { return QStringLiteral("对不起,储值卡内余额不足,请充值!"); }
    // The customer id of a walk-in sale (0 when no member answers to the walk-in number).
    virtual qint64 walkInCustomerId(const QString& walkInNo);
    // The lines' FTiaoID are bar codes of the inventory tables, whose counters the sale moves.
    virtual bool movesStock() const { return true; }
    // Runs once the sale is stored, before the bill screen is cleared.
    virtual void afterSale(qint64 saleId) { Q_UNUSED(saleId); }

    AppContext& ctx_;

private:
    void updateReceived(bool mayEnable);
    bool enterChecks(const QString& belowDueText, bool disableWhenBelow);
    QString cardAboveText() const;

    QString entryScreen_;
};

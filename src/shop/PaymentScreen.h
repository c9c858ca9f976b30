#pragma once

#include "base/Money.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shop/PaymentOrder.h"
#include "shop/PaymentRefusal.h"
#include "shop/PaymentResult.h"
#include "shop/PaymentRules.h"

#include <optional>

// The payment of a sale: the amount due split between cash ("现金") and the member's stored value
// ("储值卡"), the amount received and the change. "确定" stores the sale (a member's consumption
// through SaleService, a bill through BillPayment) and closes. The screen that opens it hands it
// an order and gets the sale back; the payment screens of the consumption screens and of the bills
// differ only by their PaymentRules and by the receipts they print (afterSale).
class PaymentScreen : public ScreenModel {
    Q_OBJECT
public:
    PaymentScreen(AppContext& ctx, const QString& screenName, PaymentRules rules);

    Field edt_PayMoney{this, "edt_PayMoney"};   // 应收金额
    Field edt_Cash{this, "edt_Cash"};           // 现金
    Field edt_Card{this, "edt_Card"};           // 储值卡
    Field edt_RealMoney{this, "edt_RealMoney"}; // 实收金额
    Field edt_PayZero{this, "edt_PayZero"};     // 找零
    Field BtnOk{this, "BtnOk"};
    Field btnCancel{this, "btnCancel"};

    // Shows the screen modally for this order and returns once it has closed: the sale when it
    // was paid, nothing when it was not.
    std::optional<PaymentResult> collect(const PaymentOrder& order);
    // The order shown and paid from the next showing on (collect hands it over itself). Without
    // one, and again once it is paid, "确定" has nothing to pay.
    void setOrder(const PaymentOrder& order);
    const PaymentRules& rules() const { return rules_; }
    // the sale this screen stored last; 0 before the first
    qint64 saleId() const { return saleId_; }

    void FormShow();
    void edt_PayMoneyKeyPress(); // Enter
    void edt_CashKeyPress();     // Enter
    void edt_CashChange();
    void edt_CardKeyPress(); // Enter
    void edt_CardChange();
    void edt_CardExit();
    void edt_RealMoneyKeyPress(); // Enter
    void edt_RealMoneyExit();
    void edt_PayZeroKeyPress(); // Enter
    void BtnOkClick();
    void btnCancelClick();

    void CheckCardMoney();
    // The customer of the sale: the one member with the order's card, or for a walk-in sale the
    // member the walk-in number names (0 when none does). nullopt when no member, or more than
    // one, has the card.
    std::optional<qint64> FindCustomerId();
    // nullopt when no store, or more than one, carries the order's store name
    std::optional<qint64> FindStoreId();

    // A typed amount: digits with at most one full stop; an emptied field counts as 0. nullopt
    // for anything else.
    static std::optional<Money> amount(const QString& text);
    // The customer handed over cash (the cash drawer opens for it); a stored-value-only sale did not.
    static bool tookCash(const PaymentResult& result) { return amount(result.cash).value_or(Money()) > Money(); }

protected:
    void onShow() override { FormShow(); }
    // Runs once the sale is stored, before the success message: the receipts of the sale.
    virtual void afterSale(const PaymentOrder& order, const PaymentResult& result);

    AppContext& ctx_;

private:
    struct Stored {
        PaymentRefusal refusal;
        qint64 saleId;
        Money due; // what the lines came to as the sale was stored (or refused)
    };
    Stored storeSale(const PaymentOrder& order, qint64 customerId, qint64 storeId, Money cash, Money card);
    Money due() const;
    std::optional<Money> received() const;
    // cash + card into the received and the change fields; false (and 确定 disabled) when a part
    // is not an amount
    bool showReceived();
    QString changeText(Money received) const;
    // shows the message for a part that is not an amount; false when both are amounts
    bool refuseNonNumbers();
    void coveredOrRefuse(const QString& shortText, bool refocusCash, bool disableWhenShort);
    // a member's card amount above the stored value or the amount due: told once per amount
    // (refuseOnce); true when refused now
    bool cardRefused();
    bool hasStoredValue() const;
    QString cardLimitText() const;
    QString customerUnknownText() const;

    const PaymentRules rules_;
    std::optional<PaymentOrder> order_;
    std::optional<PaymentResult> result_;
    qint64 saleId_ = 0;
};

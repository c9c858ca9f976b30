#pragma once

#include "base/Money.h"
#include "receipt/ReceiptPrinter.h"
#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <optional>

class ConsumptionScreen;

// "收款方式": takes the money for the sale a consumption screen has assembled, in cash, from the
// card's stored value, or both; records the sale, its lines and the member's stored value,
// points and total spent in one transaction, prints the receipts and resets the caller.
class TPayType_Frm : public ScreenModel {
    Q_OBJECT
public:
    TPayType_Frm(AppContext& ctx, ReceiptOutput& receipts);

    Field edt_PayMoney{this, "edt_PayMoney"};   // 应收金额
    Field edt_Cash{this, "edt_Cash"};           // 现金
    Field edt_Card{this, "edt_Card"};           // 储值卡
    Field edt_RealMoney{this, "edt_RealMoney"}; // 实收金额
    Field edt_PayZero{this, "edt_PayZero"};     // 找零
    Field BtnOk{this, "BtnOk"};
    Field btnCancel{this, "btnCancel"};

    void FormShow();
    void edt_PayMoneyKeyPress(); // Enter
    void edt_CashKeyPress();
    void edt_CashChange();
    void edt_CardKeyPress();
    void edt_CardChange();
    void edt_CardExit();
    void edt_RealMoneyKeyPress();
    void edt_RealMoneyExit();
    void edt_PayZeroKeyPress();
    void BtnOkClick();
    void btnCancelClick();

    void CheckCardMoney();
    void FindMemberId();
    void FindStoreId();

    int memberId() const { return memberId_; }
    int storeId() const { return storeId_; }
    qint64 saleId() const { return saleId_; }

protected:
    void onShow() override { FormShow(); }

private:
    struct Refusal {
        QString message;
        Field* focus;
    };

    // the consumption screen that opened this one
    ConsumptionScreen* caller() const;
    Money amountDue() const;
    std::optional<Money> storedValueShown() const;
    // cash + card into the real money and the change; false (and OK disabled) when a part is not a number
    bool showReceived();
    std::optional<Money> received() const;
    // shows the message for a part that is not a number; false when both are numbers
    bool refuseNonNumbers();
    QString cardLimitMessage() const;
    void coveredOrRefuse(const QString& shortMessage, bool focusCashAlways, bool disableWhenShort);
    // the whole payment in one transaction; a refusal leaves nothing written
    std::optional<Refusal> recordSale(Money cash, Money card, Money* due);
    void printReceipts(ConsumptionScreen& from, Money due);

    AppContext& ctx_;
    ReceiptPrinter receipt_;
    int memberId_ = 0;
    int storeId_ = 0;
    qint64 saleId_ = 0;
};

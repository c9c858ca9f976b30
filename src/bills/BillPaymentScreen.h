#pragma once

#include "shop/PaymentScreen.h"

// The payment of a bill, retail or sales bill: the shared payment screen with what the two bill
// payments have in common. The bill is read from the order the bill screen hands over.
class BillPaymentScreen : public PaymentScreen {
    Q_OBJECT
protected:
    BillPaymentScreen(AppContext& ctx, const QString& screenName, PaymentRules rules);

    // A bill's lines are paid; the card box never enables "确定" by itself, Enter in the cash box
    // while short always returns to it; the bills' own texts.
    static PaymentRules billRules();
};

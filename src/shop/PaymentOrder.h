#pragma once

#include <QString>

#include <functional>

// What the screen that opens a payment hands it: the sale to be paid, as that screen shows it.
struct PaymentOrder {
    QString amountDue;   // as shown ("100.00", "88.5")
    bool member = true;  // false: a walk-in customer, who pays in cash and earns nothing
    QString cardNo;      // the member's card
    QString storedValue; // the member's stored value as shown
    QString walkInNo;    // the walk-in number of a walk-in sale
    QString storeName;   // the store the sale belongs to
    QString billNo;      // the bill paid (its S_Order.FBillNo); a member's consumption has none
    // The payment found other lines than the order was made for, and shows the amount due now;
    // the opener shows its lines again.
    std::function<void()> linesChanged;
};

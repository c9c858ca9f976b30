#pragma once

#include <QString>

// A payment that went through: the sale stored, and the amounts as the payment screen showed them
// when it was taken (what a receipt prints).
struct PaymentResult {
    qint64 saleId = 0;
    QString amountDue;
    QString cash;
    QString card;
    QString change;
};

#pragma once

#include <QString>
#include <QtGlobal>

// What the payment screen hands to the receipt routines besides the sale id: the texts of the
// calling consumption screen and of the payment screen, as the operator saw them.
struct ReceiptTexts {
    QString cardNo;    // the consumption screen's CurrentCardNo
    QString amountDue; // its LabelMoneyAll
    QString cash;      // edt_Cash, trimmed
    QString card;      // edt_Card, trimmed
    QString change;    // edt_PayZero, trimmed
};

// Prints one receipt of a recorded sale on a 58 mm or 80 mm roll. A failure throws; the payment
// screen reports it and the sale stays recorded.
class ReceiptPrinting {
public:
    virtual ~ReceiptPrinting() = default;
    virtual void print58(qint64 saleId, const ReceiptTexts& texts) = 0;
    virtual void print80(qint64 saleId, const ReceiptTexts& texts) = 0;
};

#pragma once

#include <QString>

// Prints one receipt of a stored sale, in the sales-bill variant, on 58 mm or 80 mm roll paper.
// The payment of the sales bill prints through this; the receipt routines of the consumption
// payment provide it (until they are connected, printing reports a printer error).
class SaleReceiptPrinter {
public:
    // What the receipt takes from the screens rather than from the sale.
    struct Texts {
        QString cardNo;    // the sales bill's confirmed card number (empty for a walk-in sale)
        QString amountDue; // the sales bill's payable total
    };

    virtual ~SaleReceiptPrinter() = default;
    // One receipt per call; a printer or database failure throws.
    virtual void print58(qint64 saleId, const Texts& texts) = 0;
    virtual void print80(qint64 saleId, const Texts& texts) = 0;
};

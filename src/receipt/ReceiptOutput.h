#pragma once

#include "receipt/ReceiptError.h"

#include <QByteArray>

struct Receipt;

// Where receipts go: the system's printer, a PDF file per receipt, or raw ESC/POS bytes. The real
// outputs are plugged in at application start (ReceiptOutputSlot); tests record.
class ReceiptOutput {
public:
    virtual ~ReceiptOutput() = default;
    // Prints one receipt. Throws ReceiptError on failure, and returns (or throws) within a few
    // seconds whatever the printer does.
    virtual void print(const Receipt& receipt) = 0;
    // Sends the cash drawer's pulse to the printer the drawer hangs on. Only an ESC/POS printer
    // takes one; the others throw ReceiptError.
    virtual void openDrawer(const QByteArray& pulse) {
        Q_UNUSED(pulse);
        throw ReceiptError(QStringLiteral("the cash drawer opens only through an ESC/POS receipt printer"));
    }
};

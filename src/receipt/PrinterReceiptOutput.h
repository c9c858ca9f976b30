#pragma once

#include "receipt/ReceiptOutput.h"

#include <QString>

// Receipts on a printer of the system (CUPS): the default printer, or the one named.
class PrinterReceiptOutput : public ReceiptOutput {
public:
    explicit PrinterReceiptOutput(QString printerName = {});
    void print(const Receipt& receipt) override;

private:
    QString printerName_;
};

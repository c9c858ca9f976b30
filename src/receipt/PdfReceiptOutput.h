#pragma once

#include "receipt/ReceiptOutput.h"

#include <QString>

// Each receipt as a PDF file of its own, as wide as the roll and ending below its last line, in a
// folder (made when missing).
// Files are named after the sale and the moment; an existing file is never overwritten.
class PdfReceiptOutput : public ReceiptOutput {
public:
    explicit PdfReceiptOutput(QString folder);
    void print(const Receipt& receipt) override;

    const QString& lastFile() const { return lastFile_; }

private:
    QString folder_;
    QString lastFile_;
};

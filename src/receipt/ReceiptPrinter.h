#pragma once

#include "receipt/Receipt.h"
#include "receipt/ReceiptBuilder.h"

#include <QString>

struct AppContext;
class ReceiptOutput;

// The receipt printing of one payment screen. The screen owns one, sets inputs to what it and its
// caller show, and after the sale is stored calls printCopies (or print58/print80 for one receipt).
// Receipts go to the output given (the application's ReceiptOutputSlot).
class ReceiptPrinter {
public:
    ReceiptPrinter(AppContext& ctx, ReceiptOutput& output, ReceiptKind kind);

    ReceiptInputs inputs;

    // One receipt of the sale on 58 or 80 mm paper. A database or printer failure throws
    // (DbError, ReceiptError).
    void print58(qint64 saleId);
    void print80(qint64 saleId);

    // The receipts a finished payment prints: FPrintCount of them (read now) when the setting
    // PrintYesOrNo is 1, 80 mm when PrintBig is 2 and 58 mm otherwise. Each copy that fails shows
    // failureText (PrintErrorText and the printer's reason) and the next copy is still tried. Returns the
    // number of copies that failed.
    int printCopies(qint64 saleId);

    // The receipt as print58/print80 would send it: rebuilt from the stored rows when the sale has
    // its receipt row (S_SaleReceipt), from inputs and the time now otherwise.
    Receipt build(qint64 saleId, int paperMm) const;

    static const QString PrintErrorText;
    // PrintErrorText, and on a second line why the output failed (when it says).
    static QString failureText(const QString& reason);

private:
    void print(qint64 saleId, int paperMm);

    AppContext& ctx_;
    ReceiptOutput& output_;
    ReceiptKind kind_;
};

/*
 * Turns a ReceiptConfig into the output it names, and hands each output only the settings it uses.
 */
#include "receipt/ReceiptOutputFactory.h"

#include "receipt/EscPosReceiptOutput.h"
#include "receipt/PdfReceiptOutput.h"
#include "receipt/PrinterReceiptOutput.h"

std::unique_ptr<ReceiptOutput> ReceiptOutputFactory::make(const ReceiptConfig& c) {
    switch (c.output) {
    case ReceiptConfig::Output::Pdf:
        return std::make_unique<PdfReceiptOutput>(c.folder);
    case ReceiptConfig::Output::EscPos:
        return std::make_unique<EscPosReceiptOutput>(c.device, c.address, c.timeoutMs, c.columns);
    case ReceiptConfig::Output::Printer:
        break;
    }
    // Printer, and any value the switch does not name, goes to the system printer queue.
    return std::make_unique<PrinterReceiptOutput>(c.printer);
}

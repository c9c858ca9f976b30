/*
 * Prints a receipt on a system printer through QPrinter. It uses the default printer when no name
 * is given and otherwise the printer with that name, and throws when that printer does not exist.
 * The page is full and high resolution, and the job is named after the zero-padded sale id. It
 * fails when painting reports failure or the printer ends up in its error state.
 */
#include "receipt/PrinterReceiptOutput.h"

#include "receipt/Receipt.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/ReceiptError.h"
#include "receipt/ReceiptPainter.h"

#include <QPrinter>
#include <QPrinterInfo>

PrinterReceiptOutput::PrinterReceiptOutput(QString printerName) : printerName_(std::move(printerName)) {}

void PrinterReceiptOutput::print(const Receipt& receipt) {
    const QPrinterInfo info =
        printerName_.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName_);
    if (info.isNull()) {
        throw ReceiptError(printerName_.isEmpty() ? QStringLiteral("the system has no default printer")
                                                  : QStringLiteral("no printer named %1").arg(printerName_));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // setFullPage(true) lets the painter's coordinates start at the paper's edge instead of inside
    // the margins.
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("小票 %1").arg(ReceiptBuilder::add0(8, receipt.saleId)));
    if (!ReceiptPainter::paint(printer, receipt, true) || printer.printerState() == QPrinter::Error)
        throw ReceiptError(QStringLiteral("%1: the receipt was not printed").arg(info.printerName()));
}

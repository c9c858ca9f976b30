/*
 * Saves each receipt as a new PDF in folder_, painted by ReceiptPainter. Names come from the
 * zero-padded sale id and the current time, with -2, -3 and so on added when a name is taken. A
 * failed paint or write removes the partial file and throws. Success records the file in
 * lastFile_.
 */
#include "receipt/PdfReceiptOutput.h"

#include "base/PrivateFiles.h"
#include "receipt/Receipt.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/ReceiptError.h"
#include "receipt/ReceiptPainter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPdfWriter>

PdfReceiptOutput::PdfReceiptOutput(QString folder) : folder_(std::move(folder)) {}

void PdfReceiptOutput::print(const Receipt& receipt) {
    QDir dir(folder_);
    // receipts carry card numbers and purchases: the folder made here and each file are the owner's alone
    if (!PrivateFiles::makeFolder(folder_))
        throw ReceiptError(QStringLiteral("%1: the folder cannot be made").arg(folder_));
    const QString stem = QStringLiteral("receipt-%1-%2")
                             .arg(ReceiptBuilder::add0(8, receipt.saleId),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QFile file;
    // NewOnly fails on an existing name, so the loop tries "receipt-00000042-<time>.pdf", then
    // "…-2.pdf", and so on.
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(stem).arg(n);
        file.setFileName(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, PrivateFiles::FileMode))
            break;
        // It stops when the open failed for a reason other than an existing file, or after 1000
        // names.
        if (!file.exists() || n >= 1000)
            throw ReceiptError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    }
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("小票 %1").arg(ReceiptBuilder::add0(8, receipt.saleId)));
        writer.setCreator(QStringLiteral("Vantrel"));
        painted = ReceiptPainter::paint(writer, receipt, false);
    }
    file.close();
    if (!painted || file.error() != QFileDevice::NoError) {
        // The reason is read before remove() can replace it.
        const QString why = file.errorString();
        file.remove();
        throw ReceiptError(
            QStringLiteral("%1: %2").arg(file.fileName(), painted ? why : QStringLiteral("not written")));
    }
    lastFile_ = file.fileName();
}

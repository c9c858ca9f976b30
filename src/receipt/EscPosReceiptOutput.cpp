/*
 * Prints receipts as ESC/POS bytes and opens the drawer with the caller's pulse bytes, both
 * through send. send uses the device file when one is set and otherwise the network address, each
 * bounded by timeoutMs_.
 */
#include "receipt/EscPosReceiptOutput.h"

#include "receipt/EscPosEncoder.h"
#include "receipt/EscPosLink.h"
#include "receipt/ReceiptError.h"

EscPosReceiptOutput::EscPosReceiptOutput(QString device, QString address, int timeoutMs, int columns)
    : device_(std::move(device)), address_(std::move(address)), timeoutMs_(timeoutMs), columns_(columns) {}

void EscPosReceiptOutput::print(const Receipt& receipt) {
    // A columns_ of 0 lets the encoder pick the default for the paper width.
    send(EscPosEncoder::encode(receipt, columns_));
}

void EscPosReceiptOutput::openDrawer(const QByteArray& pulse) {
    send(pulse);
}

void EscPosReceiptOutput::send(const QByteArray& bytes) {
    // A device or address made only of spaces counts as unset. The device wins when both are set.
    if (!device_.trimmed().isEmpty())
        EscPosLink::toDevice(device_.trimmed(), bytes, timeoutMs_);
    else if (!address_.trimmed().isEmpty())
        EscPosLink::toAddress(address_, bytes, timeoutMs_);
    else
        throw ReceiptError(QStringLiteral("no receipt printer device or address is set"));
}

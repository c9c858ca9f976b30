#pragma once

#include "receipt/ReceiptOutput.h"

#include <QString>

// Receipts as ESC/POS bytes to a roll printer: to its device file when one is given, otherwise
// to its network address.
class EscPosReceiptOutput : public ReceiptOutput {
public:
    EscPosReceiptOutput(QString device, QString address, int timeoutMs, int columns = 0);
    void print(const Receipt& receipt) override;
    void openDrawer(const QByteArray& pulse) override;

private:
    void send(const QByteArray& bytes);

    QString device_;
    QString address_;
    int timeoutMs_;
    int columns_;
};

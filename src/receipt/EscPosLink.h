#pragma once

#include <QByteArray>
#include <QString>

// Raw bytes to a receipt printer, never waiting longer than the timeout: to a device file (a USB
// printer's /dev/usb/lp0) or over TCP to a network printer ("host:port", port 9100 when left out).
// Throws ReceiptError when the printer cannot be reached or does not take the bytes in time.
class EscPosLink {
public:
    static void toDevice(const QString& path, const QByteArray& bytes, int timeoutMs);
    static void toAddress(const QString& address, const QByteArray& bytes, int timeoutMs);
};

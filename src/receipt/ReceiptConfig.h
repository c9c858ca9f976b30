#pragma once

#include <QString>

class QSettings;

// Where the till's receipts go, from the [receipt] group of the settings file.
struct ReceiptConfig {
    enum class Output { Printer, Pdf, EscPos };

    Output output = Output::Printer;
    QString printer;                             // printer: a queue by name; empty = the system's default
    QString folder = QStringLiteral("receipts"); // pdf: one file per receipt in this folder
    QString device;                              // escpos: a device file such as /dev/usb/lp0
    QString address;                             // escpos: host:port of a network printer (raw TCP)
    int timeoutMs = 3000;                        // escpos: longest wait to connect and to write
    int columns = 0; // escpos: characters per line in the normal font; 0 = 32 on 58 mm, 48 on 80 mm

    static ReceiptConfig fromSettings(QSettings& settings);
    static ReceiptConfig fromFile(const QString& settingsFile);
};

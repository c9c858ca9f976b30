/*
 * Reads the [receipt] group into a ReceiptConfig; a key that is missing, unreadable or out of
 * range keeps that field's default.
 */
#include "receipt/ReceiptConfig.h"

#include <QSettings>

#include <algorithm>

ReceiptConfig ReceiptConfig::fromSettings(QSettings& s) {
    ReceiptConfig c;
    s.beginGroup(QStringLiteral("receipt"));
    // Case and surrounding spaces are ignored; anything but pdf or escpos keeps the Printer
    // output.
    const QString output = s.value(QStringLiteral("output")).toString().trimmed().toLower();
    if (output == QLatin1String("pdf"))
        c.output = Output::Pdf;
    else if (output == QLatin1String("escpos"))
        c.output = Output::EscPos;
    c.printer = s.value(QStringLiteral("printer"), c.printer).toString();
    c.folder = s.value(QStringLiteral("folder"), c.folder).toString();
    c.device = s.value(QStringLiteral("device"), c.device).toString();
    c.address = s.value(QStringLiteral("address"), c.address).toString();
    bool ok = false;
    // A value that is not a positive number keeps 3000; a larger one is capped, e.g. 90000 becomes
    // 60000.
    const int timeout = s.value(QStringLiteral("timeout_ms")).toInt(&ok);
    if (ok && timeout > 0)
        c.timeoutMs = std::min(timeout, 60000);
    const int columns = s.value(QStringLiteral("columns")).toInt(&ok);
    // A value outside 16..96, or one that is not a number, keeps 0.
    if (ok && columns >= 16 && columns <= 96)
        c.columns = columns;
    s.endGroup();
    return c;
}

ReceiptConfig ReceiptConfig::fromFile(const QString& settingsFile) {
    QSettings settings(settingsFile, QSettings::IniFormat);
    return fromSettings(settings);
}

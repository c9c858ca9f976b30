/*
 * Reads and writes one till's settings in its INI file, opening a new QSettings for each call so
 * that every read sees the file as it is now and every write is synced at once. The drawer values
 * come from group [drawer]. A missing or out-of-range value keeps DrawerSettings' default.
 */
#include "shop/TillSettings.h"

#include <QSettings>

#include <utility>

namespace {
const QString ContinuousScanKey = QStringLiteral("till/continuous_scan");
}

TillSettings::TillSettings(QString settingsFile) : file_(std::move(settingsFile)) {}

bool TillSettings::continuousScan() const {
    // Only a stored 1 turns the setting on, and a missing or different value reads as off.
    return QSettings(file_, QSettings::IniFormat).value(ContinuousScanKey, 0).toInt() == 1;
}

bool TillSettings::setContinuousScan(bool on) {
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(ContinuousScanKey, on ? 1 : 0);
    settings.sync();
    // The write is synced first, so status reports a failure such as a read-only file as something
    // other than NoError.
    return settings.status() == QSettings::NoError;
}

DrawerSettings TillSettings::drawer() const {
    QSettings settings(file_, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("drawer"));
    DrawerSettings d;
    d.enabled = settings.value(QStringLiteral("enabled"), 0).toInt() == 1;
    bool ok = false;
    // toInt sets ok to false for missing or non-numeric text, so a pin of "abc" keeps the default,
    // the same as a pin that fails validPin.
    const int pin = settings.value(QStringLiteral("pin")).toInt(&ok);
    if (ok && DrawerSettings::validPin(pin))
        d.pin = pin;
    const int on = settings.value(QStringLiteral("on_ms")).toInt(&ok);
    if (ok && DrawerSettings::validMs(on))
        d.onMs = on;
    const int off = settings.value(QStringLiteral("off_ms")).toInt(&ok);
    if (ok && DrawerSettings::validMs(off))
        d.offMs = off;
    return d;
}

bool TillSettings::setDrawer(const DrawerSettings& d) {
    QSettings settings(file_, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("drawer"));
    settings.setValue(QStringLiteral("enabled"), d.enabled ? 1 : 0);
    // The values are written as given, and one out of range reads back as its default.
    settings.setValue(QStringLiteral("pin"), d.pin);
    settings.setValue(QStringLiteral("on_ms"), d.onMs);
    settings.setValue(QStringLiteral("off_ms"), d.offMs);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

#include "shop/TillSettings.h"

#include <QSettings>

#include <utility>

namespace {
const QString ContinuousScanKey = QStringLiteral("till/continuous_scan");
}

TillSettings::TillSettings(QString settingsFile) : file_(std::move(settingsFile)) {}

bool TillSettings::continuousScan() const {
    return QSettings(file_, QSettings::IniFormat).value(ContinuousScanKey, 0).toInt() == 1;
}

bool TillSettings::setContinuousScan(bool on) {
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(ContinuousScanKey, on ? 1 : 0);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

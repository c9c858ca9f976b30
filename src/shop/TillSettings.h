#pragma once

#include "shop/DrawerSettings.h"

#include <QString>

// What belongs to one till rather than to the shop, kept in the till's own settings file (group
// [till]) so that two tills on one server each keep theirs.
class TillSettings {
public:
    explicit TillSettings(QString settingsFile);

    // "连续扫码": on the scanning consumption screen a scanned code and Enter add the line at once
    // and the cursor goes back to the code field. Off by default.
    bool continuousScan() const;
    // False when the settings file cannot be written.
    bool setContinuousScan(bool on);

    // The cash drawer ([drawer] enabled, pin, on_ms, off_ms); a value out of range reads as its default.
    DrawerSettings drawer() const;
    // False when the settings file cannot be written.
    bool setDrawer(const DrawerSettings& drawer);

private:
    QString file_;
};

#pragma once

#include "screen/ScreenModel.h"

// Stands in for a screen that a test needs to exist (so a command is enabled) and to be shown.
class StubScreen : public ScreenModel {
    Q_OBJECT
public:
    StubScreen(const QString& name, UiPort& ui) : ScreenModel(name, ui) {}
    int showCount = 0;
    int closeCount = 0;

protected:
    void onShow() override { ++showCount; }
    void onClose() override { ++closeCount; }
};

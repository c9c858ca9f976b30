#pragma once

#include "ScriptedUi.h"

// The scripted UI of the hostile sweeps: every question is answered yes (or OK), and a text
// prompt is answered with the text under test.
class HostileUi : public ScriptedUi {
public:
    QString promptAnswer;

    bool askYesNo(const QString& title, const QString& text) override {
        boxes.append({QStringLiteral("yesno"), title, text});
        return true;
    }
    bool askOkCancel(const QString& title, const QString& text) override {
        boxes.append({QStringLiteral("okcancel"), title, text});
        return true;
    }
    std::optional<QString> askText(const QString& title, const QString& prompt, const QString&) override {
        boxes.append({QStringLiteral("text"), title, prompt});
        return promptAnswer;
    }
};

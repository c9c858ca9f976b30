#pragma once

#include "screen/UiPort.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <set>

// The UI port of an unattended till: every question is answered Yes/OK, every box is recorded, and
// a modal screen runs the action scripted for it (if any) and closes, as the operator would.
class TillUi : public UiPort {
public:
    struct Box {
        QString kind; // "message" or "error"
        QString text;
    };

    // Boxes shown since the last clear().
    QList<Box> boxes;
    // Called for each message box as it is shown (the screen's fields are still as they were then).
    std::function<void(const QString&)> onMessage;
    // What the operator does while a modal screen is open, by screen name.
    std::map<QString, std::function<void(ScreenModel&)>> whileModal;

    void clear() { boxes.clear(); }
    QStringList messages() const;
    QStringList errors() const;
    bool quitRequested() const { return quit_; }

    void showMessage(const QString& text, const QString& title = {}) override;
    void showError(const QString& text) override;
    bool askYesNo(const QString&, const QString&) override { return true; }
    bool askOkCancel(const QString&, const QString&) override { return true; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&) override { return {}; }
    void openUrl(const QString&) override {}
    // A screen is shown afresh each time: an open one is closed first, so its show step runs again.
    void showScreen(ScreenModel& screen, ShowMode mode) override;
    void closeScreen(ScreenModel& screen) override;
    bool isScreenVisible(const ScreenModel& screen) const override { return visible_.count(&screen) != 0; }
    void quit(int) override { quit_ = true; }

private:
    std::set<const ScreenModel*> visible_;
    bool quit_ = false;
};

/*
 * Keeps the text of each message and error in lastMessage and answers both question kinds with
 * confirm. Text, file and folder prompts return nothing. showScreen and closeScreen only call the
 * screen's shown() and closed() hooks, and a screen never reports itself visible.
 */
#pragma once

#include "screen/ScreenModel.h"
#include "screen/UiPort.h"

// The UI port of the model benchmarks: shows nothing, answers No (Yes once confirm is set), runs
// the show steps.
class QuietUi : public UiPort {
public:
    void showMessage(const QString& text, const QString&) override { lastMessage = text; }
    void showError(const QString& text) override { lastMessage = text; }
    bool askYesNo(const QString&, const QString&) override { return confirm; }
    bool askOkCancel(const QString&, const QString&) override { return confirm; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&) override { return {}; }
    void openUrl(const QString&) override {}
    void showScreen(ScreenModel& screen, ShowMode) override { screen.shown(); }
    void closeScreen(ScreenModel& screen) override { screen.closed(); }
    bool isScreenVisible(const ScreenModel&) const override { return false; }
    void quit(int) override {}

    // Each message or error overwrites it, so the benchmarks clear it before an action to see only
    // what that action reported.
    QString lastMessage;
    bool confirm = false;
};

#pragma once

#include "screen/UiPort.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

// The UI port of the tests: records every box and screen, answers questions from a script, and
// runs a scripted action while a modal screen is "open".
class ScriptedUi : public UiPort {
public:
    struct Box {
        QString kind; // "message", "error", "yesno", "okcancel", "text"
        QString title;
        QString text;
    };
    struct ScreenShown {
        QString screen;
        ShowMode mode;
    };

    QList<Box> boxes;
    QList<ScreenShown> shown;
    QStringList closed;
    QStringList urls;
    std::optional<int> exitCode;

    std::deque<bool> answers; // Yes/OK = true; an unscripted question fails the test
    std::deque<std::optional<QString>> textAnswers;
    std::deque<QString> fileAnswers; // "" = cancelled
    struct SaveDialog {
        QString title;
        QString suggestedPath;
        QString filter;
    };
    QList<SaveDialog> saveDialogs; // every save dialog asked, answered or not
    std::deque<QString> folderAnswers;
    std::deque<QString> openFileAnswers; // "" = cancelled
    std::map<QString, std::function<void(ScreenModel&)>> whileModal;

    // Progress windows: each one's text and maximum, the values set, and how many were closed.
    // The operator cancels once a value reaches cancelProgressAt.
    struct Progress {
        QString text;
        int maximum = 0;
        QList<int> values;
        bool ended = false;
    };
    QList<Progress> progress;
    std::optional<int> cancelProgressAt;

    QStringList messages() const; // texts of message boxes, in order
    QString lastMessage() const;
    QStringList errors() const;
    void clearRecords();
    bool isShown(const QString& screenName) const;

    void showMessage(const QString& text, const QString& title = {}) override;
    void showError(const QString& text) override;
    bool askYesNo(const QString& title, const QString& text) override;
    bool askOkCancel(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& prompt,
                                   const QString& initial) override;
    QString chooseSaveFile(const QString& title, const QString& suggestedPath,
                           const QString& filter) override;
    QString chooseFolder(const QString& title) override;
    QString chooseOpenFile(const QString& title, const QString& filter) override;
    void openUrl(const QString& url) override;
    void beginProgress(const QString& text, int maximum) override;
    bool setProgress(int value) override;
    void endProgress() override;
    void showScreen(ScreenModel& screen, ShowMode mode) override;
    void closeScreen(ScreenModel& screen) override;
    bool isScreenVisible(const ScreenModel& screen) const override;
    void quit(int exitCode) override;

private:
    bool nextAnswer(const QString& kind, const QString& title, const QString& text);
    std::set<const ScreenModel*> visible_;
};

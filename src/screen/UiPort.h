#pragma once

#include <QString>

#include <optional>

class ScreenModel;

enum class ShowMode { Modal, Modeless };

// Everything a screen model asks of the person at the till or of the window system. The Qt
// implementation shows real boxes and windows; tests use a scripted fake.
class UiPort {
public:
    virtual ~UiPort() = default;

    // A plain message box with an OK button; the title defaults to the application's name.
    virtual void showMessage(const QString& text, const QString& title = {}) = 0;
    // The error box for a failure a handler did not expect (a database error, say).
    virtual void showError(const QString& text) = 0;
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    virtual bool askOkCancel(const QString& title, const QString& text) = 0;
    virtual std::optional<QString> askText(const QString& title, const QString& prompt,
                                           const QString& initial = {}) = 0;
    // Empty when the operator cancels. A suggestedPath without a folder is a file name: the dialog
    // starts in the last folder used for saving, or the user's documents folder.
    virtual QString chooseSaveFile(const QString& title, const QString& suggestedPath,
                                   const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title) = 0;
    // An existing file to read; empty when the operator cancels.
    virtual QString chooseOpenFile(const QString& title, const QString& filter) {
        Q_UNUSED(title);
        Q_UNUSED(filter);
        return QString();
    }
    virtual void openUrl(const QString& url) = 0;

    // A progress window for long work that the operator may cancel, shown once the work takes a
    // moment. setProgress returns false once the operator has cancelled; endProgress closes it.
    // Without a window (the defaults) the work simply runs to its end.
    virtual void beginProgress(const QString& text, int maximum) {
        Q_UNUSED(text);
        Q_UNUSED(maximum);
    }
    virtual bool setProgress(int value) {
        Q_UNUSED(value);
        return true;
    }
    virtual void endProgress() {}

    // Shows a screen: runs its show step, then shows it. Modal returns when the screen has closed;
    // a modeless screen that is already open is brought forward.
    virtual void showScreen(ScreenModel& screen, ShowMode mode) = 0;
    // Closes (hides) a screen; its close step runs. The screen asked for it, so nobody is asked
    // (ScreenModel::canClose is for the operator closing the window).
    virtual void closeScreen(ScreenModel& screen) = 0;
    virtual bool isScreenVisible(const ScreenModel& screen) const = 0;
    // Ends the program with this exit code.
    virtual void quit(int exitCode) = 0;
};

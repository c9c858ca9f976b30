#pragma once

#include "screen/UiPort.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QProgressDialog;

// The UI port on real Qt widgets: message boxes, dialogs, and the screens' views, made on first
// showing from the factory registered for the screen's class name.
class QtUi : public UiPort {
public:
    QtUi();
    ~QtUi() override;

    using ViewFactory = std::function<QWidget*(ScreenModel&)>;

    void registerView(const QString& screenName, ViewFactory factory);
    QWidget* viewFor(ScreenModel& screen); // made on first use; nullptr when no view is registered
    QStringList registeredViews() const;   // the screens' class names, sorted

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

    bool quitting() const { return quitting_; }
    QProgressDialog* progressDialog() const { return progress_.get(); }

    // The window in front that boxes and screens open over: the modal one, else the active one,
    // else the screen shown last that is still open. nullptr before the first window.
    QWidget* activeScreen() const;

private:
    std::map<QString, ViewFactory> factories_;
    std::map<const ScreenModel*, QPointer<QWidget>> views_;
    QList<QPointer<QWidget>> shownViews_; // the order the views were last shown in
    bool quitting_ = false;
    QString lastSaveFolder_; // where the operator saved last in this run
    std::unique_ptr<QProgressDialog> progress_;
};

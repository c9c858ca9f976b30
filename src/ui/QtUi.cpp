/*
 * Puts the screen models on Qt widgets. Views are built on first use from factories registered by
 * screen name, kept per model until the model is destroyed, and placed through WindowPlacement.
 * Boxes, input and file dialogs and the progress dialog are parented to activeScreen, which picks
 * the modal widget, then the active window, then the newest view that is still visible. showScreen
 * runs the model's shown step before showing the view, and the quitting_ flag stops any screen
 * from opening once quit has been called.
 */
#include "ui/QtUi.h"

#include "base/ShellTexts.h"
#include "screen/ScreenModel.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>

QtUi::QtUi() = default;
QtUi::~QtUi() = default;

void QtUi::registerView(const QString& screenName, ViewFactory factory) {
    // Registering the same name again replaces the earlier factory.
    factories_[screenName] = std::move(factory);
}

QWidget* QtUi::activeScreen() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // between two windows (one closed, the next not yet activated by the window system)
    for (auto it = shownViews_.crbegin(); it != shownViews_.crend(); ++it) {
        if (*it && (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

QStringList QtUi::registeredViews() const {
    QStringList names;
    for (const auto& entry : factories_)
        names << entry.first;
    return names;
}

QWidget* QtUi::viewFor(ScreenModel& screen) {
    const auto it = views_.find(&screen);
    // A cached view is reused, but a null entry (its view deleted) falls through so that a new
    // view is built.
    if (it != views_.end() && it->second)
        return it->second;
    const auto f = factories_.find(screen.screenName());
    // A screen name with no registered factory gives nullptr, and showScreen then warns.
    if (f == factories_.end())
        return nullptr;
    QWidget* view = f->second(screen);
    views_[&screen] = view;
    WindowPlacement::of(view);
    // The view is the connection's context, so the lambda never runs if the view is gone first.
    // When the model goes first, the cache entry is erased, and the view is hidden and deleted
    // after the current event; the key is used only as a map key.
    QObject::connect(&screen, &QObject::destroyed, view, [this, view, key = &screen] {
        views_.erase(key);
        view->hide();
        view->deleteLater();
    });
    return view;
}

namespace {
// A box over the screen in front, in its middle.
int showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QWidget* parent) {
    QMessageBox box(icon, title, text, buttons, parent);
    WindowPlacement::of(&box);
    // The QPointer guards against the parent being deleted while exec runs its event loop.
    const QPointer<QWidget> owner = parent;
    const int answer = box.exec();
    // the keys typed next go to the screen the box was about, not to whatever window the system
    // would activate
    if (owner && owner->isVisible())
        owner->activateWindow();
    return answer;
}

int showDialog(QDialog& dialog) {
    WindowPlacement::of(&dialog);
    return dialog.exec();
}
} // namespace

void QtUi::showMessage(const QString& text, const QString& title) {
    // An empty title falls back to the application's name.
    showBox(QMessageBox::NoIcon, title.isEmpty() ? ShellTexts::ApplicationName : title, text, QMessageBox::Ok,
            activeScreen());
}

void QtUi::showError(const QString& text) {
    showBox(QMessageBox::Critical, ShellTexts::ApplicationName, text, QMessageBox::Ok, activeScreen());
}

bool QtUi::askYesNo(const QString& title, const QString& text) {
    return showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, activeScreen()) ==
           QMessageBox::Yes;
}

bool QtUi::askOkCancel(const QString& title, const QString& text) {
    return showBox(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                   activeScreen()) == QMessageBox::Ok;
}

std::optional<QString> QtUi::askText(const QString& title, const QString& prompt, const QString& initial) {
    QInputDialog dialog(activeScreen());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (showDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtUi::chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) {
    QString start = suggestedPath;
    // A relative suggestion such as "report.csv" is put in the last folder saved to, or else in
    // Documents, or else in the home folder, while an absolute path is used as it is.
    if (QFileInfo(suggestedPath).isRelative()) {
        QString folder = lastSaveFolder_;
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(folder).isDir())
            folder = QDir::homePath();
        start = QDir(folder).filePath(suggestedPath);
    }
    QFileDialog dialog(activeScreen(), title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (showDialog(dialog) != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing is selected, and the last folder changes only on
    // a real choice.
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty())
        lastSaveFolder_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString QtUi::chooseFolder(const QString& title) {
    QFileDialog dialog(activeScreen(), title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (showDialog(dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString QtUi::chooseOpenFile(const QString& title, const QString& filter) {
    QFileDialog dialog(activeScreen(), title, QDir::currentPath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (showDialog(dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void QtUi::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void QtUi::beginProgress(const QString& text, int maximum) {
    // Calling this again replaces, and so destroys, any dialog already in progress.
    progress_ = std::make_unique<QProgressDialog>(text, QStringLiteral("取消"), 0, maximum, activeScreen());
    WindowPlacement::of(progress_.get());
    progress_->setWindowTitle(ShellTexts::ApplicationName);
    progress_->setWindowModality(Qt::ApplicationModal);
    // The dialog appears only after 500 ms, and because auto reset and auto close are off,
    // reaching the maximum neither hides nor resets it; only endProgress removes it.
    progress_->setMinimumDuration(500);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
}

bool QtUi::setProgress(int value) {
    // Without a beginProgress this reports not cancelled.
    if (!progress_)
        return true;
    progress_->setValue(value); // a modal progress dialog lets events through here: the cancel button
    return !progress_->wasCanceled();
}

void QtUi::endProgress() {
    progress_.reset();
}

void QtUi::showScreen(ScreenModel& screen, ShowMode mode) {
    if (quitting_)
        return;
    QWidget* view = viewFor(screen);
    if (!view) {
        qWarning("no view for screen %s", qPrintable(screen.screenName()));
        return;
    }
    // A modeless screen that is already visible is raised and activated, and shown does not run
    // again.
    if (mode == ShowMode::Modeless && view->isVisible()) {
        view->raise();
        view->activateWindow();
        return;
    }
    // the window in front now opens this one (read before the show step, which may show boxes)
    QWidget* opener = activeScreen();
    // shown may show boxes or call quit, which is why quitting_ is checked again straight after
    // it.
    screen.shown();
    if (quitting_)
        return;
    // An opener that is this same view counts as none, so the window is not placed relative to
    // itself.
    WindowPlacement::of(view).setOpener(opener != view ? opener : nullptr);
    // This moves the view to the end of the list and drops the entries of deleted views.
    shownViews_.removeIf([view](const QPointer<QWidget>& w) { return !w || w == view; });
    shownViews_.append(view);
    if (mode == ShowMode::Modal) {
        // A QDialog runs its own exec. Any other view becomes application-modal and is served by a
        // local loop until it is hidden, which also happens when the model is destroyed, or until
        // quit begins.
        if (auto* dialog = qobject_cast<QDialog*>(view)) {
            dialog->exec();
            return;
        }
        view->setWindowModality(Qt::ApplicationModal);
        view->show();
        QEventLoop loop;
        QObject::connect(&screen, &QObject::destroyed, &loop, &QEventLoop::quit);
        while (view->isVisible() && !quitting_)
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        return;
    }
    view->show();
    view->raise();
    view->activateWindow();
}

void QtUi::closeScreen(ScreenModel& screen) {
    const auto it = views_.find(&screen);
    // A screen with no view, or one whose view is hidden, is left alone.
    if (it == views_.end() || !it->second || !it->second->isVisible())
        return;
    // the screen closes itself: it has decided, so the operator is not asked (ScreenModel::canClose)
    if (auto* dialog = qobject_cast<QDialog*>(it->second.data()))
        dialog->done(QDialog::Rejected);
    else
        it->second->close();
}

bool QtUi::isScreenVisible(const ScreenModel& screen) const {
    const auto it = views_.find(&screen);
    return it != views_.end() && it->second && it->second->isVisible();
}

void QtUi::quit(int exitCode) {
    // The flag is set before exit so that modal loops and later showScreen calls stop.
    quitting_ = true;
    QCoreApplication::exit(exitCode);
}

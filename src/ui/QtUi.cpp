#include "ui/QtUi.h"

#include "base/ShellTexts.h"
#include "screen/ScreenModel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

QtUi::QtUi() = default;
QtUi::~QtUi() = default;

void QtUi::registerView(const QString& screenName, ViewFactory factory) {
    factories_[screenName] = std::move(factory);
}

QStringList QtUi::registeredViews() const {
    QStringList names;
    for (const auto& entry : factories_)
        names << entry.first;
    return names;
}

QWidget* QtUi::parentWindow() {
    return QApplication::activeWindow();
}

QWidget* QtUi::viewFor(ScreenModel& screen) {
    const auto it = views_.find(&screen);
    if (it != views_.end() && it->second)
        return it->second;
    const auto f = factories_.find(screen.screenName());
    if (f == factories_.end())
        return nullptr;
    QWidget* view = f->second(screen);
    views_[&screen] = view;
    QObject::connect(&screen, &QObject::destroyed, view, [this, view, key = &screen] {
        views_.erase(key);
        view->hide();
        view->deleteLater();
    });
    return view;
}

void QtUi::showMessage(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? ShellTexts::ApplicationName : title, text,
                    QMessageBox::Ok, parentWindow());
    box.exec();
}

void QtUi::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ShellTexts::ApplicationName, text, QMessageBox::Ok,
                    parentWindow());
    box.exec();
}

bool QtUi::askYesNo(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parentWindow());
    return box.exec() == QMessageBox::Yes;
}

bool QtUi::askOkCancel(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parentWindow());
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtUi::askText(const QString& title, const QString& prompt, const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtUi::chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) {
    return QFileDialog::getSaveFileName(parentWindow(), title, suggestedPath, filter);
}

QString QtUi::chooseFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(parentWindow(), title, QString(), QFileDialog::ShowDirsOnly);
}

void QtUi::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void QtUi::beginProgress(const QString& text, int maximum) {
    progress_ = std::make_unique<QProgressDialog>(text, QStringLiteral("取消"), 0, maximum, parentWindow());
    progress_->setWindowTitle(ShellTexts::ApplicationName);
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumDuration(500);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
}

bool QtUi::setProgress(int value) {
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
    if (mode == ShowMode::Modeless && view->isVisible()) {
        view->raise();
        view->activateWindow();
        return;
    }
    screen.shown();
    if (quitting_)
        return;
    if (mode == ShowMode::Modal) {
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
    if (it == views_.end() || !it->second || !it->second->isVisible())
        return;
    it->second->close();
}

bool QtUi::isScreenVisible(const ScreenModel& screen) const {
    const auto it = views_.find(&screen);
    return it != views_.end() && it->second && it->second->isVisible();
}

void QtUi::quit(int exitCode) {
    quitting_ = true;
    QCoreApplication::exit(exitCode);
}

/*
 * Filters Enter on the dialog and on each push button that exists when it is built. On a button it
 * clicks that button if enabled; at the dialog it clicks the chosen default if enabled and
 * visible. Either way the key is consumed.
 */
#include "sales/views/EnterKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

EnterKeys::EnterKeys(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        // Both flags are cleared so the dialog's own Enter handling never presses a button by
        // itself.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
}

bool EnterKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (watched == dialog_) {
        // reached the window: no field took it
        if (default_ && default_->isEnabled() && default_->isVisible())
            default_->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

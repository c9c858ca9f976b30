/*
 * Installs a child QObject on the widget that filters its focus events and queues the callback on
 * focus in or on focus out. Because the hook is the widget's child, it is deleted along with the
 * widget.
 */
#include "ui/FocusHook.h"

#include <QFocusEvent>
#include <QMetaObject>
#include <QWidget>

FocusHook::FocusHook(QWidget* widget, bool entering, std::function<void()> callback)
    : QObject(widget), entering_(entering), callback_(std::move(callback)) {
    widget->installEventFilter(this);
}

void FocusHook::onEnter(QWidget* widget, std::function<void()> callback) {
    new FocusHook(widget, true, std::move(callback));
}

void FocusHook::onExit(QWidget* widget, std::function<void()> callback) {
    new FocusHook(widget, false, std::move(callback));
}

bool FocusHook::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type wanted = entering_ ? QEvent::FocusIn : QEvent::FocusOut;
    if (event->type() == wanted) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus given back by window activation or by a closing popup is skipped. The queued call
        // has this as its context, so it is dropped if the hook is deleted before it runs.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this, [this] { callback_(); }, Qt::QueuedConnection);
    }
    // The event always continues on to the widget.
    return QObject::eventFilter(watched, event);
}

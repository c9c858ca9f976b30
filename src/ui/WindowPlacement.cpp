#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

WindowPlacement& WindowPlacement::of(QWidget* window) {
    if (auto* placement = window->findChild<WindowPlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return *placement;
    return *new WindowPlacement(window);
}

void WindowPlacement::centre(QWidget* window, const QWidget* on) {
    const QScreen* screen = on ? on->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect anchor = on ? on->frameGeometry() : area;
    if (anchor.isEmpty())
        return;
    QRect frame = window->frameGeometry(); // before the first showing: the window without its frame
    frame.moveCenter(anchor.center());
    if (!area.isEmpty()) {
        // a window larger than the screen shows its top left corner
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    }
    window->move(frame.topLeft()); // an explicit position: the window system places it there
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // before the window's own show event, which leaves an explicit position alone
    if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous()) {
        const QWidget* on = opener_ ? opener_.data() : window_->parentWidget();
        if (on)
            on = on->window();
        centre(window_, on && on != window_ && on->isVisible() ? on : nullptr);
    }
    return QObject::eventFilter(watched, event);
}

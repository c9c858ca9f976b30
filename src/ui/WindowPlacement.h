#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Puts a window in the middle of the window it was opened from, each time it is shown: the screens
// are made once and shown again and again, and a dialog that is only resized on a later showing
// keeps whatever position the window system gives it (the screen's corner, say). A window with
// no opener and no parent goes to the middle of its screen.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // The placement of this window, made on first use; it lives as long as the window.
    static WindowPlacement& of(QWidget* window);

    // The window the next showings are centred on; none: the window's parent, if it has one.
    void setOpener(QWidget* opener) { opener_ = opener; }

    // Moves the window so that its middle is that of `on` (of the screen when null), kept whole on
    // the screen.
    static void centre(QWidget* window, const QWidget* on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlacement(QWidget* window);

    QWidget* window_;
    QPointer<QWidget> opener_;
};

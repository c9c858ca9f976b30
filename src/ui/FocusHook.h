#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a view's callback when the operator moves the keyboard focus into a widget (by Tab, a click
// or the model's own focus request) or out of it. Focus that only comes back with the window (after
// a message box, say) does not count. The callback runs once the focus event is over, so it may
// show boxes and move the focus itself.
class FocusHook : public QObject {
    Q_OBJECT
public:
    static void onEnter(QWidget* widget, std::function<void()> callback);
    static void onExit(QWidget* widget, std::function<void()> callback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusHook(QWidget* widget, bool entering, std::function<void()> callback);

    bool entering_;
    std::function<void()> callback_;
};

#pragma once

#include <QObject>

class QWidget;

// The Tab key of a window, for an operator who never takes the mouse: Tab goes through the window as
// it reads, frame by frame, each frame top to bottom and left to right, and stops on every field the
// operator can type into and on every button.
//
// - Read-only fields keep their click focus (to select and copy) but Tab passes them by; disabled
//   and hidden ones Qt passes by itself.
// - Tab in a multi-line remark moves on like anywhere else; Ctrl+Tab puts a tab character there.
// - Tab leaves a grid instead of walking its cells (the arrow keys do that).
// - Every button takes the focus from Tab, tool buttons included, and shows a clear frame while it
//   has it. A group of radio buttons stays one stop, its checked button, as Qt has it: the arrow
//   keys choose within the group.
//
// The order is taken from the widgets' places once the window is laid out (when it is shown) and
// again whenever a widget is shown or hidden in it. Where the focus goes on a screen's own decision
// (the model's focus request) is untouched: only the way Tab walks from there is set here.
class TabChain : public QObject {
    Q_OBJECT
public:
    // Watches the window from now on; once per window.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TabChain(QWidget* window);

    void watch(QWidget* widget);
    void arrange();
    void arrangeLater();
    void fitReadOnly(QWidget* widget);

    QWidget* window_;
    bool pending_ = false;
};

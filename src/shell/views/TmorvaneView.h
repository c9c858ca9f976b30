#pragma once

#include <QWidget>

class Tmorvane;

// The borderless splash picture, centred on the screen.
class TmorvaneView : public QWidget {
    Q_OBJECT
public:
    explicit TmorvaneView(Tmorvane& model);

protected:
    void showEvent(QShowEvent* event) override;
};

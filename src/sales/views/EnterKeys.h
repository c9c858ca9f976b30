#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>

class QDialog;

// The Enter key of a sales screen: on a button it presses that button; elsewhere it presses the
// button the screen has made the default for the field that has the focus, or nothing. The
// dialog's own default-button handling is kept out, so an Enter that a field's handler already
// took is never also taken by a button.
class EnterKeys : public QObject {
    Q_OBJECT
public:
    explicit EnterKeys(QDialog* dialog);

    void setDefault(QPushButton* button) { default_ = button; }
    QPushButton* defaultButton() const { return default_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog* dialog_;
    QPointer<QPushButton> default_;
};

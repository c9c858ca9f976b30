#pragma once

#include "ui/ScreenView.h"

class ConsumptionScreen;
class EnterKeys;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The layout both consumption screens share: the card and member panel on the left, the product
// entry on the right, the buttons, the lines grid and the amount due below.
class ConsumptionScreenView : public ScreenView {
    Q_OBJECT
protected:
    struct Buttons {
        const char* identify;
        const char* close;
        const char* join;
        const char* abandon;
        const char* remove;
        const char* pay;
        const char* history;
        const char* historyCaption;
    };

    explicit ConsumptionScreenView(ConsumptionScreen& model);

    // Lays the screen out; addProductSelection fills the first rows of the product frame (brand and
    // category, or code, brand and category) and returns the next free row.
    void build(const Buttons& buttons);
    virtual int addProductSelection(QGridLayout* grid, QWidget* frame) = 0;
    // The field with the focus changed: the screen decides which button Enter presses.
    virtual void focusMoved(QWidget* from, QWidget* to) = 0;

    QPushButton* button(const char* name) const;
    QLineEdit* addEdit(QGridLayout* grid, QWidget* frame, int row, const char* caption, const char* name,
                       int column = 0);

    EnterKeys* enterKeys_ = nullptr;
};

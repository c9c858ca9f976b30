/*
 * Declares the consumption screen view whose product entry starts with a code field and scan
 * button.
 */
#pragma once

#include "sales/views/ConsumptionScreenView.h"

class TSale3Form;

class TSale3FormView : public ConsumptionScreenView {
    Q_OBJECT
public:
    explicit TSale3FormView(TSale3Form& model);

protected:
    int addProductSelection(QGridLayout* grid, QWidget* frame) override;
    void focusMoved(QWidget* from, QWidget* to) override;
};

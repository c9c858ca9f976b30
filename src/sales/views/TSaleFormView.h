/*
 * Declares the consumption screen view whose product entry starts with brand and category lists.
 */
#pragma once

#include "sales/views/ConsumptionScreenView.h"

class TSaleForm;

class TSaleFormView : public ConsumptionScreenView {
    Q_OBJECT
public:
    explicit TSaleFormView(TSaleForm& model);

protected:
    int addProductSelection(QGridLayout* grid, QWidget* frame) override;
    void focusMoved(QWidget* from, QWidget* to) override;
};

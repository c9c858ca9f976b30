/*
 * Declares the view widget constructed from a TCashForm model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TCashForm;

class TCashFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TCashFormView(TCashForm& model);
};

/*
 * Declares the view widget constructed from a TViewForm model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TViewForm;

class TViewFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TViewFormView(TViewForm& model);
};

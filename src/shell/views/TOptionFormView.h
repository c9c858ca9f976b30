/*
 * Declares the settings screen view that is built over a TOptionForm model.
 */
#pragma once

#include "ui/ScreenView.h"

class TOptionForm;

class TOptionFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TOptionFormView(TOptionForm& model);
};

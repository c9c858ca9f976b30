/*
 * Declares the widget view built for a TOptionForm model.
 */
#pragma once

#include "app/ScreenView.h"

class TOptionForm;

class TOptionFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TOptionFormView(TOptionForm& model);
};

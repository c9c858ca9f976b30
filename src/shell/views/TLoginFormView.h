/*
 * Declares the login screen view that is built over a TLoginForm model.
 */
#pragma once

#include "ui/ScreenView.h"

class TLoginForm;

class TLoginFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TLoginFormView(TLoginForm& model);
};

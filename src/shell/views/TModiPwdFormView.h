/*
 * Declares the password-change screen view that is built over a TModiPwdForm model.
 */
#pragma once

#include "ui/ScreenView.h"

class TModiPwdForm;

class TModiPwdFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TModiPwdFormView(TModiPwdForm& model);
};

/*
 * Declares the view widget constructed from a TMemberForm model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TMemberForm;

class TMemberFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TMemberFormView(TMemberForm& model);
};

/*
 * Declares the view widget constructed from a TFrmBirthdays model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmBirthdays;

class TFrmBirthdaysView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmBirthdaysView(TFrmBirthdays& model);
};

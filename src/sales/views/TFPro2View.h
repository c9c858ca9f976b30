/*
 * Declares the product maintenance window built over a TFPro2 model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFPro2;

class TFPro2View : public ScreenView {
    Q_OBJECT
public:
    explicit TFPro2View(TFPro2& model);
};

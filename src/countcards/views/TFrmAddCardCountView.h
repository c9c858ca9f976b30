/*
 * Declares the top-up screen view built on its TFrmAddCardCount model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmAddCardCount;

class TFrmAddCardCountView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmAddCardCountView(TFrmAddCardCount& model);
};

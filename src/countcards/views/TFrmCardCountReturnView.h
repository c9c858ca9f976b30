/*
 * Declares the count-card return screen view built on its TFrmCardCountReturn model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmCardCountReturn;

class TFrmCardCountReturnView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmCardCountReturnView(TFrmCardCountReturn& model);
};

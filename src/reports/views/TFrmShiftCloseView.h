/*
 * Declares the shift close window's view over a TFrmShiftClose model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmShiftClose;

class TFrmShiftCloseView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmShiftCloseView(TFrmShiftClose& model);
};

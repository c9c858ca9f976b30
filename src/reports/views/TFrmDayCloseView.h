/*
 * Declares the day-close window's view over a TFrmDayClose model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmDayClose;

class TFrmDayCloseView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmDayCloseView(TFrmDayClose& model);
};

/*
 * Declares the statistics window's view, built over a TFTongji model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFTongji;

class TFTongjiView : public ScreenView {
    Q_OBJECT
public:
    explicit TFTongjiView(TFTongji& model);
};

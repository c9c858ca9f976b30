/*
 * Declares the screen view built over a TFrmReturnDialog model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmReturnDialog;

class TFrmReturnDialogView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmReturnDialogView(TFrmReturnDialog& model);
};

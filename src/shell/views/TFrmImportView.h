/*
 * Declares the widget view built for a TFrmImport model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmImport;

class TFrmImportView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmImportView(TFrmImport& model);
};

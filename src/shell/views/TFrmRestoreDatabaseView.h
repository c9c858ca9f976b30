/*
 * Declares the screen view that is built over a TFrmRestoreDatabase model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmRestoreDatabase;

class TFrmRestoreDatabaseView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmRestoreDatabaseView(TFrmRestoreDatabase& model);
};

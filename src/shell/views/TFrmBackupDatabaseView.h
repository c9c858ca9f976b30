/*
 * Declares the widget view built for a TFrmBackupDatabase model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmBackupDatabase;

class TFrmBackupDatabaseView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmBackupDatabaseView(TFrmBackupDatabase& model);
};

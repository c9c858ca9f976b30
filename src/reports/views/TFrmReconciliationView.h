/*
 * Declares the reconciliation window's view over a TFrmReconciliation model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmReconciliation;

class TFrmReconciliationView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmReconciliationView(TFrmReconciliation& model);
};

/*
 * Declares the export choice view, which recentres itself on every show.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmExcelOption;

class TFrmExcelOptionView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmExcelOptionView(TFrmExcelOption& model);

protected:
    void showEvent(QShowEvent* event) override;
};

/*
 * Declares the shift list window's view over a TFrmShiftList model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmShiftList;

class TFrmShiftListView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmShiftListView(TFrmShiftList& model);
};

/*
 * Declares the count-card statistics screen view built on its TFrmCardCountStatics model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmCardCountStatics;

class TFrmCardCountStaticsView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmCardCountStaticsView(TFrmCardCountStatics& model);
};

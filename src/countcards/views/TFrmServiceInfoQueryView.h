/*
 * Declares the count-card information query view built on its TFrmServiceInfoQuery model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmServiceInfoQuery;

class TFrmServiceInfoQueryView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmServiceInfoQueryView(TFrmServiceInfoQuery& model);
};

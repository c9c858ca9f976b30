/*
 * Declares the service-item entry screen view built on its TFrmServiceInfo model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmServiceInfo;

class TFrmServiceInfoView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmServiceInfoView(TFrmServiceInfo& model);
};

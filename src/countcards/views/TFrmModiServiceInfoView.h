/*
 * Declares the service-item edit dialog view built on its TFrmModiServiceInfo model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmModiServiceInfo;

class TFrmModiServiceInfoView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmModiServiceInfoView(TFrmModiServiceInfo& model);
};

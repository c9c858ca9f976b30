/*
 * Declares the service lookup view built on its TFrmQueryService model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmQueryService;

class TFrmQueryServiceView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmQueryServiceView(TFrmQueryService& model);
};

/*
 * Declares the screen view built over a TFrmSaleReturn model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmSaleReturn;

class TFrmSaleReturnView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmSaleReturnView(TFrmSaleReturn& model);
};

/*
 * Declares the count-card consumption screen view built on its TFrmCountCardSale model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmCountCardSale;

class TFrmCountCardSaleView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmCountCardSaleView(TFrmCountCardSale& model);
};

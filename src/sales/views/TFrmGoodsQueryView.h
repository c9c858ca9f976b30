/*
 * Declares the product lookup window built over a TFrmGoodsQuery model.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmGoodsQuery;

class TFrmGoodsQueryView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmGoodsQueryView(TFrmGoodsQuery& model);
};

/*
 * Declares the view widget constructed from a TFrmQueryUserInfo model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmQueryUserInfo;

class TFrmQueryUserInfoView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmQueryUserInfoView(TFrmQueryUserInfo& model);
};

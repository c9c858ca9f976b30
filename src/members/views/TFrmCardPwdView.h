/*
 * Declares the view widget constructed from a TFrmCardPwd model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TFrmCardPwd;

class TFrmCardPwdView : public ScreenView {
    Q_OBJECT
public:
    explicit TFrmCardPwdView(TFrmCardPwd& model);
};

#pragma once

#include "ui/ScreenView.h"

class TPayType_Frm;

class TPayType_FrmView : public ScreenView {
    Q_OBJECT
public:
    explicit TPayType_FrmView(TPayType_Frm& model);
};

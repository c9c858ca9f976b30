/*
 * Declares a ScreenView subclass built around a TAddMoney_Frm model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TAddMoney_Frm;

class TAddMoney_FrmView : public ScreenView {
    Q_OBJECT
public:
    explicit TAddMoney_FrmView(TAddMoney_Frm& model);
};

/*
 * Declares the view widget constructed from a TCreateCard model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TCreateCard;

class TCreateCardView : public ScreenView {
    Q_OBJECT
public:
    explicit TCreateCardView(TCreateCard& model);
};

/*
 * Declares the widget view built for a TAboutBox model.
 */
#pragma once

#include "ui/ScreenView.h"

class TAboutBox;

class TAboutBoxView : public ScreenView {
    Q_OBJECT
public:
    explicit TAboutBoxView(TAboutBox& model);
};

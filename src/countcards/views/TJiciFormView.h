/*
 * Declares the count-card main bar view built on its TJiciForm model.
 */
#pragma once

#include "ui/ScreenView.h"

class TJiciForm;

class TJiciFormView : public ScreenView {
    Q_OBJECT
public:
    explicit TJiciFormView(TJiciForm& model);
};

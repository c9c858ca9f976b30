#pragma once

#include "ui/ScreenView.h"

class BillEntryScreen;

// The layout shared by the two bill screens.
class BillEntryView : public ScreenView {
    Q_OBJECT
public:
    BillEntryView(BillEntryScreen& model, bool centredTitles);
};

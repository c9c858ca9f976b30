/*
 * Declares the entry view built over a TFrmThirdModel model.
 */
#pragma once

#include "bills/views/BillEntryView.h"

class TFrmThirdModel;

class TFrmThirdModelView : public BillEntryView {
    Q_OBJECT
public:
    explicit TFrmThirdModelView(TFrmThirdModel& model);
};

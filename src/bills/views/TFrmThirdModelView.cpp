/*
 * Builds the view as a BillEntryView over a TFrmThirdModel, passing true.
 */
#include "bills/views/TFrmThirdModelView.h"

#include "bills/TFrmThirdModel.h"

TFrmThirdModelView::TFrmThirdModelView(TFrmThirdModel& model) : BillEntryView(model, true) {}

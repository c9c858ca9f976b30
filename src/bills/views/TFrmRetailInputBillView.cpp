/*
 * Retail bill entry view, using the shared layout with left-aligned titles.
 */
#include "bills/views/TFrmRetailInputBillView.h"

#include "bills/TFrmRetailInputBill.h"

TFrmRetailInputBillView::TFrmRetailInputBillView(TFrmRetailInputBill& model) : BillEntryView(model, false) {}

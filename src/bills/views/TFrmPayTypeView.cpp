/*
 * Retail payment view; it adds nothing to the shared payment layout.
 */
#include "bills/views/TFrmPayTypeView.h"

#include "bills/TFrmPayType.h"

TFrmPayTypeView::TFrmPayTypeView(TFrmPayType& model) : BillPaymentView(model) {}

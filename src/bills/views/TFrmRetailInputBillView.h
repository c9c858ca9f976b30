/*
 * Declares the retail bill entry view on the shared entry layout.
 */
#pragma once

#include "bills/views/BillEntryView.h"

class TFrmRetailInputBill;

class TFrmRetailInputBillView : public BillEntryView {
    Q_OBJECT
public:
    explicit TFrmRetailInputBillView(TFrmRetailInputBill& model);
};

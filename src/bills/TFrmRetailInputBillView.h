/*
 * Declares the retail bill entry view built on the shared entry layout.
 */
#pragma once

#include "bills/BillEntryView.h"

class TFrmRetailInputBill;

class TFrmRetailInputBillView : public BillEntryView {
    Q_OBJECT
public:
    explicit TFrmRetailInputBillView(TFrmRetailInputBill& model);
};

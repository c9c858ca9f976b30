#pragma once

#include "receipt/ReceiptOutput.h"

#include <memory>

// The output the payment screens print to: whatever the application has plugged in (the one its
// settings name), and until then one on which every receipt fails. Plugging another output in
// later takes effect at the next receipt.
class ReceiptOutputSlot : public ReceiptOutput {
public:
    ReceiptOutputSlot();
    ~ReceiptOutputSlot() override;

    void print(const Receipt& receipt) override;
    void openDrawer(const QByteArray& pulse) override;

    // nullptr unplugs: every receipt fails again.
    void plug(std::unique_ptr<ReceiptOutput> output);
    ReceiptOutput& plugged() const { return *output_; }

private:
    std::unique_ptr<ReceiptOutput> output_;
};

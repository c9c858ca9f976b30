/*
 * Forwards print and openDrawer to whichever output is plugged; that output starts as a
 * NoReceiptOutput and falls back to one.
 */
#include "receipt/ReceiptOutputSlot.h"

#include "receipt/NoReceiptOutput.h"

ReceiptOutputSlot::ReceiptOutputSlot() : output_(std::make_unique<NoReceiptOutput>()) {}

ReceiptOutputSlot::~ReceiptOutputSlot() = default;

void ReceiptOutputSlot::print(const Receipt& receipt) {
    output_->print(receipt);
}

void ReceiptOutputSlot::openDrawer(const QByteArray& pulse) {
    output_->openDrawer(pulse);
}

void ReceiptOutputSlot::plug(std::unique_ptr<ReceiptOutput> output) {
    // A null output is replaced, so output_ is never null.
    output_ = output ? std::move(output) : std::make_unique<NoReceiptOutput>();
}

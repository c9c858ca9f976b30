#pragma once

#include "receipt/ReceiptConfig.h"
#include "receipt/ReceiptOutput.h"

#include <memory>

// The receipt output the settings name.
class ReceiptOutputFactory {
public:
    static std::unique_ptr<ReceiptOutput> make(const ReceiptConfig& config);
};

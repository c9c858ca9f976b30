#pragma once

#include "sales/ReceiptConfig.h"
#include "sales/ReceiptOutput.h"

#include <memory>

// The receipt output the settings name.
class ReceiptOutputFactory {
public:
    static std::unique_ptr<ReceiptOutput> make(const ReceiptConfig& config);
};

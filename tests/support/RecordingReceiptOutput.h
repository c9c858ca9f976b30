#pragma once

#include "receipt/Receipt.h"
#include "receipt/ReceiptError.h"
#include "receipt/ReceiptOutput.h"

#include <deque>
#include <vector>

// The receipt output of the tests: keeps every receipt it is given, and fails the copies the
// script says (true = this print fails).
class RecordingReceiptOutput : public ReceiptOutput {
public:
    std::vector<Receipt> printed;
    std::deque<bool> failures;
    int attempts = 0;

    void print(const Receipt& receipt) override {
        ++attempts;
        const bool fail = !failures.empty() && failures.front();
        if (!failures.empty())
            failures.pop_front();
        if (fail)
            throw ReceiptError(QStringLiteral("printer out of paper"));
        printed.push_back(receipt);
    }
};

#pragma once

#include "receipt/ReceiptError.h"
#include "receipt/ReceiptOutput.h"

// The output until the application plugs in a real one: every receipt fails.
class NoReceiptOutput : public ReceiptOutput {
public:
    void print(const Receipt&) override { throw ReceiptError(QStringLiteral("no receipt output is set up")); }
    void openDrawer(const QByteArray&) override {
        throw ReceiptError(QStringLiteral("no receipt output is set up"));
    }
};

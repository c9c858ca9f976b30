#pragma once

#include "receipt/Receipt.h"
#include "reports/CountCardReconciliation.h"
#include "reports/StoredValueReconciliation.h"

#include <QDate>
#include <QDateTime>

// The reconciliation as a printout for the till's receipt output (printer, PDF or ESC/POS roll):
// one figure to a line, so that it fits a 58 mm roll.
class ReconciliationPrintout {
public:
    struct Content {
        QDate first;
        QDate last;
        StoredValueReconciliation::Figures money;
        std::vector<StoredValueReconciliation::Mismatch> members;
        std::vector<CountCardReconciliation::Uses> uses;
        std::vector<CountCardReconciliation::Mismatch> cards;
    };
    static Receipt build(const Content& content, int paperMm, const QString& operatorName,
                         const QDateTime& printedAt);
};

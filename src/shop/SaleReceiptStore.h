#pragma once

#include "base/Money.h"

#include <QString>
#include <QVariant>

#include <optional>

class Database;

// What a sale's receipt shows beyond the sale's own rows (S_SaleReceipt): the card number shown,
// the cash handed over and the member's points after the sale. The payment services write it in
// the sale's transaction, so that every receipt of the sale, the first and any reprint, is built
// from stored rows alone.
class SaleReceiptStore {
public:
    struct Record {
        QString cardNo;
        Money cash;         // tendered, change included
        QVariant totalPoints; // the member's User_Num after the sale; null when there is no member row
    };

    explicit SaleReceiptStore(Database& db) : db_(db) {}

    // Inside the sale's transaction, after the member's points have moved.
    void write(qint64 saleId, const QString& cardNo, Money cash, qint64 customerId);
    std::optional<Record> read(qint64 saleId) const;

private:
    Database& db_;
};

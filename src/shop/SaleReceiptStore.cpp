/*
 * Writes one S_SaleReceipt row for a sale and reads it back, so receipts are printed from stored
 * rows.
 */
#include "shop/SaleReceiptStore.h"

#include "db/Database.h"

#include <QSqlQuery>

// The subquery copies User_Num at insert time, so the stored points stay as this sale left them. A
// customerId with no User_Info row stores NULL.
void SaleReceiptStore::write(qint64 saleId, const QString& cardNo, Money cash, qint64 customerId) {
    // the member's points as they stand now, none for a customer not on file
    db_.exec(QStringLiteral("INSERT INTO S_SaleReceipt (SaleID, FCardNo, FCash, FUserNum) "
                            "VALUES (?, ?, ?, (SELECT User_Num FROM User_Info WHERE User_ID = ?))"),
             {saleId, cardNo, cash.toVariant(), customerId});
}

// No row gives nullopt. A NULL FUserNum stays a null QVariant, so "no member" is kept apart from 0
// points.
std::optional<SaleReceiptStore::Record> SaleReceiptStore::read(qint64 saleId) const {
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT FCardNo, FCash, FUserNum FROM S_SaleReceipt WHERE SaleID = ?"), {saleId});
    if (!q.next())
        return std::nullopt;
    return Record{q.value(0).toString(), Money::fromVariant(q.value(1)),
                  q.value(2).isNull() ? QVariant() : QVariant(q.value(2).toLongLong())};
}

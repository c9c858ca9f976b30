#pragma once

#include "receipt/Receipt.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class Database;
struct LoginState;

// What the printing payment screen and the screen that opened it show at the moment of printing.
struct ReceiptInputs {
    QString cardNo;    // the member card of the sale
    QString amountDue; // as the caller shows it ("58.50")
    QString cash;      // the consumption payment's cash, card and change fields
    QString card;
    QString change;
};

// Lays out one receipt, for both payment screens and both paper widths, from the sale stored in
// the database, the login's title, footer and operator, and the caller's texts.
class ReceiptBuilder {
public:
    static Receipt build(Database& db, const LoginState& state, ReceiptKind kind, int paperMm, qint64 saleId,
                         const ReceiptInputs& inputs, const QDateTime& printedAt);

    // The receipt of a stored sale rebuilt from its rows alone (S_Sale, S_SaleDetail, S_SaleReceipt):
    // the consumption layout for a member's consumption, the sales-bill layout for a bill, the
    // amounts as the payment screen showed them and the sale's time. nullopt when the sale, or
    // what its receipt shows beyond its rows, is not stored.
    static std::optional<Receipt> fromStored(Database& db, const LoginState& state, int paperMm, qint64 saleId);

    // The number in decimal, zeros in front up to width (at most 20 characters of zeros and digits).
    static QString add0(int width, qint64 number);
    // The text with spaces in front: width less twice its GBK byte length (width counts at most
    // 100), nothing when the text is as long as width. A proportional receipt font draws a digit
    // about as wide as two spaces, hence twice.
    static QString addKongge(int width, const QString& text);

private:
    // storedPoints: "总积分" as stored with the sale (none when null) instead of the member's points now
    static Receipt make(Database& db, const LoginState& state, ReceiptKind kind, int paperMm, qint64 saleId,
                        const ReceiptInputs& inputs, const QDateTime& printedAt,
                        const std::optional<QVariant>& storedPoints);
};

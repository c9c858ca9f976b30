#pragma once

#include "receipt/Receipt.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct AppContext;
class Database;
class ReceiptOutput;
struct LoginState;

// "补打": a past sale's receipt printed again as it was, rebuilt from the stored rows, with one
// line more under the time: "重打：" and the time of the reprint. A sale with a returned line is
// not reprinted: its rows no longer hold what the customer was given (the totals, the money and
// the points have been lowered), so no receipt of it would be true.
class ReceiptReprint {
public:
    ReceiptReprint(AppContext& ctx, ReceiptOutput& output);

    enum class Outcome { Printed, NoSale, Returned, NotStored, Failed };

    // One copy on the paper the settings name now. Every outcome but Printed shows its message;
    // nothing is written either way.
    Outcome reprint(qint64 saleId);

    // The reprint's receipt; nullopt when the sale or its receipt row is not stored.
    static std::optional<Receipt> build(Database& db, const LoginState& state, int paperMm, qint64 saleId,
                                        const QDateTime& reprintedAt);

    static const QString Mark; // "重打"
    static const QString NoSaleText;
    static const QString ReturnedText;
    static const QString NotStoredText;

private:
    AppContext& ctx_;
    ReceiptOutput& output_;
};

/*
 * Reprints a past sale's receipt. reprint first checks that the sale exists and has no returned
 * line. build then rebuilds the stored receipt and inserts a reprint mark below its time line, and
 * one copy goes to the output. Each refusal or failure shows its message and returns its own
 * Outcome.
 */
#include "receipt/ReceiptReprint.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPrinter.h"
#include "screen/AppContext.h"
#include "screen/LoginState.h"
#include "screen/UiPort.h"

#include <QDebug>

#include <algorithm>

#include <exception>

const QString ReceiptReprint::Mark = QStringLiteral("重打");
const QString ReceiptReprint::NoSaleText = QStringLiteral("请先选择要补打小票的销售单！");
const QString ReceiptReprint::ReturnedText = QStringLiteral("该销售单已有退货，不能补打小票！");
const QString ReceiptReprint::NotStoredText = QStringLiteral("该销售单没有保存小票内容，不能补打小票！");

namespace {
constexpr int kMarkLineGap = 30;
const QString kTimeCaption = QStringLiteral("时间：");
} // namespace

ReceiptReprint::ReceiptReprint(AppContext& ctx, ReceiptOutput& output) : ctx_(ctx), output_(output) {}

std::optional<Receipt> ReceiptReprint::build(Database& db, const LoginState& state, int paperMm, qint64 saleId,
                                             const QDateTime& reprintedAt) {
    // Only a stored receipt is used; a sale without one gives nullopt here and NotStored in
    // reprint.
    std::optional<Receipt> r = ReceiptBuilder::fromStored(db, state, paperMm, saleId);
    if (!r)
        return r;
    auto time = std::find_if(r->lines.begin(), r->lines.end(),
                             [](const ReceiptLine& l) { return l.text.trimmed().startsWith(kTimeCaption); });
    // A stored receipt with no line beginning with the time caption has no place for the mark, so
    // it counts as not stored.
    if (time == r->lines.end())
        return std::nullopt;
    ReceiptLine mark = *time;
    // The mark copies the time line's face, size and weight and keeps the same leading spaces, so
    // the two captions line up; e.g. a time line at y 200 puts the mark at 230.
    const qsizetype indent = time->text.indexOf(kTimeCaption);
    mark.text = time->text.left(indent) + Mark + QStringLiteral("：") + DateText::format(reprintedAt);
    mark.y = time->y + kMarkLineGap;
    // Every later line moves down one gap so that nothing overlaps the mark; this runs before
    // insert, which can invalidate the iterator time.
    for (auto after = time + 1; after != r->lines.end(); ++after)
        after->y += kMarkLineGap;
    r->lines.insert(time + 1, mark);
    return r;
}

ReceiptReprint::Outcome ReceiptReprint::reprint(qint64 saleId) {
    if (saleId <= 0) {
        ctx_.ui.showMessage(NoSaleText);
        return Outcome::NoSale;
    }
    try {
        if (!ctx_.db.scalar(QStringLiteral("SELECT SaleID FROM S_Sale WHERE SaleID = ?"), {saleId}).isValid()) {
            ctx_.ui.showMessage(NoSaleText);
            return Outcome::NoSale;
        }
        const qint64 returned =
            ctx_.db
                .scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail WHERE SaleID = ? AND FReturnFlag <> 0"),
                        {saleId})
                .toLongLong();
        if (returned > 0) {
            ctx_.ui.showMessage(ReturnedText);
            return Outcome::Returned;
        }
        // The paper follows the current PrintBig setting: 80 mm at 2, and 58 mm otherwise.
        const std::optional<Receipt> receipt = build(ctx_.db, ctx_.state, ctx_.state.PrintBig == 2 ? 80 : 58,
                                                     saleId, QDateTime::currentDateTime());
        if (!receipt) {
            ctx_.ui.showMessage(NotStoredText);
            return Outcome::NotStored;
        }
        output_.print(*receipt);
    } catch (const std::exception& e) {
        // Database and output errors both end here: they are logged, and shown with the printer
        // failure text.
        qWarning() << "receipt of sale" << saleId << "not reprinted:" << e.what();
        ctx_.ui.showMessage(ReceiptPrinter::failureText(QString::fromUtf8(e.what())));
        return Outcome::Failed;
    }
    return Outcome::Printed;
}

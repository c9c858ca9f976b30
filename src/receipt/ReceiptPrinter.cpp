/*
 * Builds a sale's receipt and sends it to the given output, either once on a chosen paper width or
 * as many copies as the settings ask for after a payment. build prefers the receipt stored with
 * the sale and falls back to the screen's inputs. printCopies catches each copy's failure, logs it
 * and shows it, and then goes on, so one failed copy does not stop the others.
 */
#include "receipt/ReceiptPrinter.h"

#include "db/Database.h"
#include "receipt/ReceiptOutput.h"
#include "screen/AppContext.h"
#include "screen/LoginState.h"
#include "screen/UiPort.h"

#include <QDateTime>
#include <QDebug>

#include <exception>

const QString ReceiptPrinter::PrintErrorText = QStringLiteral("打印小票错误，请查看小票打印机设置！");

QString ReceiptPrinter::failureText(const QString& reason) {
    // A blank or whitespace-only reason gives PrintErrorText alone; otherwise the trimmed reason
    // follows on its own line.
    return reason.trimmed().isEmpty() ? PrintErrorText
                                      : PrintErrorText + QLatin1Char('\n') + reason.trimmed();
}

ReceiptPrinter::ReceiptPrinter(AppContext& ctx, ReceiptOutput& output, ReceiptKind kind)
    : ctx_(ctx), output_(output), kind_(kind) {}

Receipt ReceiptPrinter::build(qint64 saleId, int paperMm) const {
    // a sale paid through the payment services carries all its receipt shows; one stored
    // otherwise (by an older version) is printed with what the screen hands over
    if (std::optional<Receipt> stored = ReceiptBuilder::fromStored(ctx_.db, ctx_.state, paperMm, saleId))
        return *stored;
    return ReceiptBuilder::build(ctx_.db, ctx_.state, kind_, paperMm, saleId, inputs,
                                 QDateTime::currentDateTime());
}

void ReceiptPrinter::print(qint64 saleId, int paperMm) {
    const Receipt receipt = build(saleId, paperMm);
    output_.print(receipt);
}

void ReceiptPrinter::print58(qint64 saleId) {
    print(saleId, 58);
}

void ReceiptPrinter::print80(qint64 saleId) {
    print(saleId, 80);
}

int ReceiptPrinter::printCopies(qint64 saleId) {
    int copies = 0;
    try {
        // The copy count is read from the settings table on each call, so a change there takes
        // effect at the next payment.
        copies = ctx_.db.scalar(QStringLiteral("SELECT FPrintCount FROM DataSeting")).toInt();
    } catch (const std::exception& e) {
        // The sale is stored already; a settings row that cannot be read only costs the receipt.
        qWarning() << "receipt: the number of copies could not be read:" << e.what();
        ctx_.ui.showMessage(failureText(QString::fromUtf8(e.what())));
        // The count cannot be read, so the result counts as one failed copy.
        return 1;
    }
    int failed = 0;
    for (int i = 0; i < copies; ++i) {
        // With printing switched off the loop still runs but prints nothing, and 0 is returned.
        if (ctx_.state.PrintYesOrNo != 1)
            continue;
        try {
            if (ctx_.state.PrintBig == 2)
                print80(saleId);
            else
                print58(saleId);
        } catch (const std::exception& e) {
            qWarning() << "receipt of sale" << saleId << "not printed:" << e.what();
            ctx_.ui.showMessage(failureText(QString::fromUtf8(e.what())));
            ++failed;
        }
    }
    return failed;
}

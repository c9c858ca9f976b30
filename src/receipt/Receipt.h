#pragma once

#include <QString>

#include <vector>

// Which payment screen prints: the consumption screens' payment (with the cash, card and change
// lines and the footer texts) or the sales bill's payment.
enum class ReceiptKind { Consumption, SalesBill };

// One text line of a receipt, placed the way a roll-printer driver places it: at x 0 and at a y in
// the printer's dots (203 per inch), in a font face, point size and weight.
struct ReceiptLine {
    int y = 0;
    QString face;
    int pointSize = 9;
    bool bold = false;
    QString text;
    // The last line of every receipt: it only feeds the paper past the tear edge (or the cutter).
    bool feed = false;
};

// A whole receipt as data, ready for any output: lines in the order of their y.
struct Receipt {
    ReceiptKind kind = ReceiptKind::Consumption;
    int paperMm = 58; // 58 or 80
    qint64 saleId = 0;
    std::vector<ReceiptLine> lines;

    static constexpr int kDotsPerInch = 203;

    // The y of the last line (the paper feed): the length of the receipt in dots.
    int length() const { return lines.empty() ? 0 : lines.back().y; }
};

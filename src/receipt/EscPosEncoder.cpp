/*
 * Turns a Receipt into the bytes of an ESC/POS roll printer. It starts with a short setup, then
 * handles each line in turn: it feeds the vertical gap since the previous line in dots, sends
 * style commands only when the style changes, shortens the text to the print width and writes it
 * as GBK followed by a line feed. Metrics gives a text's width in dots from the paper width and
 * the column count; that width decides double width and drives LineFitter. The first feed line
 * ends the output with a feed and a cut, and any lines after it are dropped.
 */
#include "receipt/EscPosEncoder.h"

#include "base/Gbk.h"
#include "receipt/LineFitter.h"
#include "receipt/Receipt.h"
#include "receipt/ReceiptChars.h"

#include <algorithm>

namespace {
constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;
constexpr char LF = 0x0A;
constexpr int kLineSpacing = 30; // dots: one receipt text line
constexpr int kFontADots = 24;   // character heights
constexpr int kFontBDots = 17;

struct Style {
    bool smallFont = false;
    bool bold = false;
    bool doubleHeight = false;
    bool doubleWidth = false;
    bool operator==(const Style&) const = default;
};

class Metrics {
public:
    // On 58 mm paper with 32 columns: 384 dots, normal font 384 / 32 = 12 dots, small font 384 /
    // (128 / 3 = 42) ≈ 9.14 dots.
    Metrics(int paperMm, int columns)
        : dots_(EscPosEncoder::dotsPerLine(paperMm)), fontA_(double(dots_) / columns),
          fontB_(double(dots_) / (columns * 4 / 3)) {}

    int dots() const { return dots_; }

    // Each character below 0x80 counts one column of the style's font, and every other character
    // counts two normal columns. "AB中" in the normal font is 12 + 12 + 24 = 48 dots, or 96 at
    // double width.
    double width(const QString& text, const Style& style) const {
        const double ascii = style.smallFont ? fontB_ : fontA_;
        double w = 0;
        for (const QChar c : text)
            w += c.unicode() < 0x80 ? ascii
                                    : 2 * fontA_; // a Chinese character: two columns of the normal font
        return style.doubleWidth ? 2 * w : w;
    }

private:
    int dots_;
    double fontA_;
    double fontB_;
};

// ESC J takes a single byte, so a long gap is split: 600 dots becomes 255, 255 and 90. Zero or a
// negative gap emits nothing.
void feedDots(QByteArray& out, int dots) {
    while (dots > 0) {
        const int n = std::min(dots, 255);
        out.append(ESC).append('J').append(char(n));
        dots -= n;
    }
}

void setStyle(QByteArray& out, const Style& s) {
    out.append(ESC).append('!').append(char((s.smallFont ? 0x01 : 0) | (s.bold ? 0x08 : 0)));
    out.append(ESC).append('E').append(char(s.bold ? 1 : 0));
    out.append(GS).append('!').append(char((s.doubleWidth ? 0x10 : 0) | (s.doubleHeight ? 0x01 : 0)));
}
} // namespace

QByteArray EscPosEncoder::encode(const Receipt& receipt, int columns) {
    const Metrics metrics(receipt.paperMm, columns > 0 ? columns : defaultColumns(receipt.paperMm));
    QByteArray out;
    out.append(ESC).append('@');                            // initialise
    out.append(FS).append('&');                             // two-byte GB codes
    out.append(ESC).append('3').append(char(kLineSpacing)); // a line feed moves one receipt line
    Style current;
    int previousY = 0;
    int previousAdvance = 0;
    bool first = true;
    for (const ReceiptLine& line : receipt.lines) {
        if (line.feed) {
            out.append(ESC).append('d').append(char(3));
            out.append(GS).append('V').append(char(66)).append(char(0)); // feed to the cutter, partial cut
            break;
        }
        if (!first)
            feedDots(out, line.y - previousY - previousAdvance);
        first = false;

        Style style;
        // Every face other than the star face prints in the small font.
        style.smallFont = line.face != QStringLiteral("楷体");
        style.bold = line.bold;
        const QString text = ReceiptChars::printable(line.text);
        // Large lines are always double height. They are double width only when the whole text
        // fits at that width.
        if (line.pointSize >= 12) {
            style.doubleHeight = true;
            Style wide = style;
            wide.doubleWidth = true;
            style.doubleWidth = metrics.width(text, wide) <= metrics.dots();
        }
        // current starts with every flag off, so a line in that style sends no commands.
        if (!(style == current)) {
            setStyle(out, style);
            current = style;
        }
        const QString fitted =
            LineFitter::fit(text, metrics.dots(), [&](const QString& s) { return metrics.width(s, style); });
        out.append(Gbk::encode(fitted)).append(LF);

        // A line feed is taken to move by the larger of the line spacing and the character height.
        // The 12-point star line, at 24 × 2 = 48 dots, moves 48.
        const int height = (style.smallFont ? kFontBDots : kFontADots) * (style.doubleHeight ? 2 : 1);
        previousY = line.y;
        previousAdvance = std::max(kLineSpacing, height);
    }
    return out;
}

/*
 * Replaces, one character at a time, whatever the receipt printer's GBK cannot print, so the
 * result is never longer than the input.
 */
#include "receipt/ReceiptChars.h"

#include "base/Gbk.h"

QString ReceiptChars::printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x20) {
            out += QLatin1Char(' ');
        } else if (c.unicode() < 0x80) {
            out += c;
        } else if (c == QChar(0x00A5)) {
            out += QChar(0xFFE5);
        } else if (c.isHighSurrogate()) {
            out += QLatin1Char('?');
            // A surrogate pair yields one '?', not two.
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        } else {
            // Kept only when GBK takes two bytes for it.
            out += Gbk::byteLength(QString(c)) == 2 ? c : QLatin1Char('?');
        }
    }
    return out;
}

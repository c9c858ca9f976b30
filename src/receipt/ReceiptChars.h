#pragma once

#include <QString>

// The characters a receipt printer can print: GBK. A character outside GBK becomes "?" (as the
// GBK conversion does), ¥ its two-byte form ￥, a control character a space.
class ReceiptChars {
public:
    static QString printable(const QString& text);
};

#pragma once

#include <QByteArray>

struct Receipt;

// A receipt as the bytes an ESC/POS roll printer takes: GBK text, one line per receipt line, the
// 楷体 lines in the printer's normal font and the others in its small font, bold and double size
// as the lines ask, the vertical gaps fed in dots, and a cut at the end. No cash-drawer pulse.
class EscPosEncoder {
public:
    // columns: characters per line of the normal font; 0 = 32 on 58 mm paper, 48 on 80 mm.
    static QByteArray encode(const Receipt& receipt, int columns = 0);

    static int defaultColumns(int paperMm) { return paperMm == 80 ? 48 : 32; }
    static int dotsPerLine(int paperMm) { return paperMm == 80 ? 576 : 384; }
};

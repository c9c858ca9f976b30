#pragma once

#include <QPageSize>

class QPagedPaintDevice;
struct Receipt;

// Draws a receipt on a printer page or a PDF page the size of the roll: each line at its y (the
// printer's dots mapped to millimetres), in its face, size and weight, a line that is too wide
// for the paper shortened (LineFitter) and, when that is not enough, narrowed.
class ReceiptPainter {
public:
    // tearFeed: the page runs on to the receipt's feed line, so that a roll printer moves the
    // last text past its tear edge; without it (a PDF file) the page ends below the last text.
    static QPageSize pageSize(const Receipt& receipt, bool tearFeed);
    // Sets the page size, paints, ends the page. False when the device cannot be painted on.
    static bool paint(QPagedPaintDevice& device, const Receipt& receipt, bool tearFeed);
};

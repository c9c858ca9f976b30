#include "receipt/ReceiptPainter.h"

#include "receipt/LineFitter.h"
#include "receipt/Receipt.h"
#include "receipt/ReceiptChars.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {
constexpr double kMmPerInch = 25.4;
constexpr double kTopMm = 3;
constexpr double kBottomMm = 3;
constexpr int kLineDots = 30; // the height of a text line

// The print width of the roll printers: 48 mm of 58 mm paper, 72 mm of 80 mm.
double sideMarginMm(int paperMm) {
    return paperMm == 80 ? 4 : 5;
}

QStringList familiesFor(const QString& face) {
    // The faces of the receipt and what a Linux till has instead (fonts-arphic-ukai,
    // fonts-wqy-microhei). A Chinese character of a Latin face comes from the CJK faces at the end;
    // WenQuanYi before Noto CJK, whose shared glyphs for radicals and characters make a PDF's
    // text read back as radicals (水 as ⽔).
    const QStringList cjk = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
    if (face == QStringLiteral("楷体"))
        return QStringList{face, QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN")} + cjk;
    return QStringList{face, QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow")} +
           cjk;
}

} // namespace

QPageSize ReceiptPainter::pageSize(const Receipt& r, bool tearFeed) {
    int end = 0;
    for (const ReceiptLine& line : r.lines) {
        if (tearFeed || !line.feed)
            end = std::max(end, line.feed ? line.y : line.y + kLineDots);
    }
    const double lengthMm = kTopMm + end * kMmPerInch / Receipt::kDotsPerInch + kBottomMm;
    return QPageSize(QSizeF(r.paperMm, lengthMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

bool ReceiptPainter::paint(QPagedPaintDevice& device, const Receipt& r, bool tearFeed) {
    device.setPageSize(pageSize(r, tearFeed)); // a printer that cannot take it exactly takes its nearest size
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double pxPerMmX = device.logicalDpiX() / kMmPerInch;
    const double pxPerMmY = device.logicalDpiY() / kMmPerInch;
    const double pxPerDot = double(device.logicalDpiY()) / Receipt::kDotsPerInch;
    const double left = sideMarginMm(r.paperMm) * pxPerMmX;
    const double available = (r.paperMm - 2 * sideMarginMm(r.paperMm)) * pxPerMmX;
    const double top = kTopMm * pxPerMmY;

    for (const ReceiptLine& line : r.lines) {
        if (line.feed || line.text.isEmpty())
            continue;
        QFont font;
        font.setFamilies(familiesFor(line.face));
        font.setPointSizeF(line.pointSize);
        font.setBold(line.bold);
        const QFontMetricsF metrics(font, &device);
        const QString text =
            LineFitter::fit(ReceiptChars::printable(line.text), available,
                            [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
        const double width = metrics.horizontalAdvance(text);
        painter.setFont(font);
        painter.save();
        painter.translate(left, top + line.y * pxPerDot + metrics.ascent());
        if (width > available)
            painter.scale(available / width, 1);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
    return painter.end();
}

/*
 * Paints the banner from the widget's current rectangle on every paint, with nothing cached. It
 * draws a diagonal three-stop gradient, then six translucent leaf shapes along the lower part. On
 * top come a bold centred title, sized from both the width and the height, and an optional smaller
 * subtitle below it. A resize therefore only needs a repaint to rescale everything.
 */
#include "ui/widgets/BannerPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

BannerPicture::BannerPicture(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), title_(title), subtitle_(subtitle) {
    setMinimumSize(160, 100);
}

void BannerPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, QColor(0x2f, 0x5d, 0x3a));
    g.setColorAt(0.55, QColor(0x6b, 0x8e, 0x4e));
    g.setColorAt(1.0, QColor(0xd8, 0xc9, 0x9b));
    p.fillRect(r, g);

    // a few soft tea leaves
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // Leaf centres step across the width from 12% to 92% (0.12 + 0.16 × 5). Their height
        // cycles through three rows by i % 3, and their size alternates by i % 2.
        const double cx = r.width() * (0.12 + 0.16 * i);
        const double cy = r.height() * (0.78 - 0.05 * (i % 3));
        const double s = std::min(r.width(), r.height()) * (0.06 + 0.015 * (i % 2));
        QPainterPath leaf;
        leaf.moveTo(cx - s, cy);
        leaf.quadTo(cx, cy - s * 0.8, cx + s, cy);
        leaf.quadTo(cx, cy + s * 0.8, cx - s, cy);
        // The alpha rises 28, 36, … 68, so leaves further right are less transparent.
        p.setBrush(QColor(255, 255, 255, 28 + 8 * i));
        p.drawPath(leaf);
    }

    QFont f = font();
    f.setBold(true);
    // The pixel size is the smaller of width / (characters + 2) and height / 5, but never below
    // 18. For example, 400×200 with a 6-character title gives min(50, 40) = 40 px.
    f.setPixelSize(std::max(18, static_cast<int>(std::min(r.width() / (title_.size() + 2), r.height() / 5))));
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 235));
    // The title is centred in the rectangle less its bottom 15%, which lifts it above the
    // subtitle.
    QRectF titleRect = r.adjusted(0, 0, 0, -r.height() * 0.15);
    p.drawText(titleRect, Qt::AlignCenter, title_);
    if (!subtitle_.isEmpty()) {
        QFont s = font();
        // The subtitle is a third of the title's size, with a floor of 12 px; a 40 px title gives
        // 13 px.
        s.setPixelSize(std::max(12, f.pixelSize() / 3));
        p.setFont(s);
        p.setPen(QColor(255, 255, 255, 200));
        // The subtitle is centred in the lower 65% of the widget.
        p.drawText(r.adjusted(0, r.height() * 0.35, 0, 0), Qt::AlignCenter, subtitle_);
    }
}

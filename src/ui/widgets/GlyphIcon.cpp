/*
 * Renders the glyph on rounded tiles of 24, 36 and 48 pixels. Each size is added to one icon
 * twice: in its colour for the normal mode and in grey for the disabled mode. Qt then picks
 * whichever size and mode fits where the icon is shown.
 */
#include "ui/widgets/GlyphIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon GlyphIcon::make(const QString& glyph, const QColor& colour) {
    QIcon icon;
    for (int size : {24, 36, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // A 1 px inset keeps the antialiased edge inside the pixmap. The corner radius is a fifth
        // of the size, for example 9.6 at 48.
        p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
        QFont f;
        // The glyph is 60% of the tile in integer pixels: 24 → 14, 36 → 21, 48 → 28.
        f.setPixelSize(size * 6 / 10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(pm.rect(), Qt::AlignCenter, glyph);
        p.end();
        icon.addPixmap(pm);
        // a greyed tile for disabled commands, so they read as unavailable at a glance
        QPixmap grey(size, size);
        grey.fill(Qt::transparent);
        QPainter g(&grey);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xbd, 0xbd, 0xbd));
        g.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
        // The grey tile reuses the same font, so the glyph is the same size in both modes.
        g.setFont(f);
        g.setPen(QColor(0xf5, 0xf5, 0xf5));
        g.drawText(grey.rect(), Qt::AlignCenter, glyph);
        g.end();
        icon.addPixmap(grey, QIcon::Disabled);
    }
    return icon;
}

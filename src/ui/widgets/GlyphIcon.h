#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// A toolbar icon: one character on a rounded, coloured tile.
class GlyphIcon {
public:
    static QIcon make(const QString& glyph, const QColor& colour);
};

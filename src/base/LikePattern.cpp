/*
 * Builds LIKE patterns by putting a backslash before each backslash, "%" and "_" the operator
 * typed, and only then adding the wildcards. For example, "50%_off" becomes "50\%\_off", and
 * contains gives "%50\%\_off%".
 */
#include "base/LikePattern.h"

namespace LikePattern {

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString prefix(const QString& text) {
    return escaped(text) + QLatin1Char('%');
}

QString contains(const QString& text) {
    return QLatin1Char('%') + escaped(text) + QLatin1Char('%');
}

} // namespace LikePattern

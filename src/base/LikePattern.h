#pragma once

#include <QString>

// Bound values for "LIKE ? ESCAPE '\'" that find typed text literally: a backslash, "%" and "_"
// typed by the operator are escaped, so only the wildcards added here match anything.
namespace LikePattern {
QString escaped(const QString& text);
QString prefix(const QString& text);   // text at the start
QString contains(const QString& text); // text anywhere
} // namespace LikePattern

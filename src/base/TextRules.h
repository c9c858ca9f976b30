#pragma once

#include <QString>

// Typed text is trimmed first and sanitized second. SanitizeText turns every ASCII apostrophe into
// the full-width "’" and changes nothing else.
QString SanitizeText(const QString& text);
// Every character a digit or a full stop (several full stops pass); true for empty text.
bool IsNumericText(const QString& text);
// Every character a digit; true for empty text.
bool IsDigitsText(const QString& text);
// Trimmed, then sanitized: the form in which the screens use a typed field.
QString CleanText(const QString& text);

/*
 * Small checks and cleanups for typed text. The digit tests accept ASCII digits only, so signs,
 * spaces and full-width digits fail, and CleanText trims before it replaces apostrophes.
 */
#include "base/TextRules.h"

QString SanitizeText(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QChar(0x2019));
    return out;
}

bool IsNumericText(const QString& text) {
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

bool IsDigitsText(const QString& text) {
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

QString CleanText(const QString& text) {
    return SanitizeText(text.trimmed());
}

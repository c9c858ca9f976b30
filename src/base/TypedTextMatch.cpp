/*
 * Builds a WHERE fragment and its bound values for one or two forms of the typed text: the text
 * itself and, when it differs, its sanitized form. Two LIKE tests are joined by OR inside
 * parentheses, so the fragment stays one condition when combined with AND. For example, "it's"
 * gives the patterns "%it's%" and "%it’s%"; equal uses IN (?, ?) for the same pair.
 */
#include "base/TypedTextMatch.h"

#include "base/LikePattern.h"

#include "base/TextRules.h"

namespace {
QStringList forms(const QString& typed) {
    const QString sanitized = SanitizeText(typed);
    return sanitized == typed ? QStringList{typed} : QStringList{typed, sanitized};
}
} // namespace

TypedTextMatch TypedTextMatch::containing(const QString& column, const QString& typed) {
    TypedTextMatch m;
    QStringList parts;
    for (const QString& form : forms(typed)) {
        parts << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        m.values << LikePattern::contains(form);
    }
    m.condition = parts.size() == 1
                      ? parts.first()
                      : QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return m;
}

TypedTextMatch TypedTextMatch::equal(const QString& column, const QString& typed) {
    TypedTextMatch m;
    const QStringList f = forms(typed);
    m.condition = column + (f.size() == 1 ? QStringLiteral(" = ?") : QStringLiteral(" IN (?, ?)"));
    for (const QString& form : f)
        m.values << form;
    return m;
}

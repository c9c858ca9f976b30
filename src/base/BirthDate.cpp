/*
 * Turns year, month and day texts into a checked QDate, and splits a stored hyphen-joined birthday
 * into those three texts.
 */
#include "base/BirthDate.h"

#include "base/TextRules.h"

#include <QStringList>

namespace {
int number(const QString& text) {
    const QString t = text.trimmed();
    // Anything that is not one to four digits gives 0, which fromParts rejects as below 1; "19800"
    // and "1a" both end here.
    if (t.isEmpty() || t.size() > 4 || !IsDigitsText(t))
        return 0;
    return t.toInt();
}
} // namespace

QDate BirthDate::fromParts(const QString& year, const QString& month, const QString& day) {
    const int y = number(year);
    const int m = number(month);
    const int d = number(day);
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return {};
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate();
}

QDate BirthDate::parse(const QString& stored) {
    const QStringList parts = stored.trimmed().split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    return fromParts(parts.at(0), parts.at(1), parts.at(2));
}

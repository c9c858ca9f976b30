/*
 * Converts between dates and the fixed ISO-style text stored in the database, and reads a stored
 * value back whether the driver hands over a date-time, a date or text.
 */
#include "base/DateText.h"

QString DateText::format(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DateText::formatDate(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateText::now() {
    return format(QDateTime::currentDateTime());
}

QDateTime DateText::parse(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    // The formats are tried in order and the first valid result wins. The lenient single-digit
    // forms come last, and a bare date parses to midnight.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-M-d H:m:s", "yyyy-M-d"}) {
        const QDateTime d = QDateTime::fromString(text, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

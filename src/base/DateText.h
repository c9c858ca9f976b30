#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Dates and times go into the database as ISO 8601 text ("2026-03-05 14:07:09") whatever the
// workstation's locale, so that text comparisons order them; they come back as text (SQLite) or
// as a timestamp (PostgreSQL).
class DateText {
public:
    static QString format(const QDateTime& moment); // "yyyy-MM-dd HH:mm:ss"
    static QString formatDate(const QDate& day);    // "yyyy-MM-dd"
    static QString now();
    static QDateTime parse(const QVariant& value); // invalid QDateTime when not a date
};

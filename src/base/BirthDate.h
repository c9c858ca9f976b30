#pragma once

#include <QDate>
#include <QString>

// A member's birthday as the card screens handle it: year, month and day chosen apart, kept in
// User_Brithday as text joined by hyphens, "1980-1-5" from card creation and "1980-01-05" from
// the member-edit screen; empty when not given.
class BirthDate {
public:
    // The calendar date the three texts name (year 1 to 9999, month 1 to 12, a day within the month,
    // leap years counted); an invalid date when they name none, a text that is not a number included.
    static QDate fromParts(const QString& year, const QString& month, const QString& day);
    // A stored birthday read back, in either form; an invalid date for empty or unreadable text.
    static QDate parse(const QString& stored);
};

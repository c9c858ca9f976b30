#pragma once

#include <QDate>

// When a member's birthday next comes round. Someone born on 29 February celebrates on
// 28 February in a common year (the last day of that February).
class BirthdayWindow {
public:
    // The birthday in that year.
    static QDate inYear(const QDate& birth, int year);
    // The first birthday on or after `today` (today itself when it is the day); invalid for an
    // invalid birth date.
    static QDate next(const QDate& birth, const QDate& today);
    // Whether the next birthday falls within `days` days counted from today (today is the first):
    // 7 covers today and the six days after it, across the turn of the year.
    static bool within(const QDate& birth, const QDate& today, int days);
};

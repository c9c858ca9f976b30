/*
 * Date arithmetic for the next birthday, with 29 February mapped to 28 February in common years.
 */
#include "members/BirthdayWindow.h"

QDate BirthdayWindow::inYear(const QDate& birth, int year) {
    if (birth.month() == 2 && birth.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birth.month(), birth.day());
}

QDate BirthdayWindow::next(const QDate& birth, const QDate& today) {
    if (!birth.isValid() || !today.isValid())
        return {};
    const QDate thisYear = inYear(birth, today.year());
    // Born 1990-03-01, today 2024-03-02: this year's date has passed, so 2025-03-01 is returned.
    return thisYear >= today ? thisYear : inYear(birth, today.year() + 1);
}

bool BirthdayWindow::within(const QDate& birth, const QDate& today, int days) {
    const QDate coming = next(birth, today);
    // The comparison is strict: days 7 accepts daysTo 0 to 6, and days 0 or less accepts none.
    return coming.isValid() && today.daysTo(coming) < days;
}

#pragma once

#include <QDate>
#include <QString>

class Database;

// Bill numbers are the date digits followed by a counter. Each kind of bill (series, named after
// the table that holds its bills) has one counter that only grows: a deleted bill never frees its
// number, and taking a number inside the action's transaction makes two tills on one server wait
// for each other, so no number is handed out twice. A series starts after the rows its table
// already holds, so a database numbered by row count goes on without repeating a number.
class BillCounter {
public:
    // The counter the next bill of the series would take (shown before the action runs).
    static qint64 peek(Database& db, const QString& series);
    // Takes the next counter of the series: inside the caller's transaction when one is open,
    // otherwise in a transaction of its own.
    static qint64 take(Database& db, const QString& series);

    // "20090305" + counter: month and day with leading zeros.
    static QString padded(const QDate& day, qint64 counter);
    // "200935" + counter: year, month and day as plain numbers.
    static QString plain(const QDate& day, qint64 counter);

private:
    static void ensureSeries(Database& db, const QString& series);
};

#pragma once

#include "DoneLog.h"

#include <QList>
#include <QStringList>

class Database;

// Checks a till database after a crash (or after two tills have worked on it): every action the
// done log holds is there whole, and nothing else is there by half. Each violation is one line of
// text; none means the database is sound.
//
// What must hold, for every member starting from zero:
//  - stored value = openings brought by member imports + recharges and withdrawals - card parts of
//    sales (+ card refunds of returns)
//  - points = points of sales - points redeemed (- points of returns)
//  - total spent = sales + count-card top-ups paid (- returns), count-card money = top-ups paid
//  - every sale has lines, its total and points equal them, cash + card = total
//  - every count-card record: uses loaded = its top-ups, uses left = top-ups - consumptions +
//    returns, never below zero; every consumption's count = its history
//  - no pending line was paid as well; bill numbers are unique
//  - a sale's return lowers its total, points and cash/card parts and adds the line negated
//    (price, points, quantity); a line is returned at most once; walk-in bills touch no member
//  - inventory counters (all zero at first): an article's sold, returned and stock figures = the
//    moves recorded with its bills' lines and their returns, each line's record matches the line and
//    its return's record negates it; styles and bar codes stay at zero; no sold or returned figure
//    below zero
//  - every copy equals what it copies: a return line its line negated (column by column, not only
//    in value), a consumption its history, a count-card return the consumption's member and service
//  - every stored amount can be read
//  - every sale, return, recharge, top-up and count-card use has its one shift entry with the
//    money it moved; a closed shift's stored figures equal its entries; a logged close is closed
class LedgerCheck {
public:
    explicit LedgerCheck(Database& db) : db_(db) {}

    QStringList run(const QList<DoneEntry>& log);

    // False when two tills worked on the same members: a payment then also takes the lines the
    // other till had added for that member (each line is still paid once).
    bool oneTill = true;

    // False for a history written before the till kept shifts (a generated database): its actions
    // have no shift entries to check.
    bool shiftsRecorded = true;

    // Figures of the last run, for the reports.
    int sales = 0, recharges = 0, redemptions = 0, topUps = 0, consumptions = 0, returns = 0, pending = 0,
        saleReturns = 0, closedShifts = 0;

private:
    void checkReadable();
    void checkLogged(const QList<DoneEntry>& log);
    void checkSales();
    void checkMembers();
    void checkCountCards();
    void checkConsumptionCopies();
    void checkPending();
    void checkReturns();
    void checkReturnCopies();
    void checkInventory();
    void checkShifts(const QList<DoneEntry>& log);
    void checkUnique(const QString& table, const QString& column);
    void fail(const QString& text);

    Database& db_;
    QStringList violations_;
};

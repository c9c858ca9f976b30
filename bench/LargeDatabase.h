#pragma once

#include <QString>

class Database;

// Fills a database with generated members (and a sale and a recharge for every tenth), the way a
// shop's file looks after some years.
class LargeDatabase {
public:
    static void addMembers(Database& db, int count);
    // Count cards of the members already there: 20 service items, one card record per member, and
    // historyRows top-ups and as many consumptions (each with its sale row), spread over the five
    // years before today.
    static void addCountCards(Database& db, int historyRows);
    // Sales of the members already there, saleLines lines in all (one to five a sale, every
    // fiftieth line returned by a negative line in the same sale), and recharges, both spread
    // evenly over the five years before today, in two stores under two operators.
    static void addSales(Database& db, int saleLines, int recharges);
};

#pragma once

#include <QString>

class Database;

// Fills a database with generated members (and a sale and a recharge for every tenth), the way a
// shop's file looks after some years. What it writes is valid data: after each step every member's
// stored value, points, total spent and count-card money are what their records make them, every
// sale equals its lines, and every count card holds what its top-ups and consumptions leave (the
// ledger check finds nothing). The bills of addBills are the exception: the inventory counters
// start from their stock, not from zero.
class LargeDatabase {
public:
    static void addMembers(Database& db, int count);
    // Count cards of the members already there: 20 service items, one card record per member, and
    // historyRows top-ups and as many consumptions (each with its sale row), spread over the five
    // years before today.
    static void addCountCards(Database& db, int historyRows);
    // Bills and sales of the inventory front-end mode: ten articles with a style and a bar code
    // each ("B0" to "B9"), rows bill lines in S_Order (four to a bill, bill numbers as the counter
    // gives them) and as many sale lines in S_SaleDetail (four to a sale, the sales spread over the
    // members already there, every line returnable).
    static void addBills(Database& db, int rows);
    // Sales of the members already there, saleLines lines in all (one to five a sale, every
    // fiftieth line a return: price, quantity and points negated), and recharges, both spread
    // evenly over the five years before today, in two stores under two operators. Every other sale
    // is paid from the card while the member's recharges cover it, the rest in cash.
    static void addSales(Database& db, int saleLines, int recharges);
    // A redemption of 20 points by every member already there with a sale (every tenth), which
    // leaves each of them 16 points.
    static void addRedemptions(Database& db);
    // The catalogue and the sales of years: products in Pro2 (codes productCode(1) ... in ten
    // categories and ten brands), and saleLines lines of S_SaleDetail, five to a sale (S_Sale),
    // of the members already there, spread over the five years before today.
    static void addCatalogueSales(Database& db, int products, int saleLines);
    // The code of product n (1-based) as addCatalogueSales writes it.
    static QString productCode(int n);
    // The card of member n (1-based) as addMembers writes it.
    static QString memberCard(int n);
};

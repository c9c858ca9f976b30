#pragma once

#include <QString>

class Database;

// Fills a database with generated members (and a sale and a recharge for every tenth), the way a
// shop's file looks after some years.
class LargeDatabase {
public:
    static void addMembers(Database& db, int count);
};

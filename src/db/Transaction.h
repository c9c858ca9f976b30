#pragma once

class Database;

// One action that writes runs inside one of these: it commits whole, or the destructor rolls it
// back whole (an exception on the way out of the action included).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    bool done_ = false;
};

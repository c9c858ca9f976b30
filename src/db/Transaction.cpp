#include "db/Transaction.h"

#include "db/Database.h"

Transaction::Transaction(Database& db) : db_(db) {
    db_.begin();
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.rollback();
        } catch (const DbError&) {
            // the connection is gone; the server discards the open transaction itself
        }
    }
}

void Transaction::commit() {
    db_.commit();
    done_ = true;
}

#pragma once

#include <QString>

#include <optional>

class Database;

// The operators (table admin) as the login and the password change use them. Passwords are stored
// as salted hashes.
class OperatorStore {
public:
    struct Operator {
        QString id;
        QString group; // "99" administrator, "1" salesperson
    };

    explicit OperatorStore(Database& db) : db_(db) {}

    // The first operator in key order whose name matches without regard to letter case and whose
    // password hash matches the password; none when there is no such operator.
    std::optional<Operator> findByLogin(const QString& name, const QString& password) const;
    // Gives the operator a new name and password, in one transaction.
    void rename(int id, const QString& name, const QString& password);

private:
    Database& db_;
};

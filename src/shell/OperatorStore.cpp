/*
 * Reads and writes operator rows in table admin, checking and storing passwords only through
 * PasswordHash.
 */
#include "shell/OperatorStore.h"

#include "base/PasswordHash.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlQuery>

std::optional<OperatorStore::Operator> OperatorStore::findByLogin(const QString& name,
                                                                  const QString& password) const {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Admin_ID, Admin_Group, Admin_Pwd FROM admin "
                                          "WHERE lower(Admin_Name) = lower(?) ORDER BY Admin_ID"),
                           {name});
    // Several operators may share a name up to letter case. Each row's hash is tried in Admin_ID
    // order, and the first that accepts the password wins.
    while (q.next()) {
        if (PasswordHash::verify(q.value(2).toString(), password))
            return Operator{q.value(0).toString(), q.value(1).toString()};
    }
    return std::nullopt;
}

void OperatorStore::rename(int id, const QString& name, const QString& password) {
    Transaction tx(db_);
    // The name and the freshly hashed password change in one statement, and the change is
    // committed only after it succeeds.
    db_.exec(QStringLiteral("UPDATE admin SET Admin_Name = ?, Admin_Pwd = ? WHERE Admin_ID = ?"),
             {name, PasswordHash::hash(password), id});
    tx.commit();
}

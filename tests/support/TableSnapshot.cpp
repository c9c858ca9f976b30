#include "TableSnapshot.h"

#include "db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace TableSnapshot {

// On SQLite, names are lowercased and sorted that way, and the engine's own sqlite-prefixed tables
// are left out.
QStringList tables(Database& db) {
    QSqlQuery q = db.exec(
        db.isServer()
            ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                             "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name")
            : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND name NOT "
                             "LIKE 'sqlite%' ORDER BY lower(name)"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Primary-key columns in key order; the result is empty for a table that has no primary key.
QStringList keyColumns(Database& db, const QString& table) {
    QSqlQuery q = db.exec(
        db.isServer() ? QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints c "
                                       "JOIN information_schema.key_column_usage k ON k.constraint_name = "
                                       "c.constraint_name AND k.table_schema = c.table_schema "
                                       "WHERE c.table_schema = current_schema() AND c.table_name = ? AND "
                                       "c.constraint_type = 'PRIMARY KEY' ORDER BY k.ordinal_position")
                      : QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
        {table});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

Snapshot take(Database& db) {
    Snapshot s;
    for (const QString& table : tables(db)) {
        // names from the catalog, not typed by anyone
        QStringList order = keyColumns(db, table);
        // This first query only learns the column count, which is used both for the fallback order
        // and for reading each row.
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM ") + table);
        const int columns = q.record().count();
        // Without a key, rows are ordered by every column by position, so three columns give ORDER
        // BY 1,2,3 and the row order does not depend on insertion order.
        if (order.isEmpty()) {
            for (int c = 1; c <= columns; ++c)
                order << QString::number(c);
        }
        q = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(QLatin1Char(','))));
        QList<QStringList>& rows = s[table];
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << (q.isNull(c) ? QStringLiteral("<NULL>") : q.value(c).toString());
            rows << row;
        }
    }
    return s;
}

} // namespace TableSnapshot

/*
 * Helpers that write count-card test data straight into the tables through the fixture's database,
 * then read it back: defined services, loaded uses, and the uses left for each member and service.
 * failInserts installs a trigger that aborts every insert into one table, using PostgreSQL syntax
 * when db.isServer() is true and SQLite syntax otherwise. snapshot renders the tables a count-card
 * action writes as text, so a test can compare the text taken before and after an action.
 */
#pragma once

#include "AppFixture.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Test data of the count-card tests, written straight into the tables.
namespace CountCardData {

inline int defineService(AppFixture& f, const QString& code, const QString& name, bool shown = true) {
    f.db().exec(
        QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed) VALUES (?, ?, ?)"),
        {code, name, shown ? 1 : 0});
    // The highest FID is taken as the new row's id. This holds only while no other row is inserted
    // between the two statements.
    return f.scalar(QStringLiteral("SELECT max(FID) FROM TblServiceInfo")).toInt();
}

inline void loadUses(AppFixture& f, int member, int service, int uses) {
    // FCount and FEnabledCount both start at the loaded amount. A load of 5 shows 5 left until a
    // consumption lowers FEnabledCount.
    f.db().exec(
        QStringLiteral(
            "INSERT INTO TblAddCardCount (FUserID, FServiceID, FCount, FEnabledCount) VALUES (?, ?, ?, ?)"),
        {member, service, uses, uses});
}

inline int usesLeft(AppFixture& f, int member, int service) {
    return f
        .scalar(
            QStringLiteral("SELECT FEnabledCount FROM TblAddCardCount WHERE FUserID = ? AND FServiceID = ?"),
            {member, service})
        .toInt();
}

// Makes every insert into the table fail, as a statement late in an action would.
inline void failInserts(AppFixture& f, const QString& table) {
    Database& db = f.db();
    if (db.isServer()) {
        // The server trigger must call a function. CREATE OR REPLACE lets a second failInserts
        // call in the same database reuse that function.
        db.execFixed(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_row() RETURNS trigger AS $$ "
                                    "BEGIN RAISE EXCEPTION 'refused by the test'; END $$ LANGUAGE plpgsql"));
        // The table name is used in the trigger's name as well as its target, so each table gets
        // its own trigger.
        db.execFixed(
            QStringLiteral(
                "CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_row()")
                .arg(table));
    } else {
        db.execFixed(QStringLiteral(
                         "CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused by "
                         "the test'); END")
                         .arg(table));
    }
}

// Every row of the tables a count-card action writes, as text: equal before and after a failed action.
inline QString snapshot(AppFixture& f) {
    QString out;
    // ORDER BY keeps the text stable, so two snapshots are equal only when the rows are equal.
    // BillCounter is listed too, so a bill number used up by an action shows as a change.
    for (const char* sql :
         {"SELECT User_ID, User_MoneyAll, User_CardCountMoney FROM User_Info ORDER BY User_ID",
          "SELECT FID, FCount, FEnabledCount FROM TblAddCardCount ORDER BY FID",
          "SELECT FID, FCount, FBeforeCount, FAfterCount FROM TblAddCardCountHistory ORDER BY FID",
          "SELECT FID, FBillNo, FCount FROM TblCardCountSale ORDER BY FID",
          "SELECT FID, FBillNo, FCount FROM TblCardCountSaleHistory ORDER BY FID",
          "SELECT FID, FBillNo, FCount FROM TblCardCountReturn ORDER BY FID",
          "SELECT Series, LastValue FROM BillCounter ORDER BY Series"}) {
        QSqlQuery q = f.db().exec(QLatin1String(sql));
        while (q.next()) {
            // Each value is followed by '|' and each row ends with a newline.
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace CountCardData

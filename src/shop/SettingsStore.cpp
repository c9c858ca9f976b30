/*
 * Reads and writes the DataSeting settings row. Every read takes the row with the lowest FID:
 * loadInto copies it into the login state, while salesMode and stored query it again so that they
 * see the latest save. The two save methods each run in their own transaction, create the row
 * through ensureRow when the table is empty, and update only their own columns.
 */
#include "shop/SettingsStore.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/LoginState.h"

#include <QSqlQuery>

void SettingsStore::loadInto(LoginState& s) const {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT * FROM DataSeting ORDER BY FID"));
    // An empty table leaves every field of the state as it was; nothing is reset.
    if (!q.next())
        return;
    // Columns are read by name from SELECT *, so their order in the table does not matter. A NULL
    // column gives 0 from toInt and an empty string from toString.
    const auto integer = [&q](const char* column) { return q.value(QLatin1String(column)).toInt(); };
    const auto text = [&q](const char* column) {
        return q.value(QLatin1String(column)).toString().trimmed();
    };
    s.CashSeting = integer("CashSeting");
    s.JifenSeting = integer("JifenSeting");
    s.JifenModiYesOrNo = integer("JifenModiYesOrNo");
    s.JinEModiYesOrNo = integer("JinEModiYesOrNo");
    s.PrintYesOrNo = integer("PrintYesOrNo");
    s.PrintBig = integer("PrintBig");
    s.Biaoti = text("Biaoti");
    s.piaowei1 = text("piaowei1");
    s.piaowei2 = text("piaowei2");
    s.piaowei3 = text("piaowei3");
    s.piaowei4 = text("piaowei4");
    s.piaowei5 = text("piaowei5");
    s.SaoMaYes = text("SaoMaYes");
    s.FEnabledCard = integer("FEnabledCard");
    // A stored FFloatNum of 2 reaches the state as -2.
    s.FFloatNum = -integer("FFloatNum");
}

QString SettingsStore::salesMode() const {
    return db_.scalar(QStringLiteral("SELECT SaoMaYes FROM DataSeting ORDER BY FID")).toString().trimmed();
}

// Each column is read as text and trimmed, even the numeric ones. The result is nullopt only when
// the table has no row.
std::optional<SettingsStore::Stored> SettingsStore::stored() const {
    QSqlQuery q =
        db_.exec(QStringLiteral("SELECT FEnabledCard, FPrintCount, SaoMaYes FROM DataSeting ORDER BY FID"));
    if (!q.next())
        return std::nullopt;
    return Stored{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                  q.value(2).toString().trimmed()};
}

void SettingsStore::ensureRow() {
    // A row is added only when the table is empty. Its SaoMaYes is set to '0' and every other
    // column takes the table's default.
    if (db_.scalar(QStringLiteral("SELECT count(*) FROM DataSeting")).toInt() == 0)
        db_.exec(QStringLiteral("INSERT INTO DataSeting (SaoMaYes) VALUES ('0')"));
}

void SettingsStore::saveBasic(const Basic& b) {
    Transaction tx(db_);
    // This runs inside the transaction, so a row made here is kept only if the update commits with
    // it.
    ensureRow();
    db_.exec(QStringLiteral("UPDATE DataSeting SET CashSeting = ?, JifenSeting = ?, JifenModiYesOrNo = ?, "
                            "JinEModiYesOrNo = ?, FFloatNum = ?, SaoMaYes = ?, FEnabledCard = ?"),
             {b.cashSeting, b.jifenSeting, b.jifenModiYesOrNo, b.jinEModiYesOrNo, b.decimals, b.salesMode,
              b.cardPasswords});
    tx.commit();
}

void SettingsStore::saveReceipt(const Receipt& r) {
    Transaction tx(db_);
    ensureRow();
    // min(FID) is the same row that the reads pick with ORDER BY FID.
    db_.exec(QStringLiteral("UPDATE DataSeting SET PrintYesOrNo = ?, PrintBig = ?, Biaoti = ?, piaowei1 = ?, "
                            "piaowei2 = ?, piaowei3 = ?, piaowei4 = ?, piaowei5 = ?, FPrintCount = ? "
                            "WHERE FID = (SELECT min(FID) FROM DataSeting)"),
             {r.printYesOrNo, r.printBig, r.biaoti, r.piaowei[0], r.piaowei[1], r.piaowei[2], r.piaowei[3],
              r.piaowei[4], r.printCount});
    tx.commit();
}

/*
 * Reconciles members' stored value from SQL sums. totalAt works a past total backwards from
 * today's balances, and figures takes it at both ends of the period and splits the movements in
 * between by store. mismatches lists the members whose balance differs from their own history.
 * Every sum is taken in whole ten-thousandths by RAW and read back into Money by raw(), and only
 * rows of members in User_Info count.
 */
#include "reports/StoredValueReconciliation.h"

#include "base/DateText.h"
#include "db/Database.h"

#include <QSqlQuery>

#include <map>

namespace {
// Money is summed as whole ten-thousandths of a yuan, so that both engines add exactly.
#define RAW(x) "CAST(round(" x " * 10000) AS BIGINT)"
// rows of members on file only: a walk-in customer (0) has no card
#define OF_MEMBER(x) " AND " x " IN (SELECT User_ID FROM User_Info)"

// Today's total over every member; coalesce gives 0 when there are no members.
const QString kBalanceNow = QStringLiteral("SELECT coalesce(sum(" RAW("User_ChuZhi") "), 0) FROM User_Info");
const QString kRechargedSince = QStringLiteral("SELECT coalesce(sum(" RAW(
    "t.FAddMoney") "), 0) FROM TblAddMoney t WHERE t.FDate >= ?" OF_MEMBER("t.UserID"));
const QString kImportedSince = QStringLiteral("SELECT coalesce(sum(" RAW(
    "o.FAmount") "), 0) FROM TblOpeningBalance o WHERE o.FDate >= ?" OF_MEMBER("o.UserID"));
const QString kPaidSince = QStringLiteral("SELECT coalesce(sum(" RAW(
    "s.FCardAll") "), 0) FROM S_Sale s WHERE s.SaleDate >= ?" OF_MEMBER("s.UserID"));

// Splits each store's recharge rows by sign: positive ones go into the second column, and negative
// ones go negated into the third, so withdrawals come out positive.
const QString kRechargesByStore = QStringLiteral(
    "SELECT t.FStoreID, sum(CASE WHEN t.FAddMoney > 0 THEN " RAW("t.FAddMoney") " ELSE 0 END), "
    "sum(CASE WHEN t.FAddMoney < 0 THEN -" RAW("t.FAddMoney") " ELSE 0 END) FROM TblAddMoney t "
    "WHERE t.FDate >= ? AND t.FDate < ?" OF_MEMBER("t.UserID") " GROUP BY t.FStoreID");
const QString kImportedByStore = QStringLiteral(
    "SELECT o.FStoreID, sum(" RAW("o.FAmount") ") FROM TblOpeningBalance o "
    "WHERE o.FDate >= ? AND o.FDate < ?" OF_MEMBER("o.UserID") " GROUP BY o.FStoreID");
// the refund of each sale's returned lines, counted back to the card when the sale holds no cash
const QString kCardByStore = QStringLiteral(
    "SELECT s.StoreID, sum(" RAW("s.FCardAll") "), "
    "sum(CASE WHEN s.FCashAll = 0 THEN coalesce(r.back, 0) ELSE 0 END) FROM S_Sale s "
    "LEFT JOIN (SELECT d.SaleID, sum(abs(" RAW("d.ProSalePrice") " * d.ProShuliang)) AS back "
    "FROM S_SaleDetail d WHERE d.ProShuliang < 0 GROUP BY d.SaleID) r ON r.SaleID = s.SaleID "
    "WHERE s.SaleDate >= ? AND s.SaleDate < ?" OF_MEMBER("s.UserID") " GROUP BY s.StoreID");

// A member's history is imports plus recharges less card payments, over all time. Each part is a
// per-member subquery with coalesce, so a member without rows counts 0, and balance and history
// are compared in raw units.
const QString kMemberMismatches = QStringLiteral(
    "SELECT x.User_ID, x.User_Card, x.User_Name, x.balance, x.history FROM ("
    "SELECT u.User_ID, u.User_Card, u.User_Name, " RAW("u.User_ChuZhi") " AS balance, "
    "coalesce((SELECT sum(" RAW("o.FAmount") ") FROM TblOpeningBalance o WHERE o.UserID = u.User_ID), 0) + "
    "coalesce((SELECT sum(" RAW("t.FAddMoney") ") FROM TblAddMoney t WHERE t.UserID = u.User_ID), 0) - "
    "coalesce((SELECT sum(" RAW("s.FCardAll") ") FROM S_Sale s WHERE s.UserID = u.User_ID), 0) AS history "
    "FROM User_Info u) x WHERE x.balance <> x.history ORDER BY x.User_ID");
#undef OF_MEMBER
#undef RAW

// Each row of a statement. Every statement gets a query of its own, gone before the next one
// runs: on the server connection, a query released after another has run discards that one's rows.
template <class Row> void forRows(Database& db, const QString& sql, const QVariantList& values, Row&& row) {
    QSqlQuery q = db.exec(sql, values);
    while (q.next())
        row(q);
}

// Reads a RAW sum back; a null sum converts to 0 through toLongLong.
Money raw(const QVariant& v) {
    return Money::fromRaw(v.toLongLong());
}
} // namespace

Money StoredValueReconciliation::totalAt(const QString& moment) const {
    // Undoes everything dated at or after the moment: imports and recharges since then are taken
    // off, and card payments since then are put back. For example, with a balance of 500, 100
    // recharged since and 30 paid since: 500 - 100 + 30 = 430.
    return raw(db_.scalar(kBalanceNow)) - raw(db_.scalar(kImportedSince, {moment})) -
           raw(db_.scalar(kRechargedSince, {moment})) + raw(db_.scalar(kPaidSince, {moment}));
}

StoredValueReconciliation::Figures StoredValueReconciliation::figures(const QDate& first,
                                                                       const QDate& last) const {
    const QString from = DateText::format(first.startOfDay());
    // The end is the start of the day after the last, so the last day counts whole in the store
    // sums and in the closing total.
    const QString to = DateText::format(last.addDays(1).startOfDay());
    Figures f;
    f.balanceNow = raw(db_.scalar(kBalanceNow));
    f.opening = totalAt(from);
    f.closing = totalAt(to);

    std::map<qint64, Moves> byStore;
    std::vector<qint64> order;
    // Every store on file gets an entry first, in id order, even with no movement.
    forRows(db_, QStringLiteral("SELECT StoreID, StoreName FROM SL_Store ORDER BY StoreID"), {},
            [&](const QSqlQuery& q) {
                const qint64 id = q.value(0).toLongLong();
                byStore[id] = Moves{id, q.value(1).toString().trimmed(), {}, {}, {}, {}, {}};
                order.push_back(id);
            });
    // A store id that the rows name but SL_Store lacks gets the name "门店<id>" and joins the order
    // after the stores on file.
    const auto store = [&](qint64 id) -> Moves& {
        if (!byStore.count(id)) {
            byStore[id] = Moves{id, QStringLiteral("门店%1").arg(id), {}, {}, {}, {}, {}};
            order.push_back(id);
        }
        return byStore[id];
    };
    forRows(db_, kImportedByStore, {from, to},
            [&](const QSqlQuery& q) { store(q.value(0).toLongLong()).imported += raw(q.value(1)); });
    forRows(db_, kRechargesByStore, {from, to}, [&](const QSqlQuery& q) {
        Moves& m = store(q.value(0).toLongLong());
        m.recharged += raw(q.value(1));
        m.withdrawn += raw(q.value(2));
    });
    forRows(db_, kCardByStore, {from, to}, [&](const QSqlQuery& q) {
        Moves& m = store(q.value(0).toLongLong());
        const Money returned = raw(q.value(2));
        // The card share of a return is added to paid as well as to returned, so paid shows the
        // payment before the return, and paid - returned still equals the sales' FCardAll.
        m.paid += raw(q.value(1)) + returned;
        m.returned += returned;
    });
    f.total.storeName = QStringLiteral("合计");
    // The total adds up the stores in the order they are listed.
    for (qint64 id : order) {
        const Moves& m = byStore[id];
        f.stores.push_back(m);
        f.total.imported += m.imported;
        f.total.recharged += m.recharged;
        f.total.withdrawn += m.withdrawn;
        f.total.paid += m.paid;
        f.total.returned += m.returned;
    }
    return f;
}

std::vector<StoredValueReconciliation::Mismatch> StoredValueReconciliation::mismatches() const {
    std::vector<Mismatch> out;
    QSqlQuery q = db_.exec(kMemberMismatches);
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                       raw(q.value(3)), raw(q.value(4))});
    return out;
}

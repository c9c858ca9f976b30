/*
 * Checks a till database against itself and against the log of actions reported done. run clears
 * the violation list and then calls each check in turn. Each check reads tables with SQL, rebuilds
 * the figures the stored rows should hold, and records every mismatch through fail. checkLogged
 * walks the DoneLog entries and looks for the rows each one should have left, with the figures it
 * reported. Several checks also set member counters (sales, recharges, pending, closedShifts and
 * others), so those hold the figures of the last run call.
 */
#include "LedgerCheck.h"

#include "base/Money.h"
#include "db/Database.h"
#include "shop/ShiftJournal.h"
#include "shop/ShiftService.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

#include <map>
#include <set>
#include <vector>

namespace {
// Per member, what the rows say User_Info should hold: stored value, total spent and count-card
// money as amounts, and points as whole points.
struct MemberSums {
    Money storedValue, spent, cardCountMoney;
    qint64 points = 0;
};

// Amounts in violation texts, written the shortest way Money allows.
QString money(Money m) {
    return m.toShortest();
}

// An amount as stored; one that Money cannot read counts as 0 here and is reported by checkReadable.
Money stored(const QVariant& v) {
    return Money::readStored(v).value_or(Money());
}
} // namespace

// Checks past the hundredth violation still run; only their text is dropped, so the returned list
// never holds more than 100 entries.
void LedgerCheck::fail(const QString& text) {
    // a broken database could report thousands: the first hundred tell the story
    if (violations_.size() < 100)
        violations_ << text;
}

// violations_ is cleared first, so the list returned holds only this call's findings, in the order
// the checks run.
QStringList LedgerCheck::run(const QList<DoneEntry>& log) {
    violations_.clear();
    checkReadable();
    checkLogged(log);
    checkSales();
    checkMembers();
    checkCountCards();
    checkConsumptionCopies();
    checkPending();
    checkReturns();
    checkReturnCopies();
    checkInventory();
    // shiftclose entries are checked only here, because checkLogged skips them; with
    // shiftsRecorded unset they are not checked at all.
    if (shiftsRecorded)
        checkShifts(log);
    // A repeated bill number within one table is reported here, since checkLogged's lookups by
    // bill number keep only one row per number.
    checkUnique(QStringLiteral("TblAddMoney"), QStringLiteral("FBillNo"));
    checkUnique(QStringLiteral("TblCardCountSale"), QStringLiteral("FBillNo"));
    checkUnique(QStringLiteral("TblCardCountReturn"), QStringLiteral("FBillNo"));
    checkUnique(QStringLiteral("S_Sale"), QStringLiteral("FBillNo"));
    return violations_;
}

// Reads every amount column with Money::readStored, the reader that stored uses too, and reports
// each value it cannot read with its table, row key and column.
void LedgerCheck::checkReadable() {
    // every stored amount, named by its row: table, the key that names the row, its amount columns
    const struct {
        const char* table;
        const char* key;
        QStringList columns;
    } tables[] = {
        {"User_Info", "User_Card", {"User_ChuZhi", "User_MoneyAll", "User_CardCountMoney"}},
        {"TblAddMoney", "FBillNo", {"FAddMoney", "FBeforeMoney", "FAfterMoney"}},
        {"TblOpeningBalance", "FID", {"FAmount"}},
        {"S_Sale", "SaleID", {"PriceAll", "JiFenAll", "FCashAll", "FCardAll"}},
        {"S_SaleDetail", "SaleDetailID", {"ProPrice", "ProSalePrice"}},
        {"S_Order", "OrderID", {"ProPrice", "ProSalePrice"}},
        {"S_SaleStock", "SaleDetailID", {"StockJinE"}},
        {"TblAddCardCount", "FID", {"FPayMoney"}},
        {"TblAddCardCountHistory", "FID", {"FPayMoney"}},
        {"Pro_Huo", "Pro_HuoID", {"Pro_AllSaleJinE", "Pro_AllTuiJinE", "Pro_AllCunJinE"}},
        {"Pro_Kuan", "Pro_KuanID", {"Pro_KuanAllSaleJinE", "Pro_KuanAllTuiJinE", "Pro_KuanAllCunJinE"}},
        {"Pro_Tiao", "Pro_TiaoID", {"Pro_TiaoAllSaleJinE", "Pro_TiaoAllTuiJinE", "Pro_TiaoAllCunJinE"}},
    };
    for (const auto& t : tables) {
        // table and column names are the fixed ones above
        QSqlQuery q = db_.exec(QStringLiteral("SELECT %1, %2 FROM %3")
                                   .arg(QLatin1String(t.key), t.columns.join(QStringLiteral(", ")),
                                        QLatin1String(t.table)));
        // Column 0 is the row's key and the amount columns follow in the order listed, hence c +
        // 1.
        while (q.next()) {
            for (int c = 0; c < t.columns.size(); ++c) {
                if (!Money::readStored(q.value(c + 1)))
                    fail(QStringLiteral("%1 %2: %3 holds \"%4\", which is no amount")
                             .arg(QLatin1String(t.table), q.value(0).toString(), t.columns.at(c),
                                  q.value(c + 1).toString()));
            }
        }
    }
}

void LedgerCheck::checkUnique(const QString& table, const QString& column) {
    // table and column are fixed names from this file; sales of the member screens carry no number
    QSqlQuery q = db_.exec(QStringLiteral("SELECT %2, count(*) FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 "
                                          "HAVING count(*) > 1")
                               .arg(table, column));
    // One row comes back per number that occurs more than once, with its count, so three rows
    // sharing a number give one violation saying 3 times.
    while (q.next())
        fail(QStringLiteral("%1: bill number %2 is used %3 times")
                 .arg(table, q.value(0).toString(), q.value(1).toString()));
}

// Checks each log entry against the rows it should have produced. Each table is first read into
// hashes keyed by whatever the log uses to name an action: bill number, memo, marker or row id.
// The log is then walked entry by entry. Field positions are the ones each kind writes. For a sale
// they are 0 marker, 1 member card, 2 line count, 3 amount due, 4 card part and 5 sale id.
void LedgerCheck::checkLogged(const QList<DoneEntry>& log) {
    // everything read once: the log grows with every kill, the tables with it
    const auto rows = [this](const char* sql) {
        QList<QVariantList> out;
        QSqlQuery q = db_.exec(QLatin1String(sql));
        const int n = q.record().count();
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < n; ++i)
                r << q.value(i);
            out << r;
        }
        return out;
    };
    // Maps card number to member id, because log entries name a member by card and rows name one
    // by id.
    QHash<QString, int> members;
    for (const QVariantList& r : rows("SELECT User_Card, User_ID FROM User_Info"))
        members.insert(r[0].toString(), r[1].toInt());
    // QHash::insert replaces an earlier row that has the same key, so a repeated key keeps the
    // last row read.
    QHash<QString, QVariantList> recharges, redemptions, topUps, consumptions, returned;
    for (const QVariantList& r : rows("SELECT FBillNo, UserID, FAddMoney FROM TblAddMoney"))
        recharges.insert(r[0].toString(), r);
    for (const QVariantList& r : rows("SELECT CashOther, UserID, CashNum FROM User_Cash"))
        redemptions.insert(r[0].toString(), r);
    for (const QVariantList& r : rows("SELECT FMemo, FUserID, FCount, FPayMoney FROM TblAddCardCountHistory"))
        topUps.insert(r[0].toString(), r);
    // The LEFT JOIN leaves the bill number null when a history row has no consumption row; the
    // consume branch reports that.
    for (const QVariantList& r :
         rows("SELECT h.FMemo, h.FUserID, h.FCount, s.FBillNo FROM TblCardCountSaleHistory h "
              "LEFT JOIN TblCardCountSale s ON s.FBillNo = h.FBillNo"))
        consumptions.insert(r[0].toString(), r);
    for (const QVariantList& r : rows("SELECT FBillNo, FUserID, FCount FROM TblCardCountReturn"))
        returned.insert(r[0].toString(), r);
    QHash<qint64, QVariantList> sales;
    QHash<QString, qint64> salesByBill;
    for (const QVariantList& r : rows("SELECT SaleID, UserID, PriceAll, FCardAll, FBillNo FROM S_Sale")) {
        sales.insert(r[0].toLongLong(), r);
        // Only sales with a bill number can be found by it.
        if (!r[4].isNull())
            salesByBill.insert(r[4].toString(), r[0].toLongLong());
    }
    QHash<QString, QList<qint64>> saleLines; // marker -> sale of each of its lines (returns left out)
    struct Returned {
        Money value;
        int lines = 0;
    };
    QHash<qint64, Returned> returnedBySale; // from the negative lines
    QHash<qint64, QVariantList> details;
    // Ordered by line id, so each marker's list of sales follows the order in which its lines were
    // written.
    for (const QVariantList& r : rows("SELECT OrderOther, SaleID, ProShuliang, ProSalePrice, SaleDetailID, "
                                      "FReturnFlag FROM S_SaleDetail ORDER BY SaleDetailID")) {
        // A negative quantity marks a return's line. Such a line holds the negated price, so price
        // times quantity is the positive value taken back: two units at 10.00 come back as -10.00
        // × -2 = 20.00.
        if (r[2].toLongLong() < 0) {
            Returned& back = returnedBySale[r[1].toLongLong()];
            back.value += stored(r[3]) * r[2].toLongLong();
            ++back.lines;
            continue;
        }
        details.insert(r[4].toLongLong(), r);
        const QString remark = r[0].toString();
        // The marker is the remark's text before its first slash, so "A17/3" groups under "A17". A
        // remark without a slash, or one starting with a slash, belongs to no marker.
        const qsizetype slash = remark.indexOf(QLatin1Char('/'));
        if (slash > 0)
            saleLines[remark.left(slash)] << r[1].toLongLong();
    }
    // the returns logged, by sale: how many and their card parts
    QHash<qint64, Returned> loggedBack;
    // Sums the card parts (field 4) and counts the return entries of each sale (field 5) for
    // paidAs. A card part that cannot be parsed counts as 0.
    for (const DoneEntry& e : log) {
        if (e.kind == QLatin1String("salereturn")) {
            Returned& back = loggedBack[e.field(5).toLongLong()];
            back.value += Money::parse(e.field(4)).value_or(Money());
            ++back.lines;
        }
    }

    // amount reads stored values and typed parses the log's texts. Both give 0 for what they
    // cannot read, so a bad value shows up as a mismatch.
    const auto amount = [](const QVariant& v) { return stored(v); };
    const auto typed = [](const QString& t) { return Money::parse(t).value_or(Money()); };
    for (const DoneEntry& e : log) {
        const QString what = e.kind + QLatin1Char(' ') + e.fields.join(QLatin1Char(' '));
        if (e.kind == QLatin1String("shiftclose"))
            continue; // checked with the shifts
        const bool bill = e.kind == QLatin1String("retailbill") || e.kind == QLatin1String("salesbill");
        // A bill without a member card is a walk-in; its sale is expected under user id 0, and it
        // needs no member row.
        const bool walkIn = bill && e.field(1).isEmpty();
        const auto member = members.constFind(e.field(1));
        if (!walkIn && member == members.constEnd()) {
            fail(QStringLiteral("logged %1: no member %2").arg(what, e.field(1)));
            continue;
        }
        const int id = walkIn ? 0 : *member;
        // a sale as paid: its figures now plus what its returns took off; the card part is exact
        // when each of its returns is logged (a kill may come between a return and its log line)
        const auto paidAs = [&](qint64 saleId, const QString& due, const QString& card) {
            const QVariantList s = sales.value(saleId);
            const Returned back = returnedBySale.value(saleId);
            const Returned logged = loggedBack.value(saleId);
            const Money total = amount(s.value(2)) + back.value;
            const Money cardNow = amount(s.value(3));
            const bool cardOk =
                back.lines == logged.lines ? cardNow + logged.value == typed(card) : cardNow <= typed(card);
            // s is empty when no sale has that id; the member is compared by id, which is 0 for
            // walk-ins.
            if (s.isEmpty() || s[1].toInt() != id || total != typed(due) || !cardOk)
                fail(QStringLiteral(
                         "logged %1: stored as sale %2 of member %3, total %4 (returned %5), card %6")
                         .arg(what)
                         .arg(saleId)
                         .arg(s.value(1).toString(), money(amount(s.value(2))), money(back.value),
                              money(cardNow)));
        };
        if (e.kind == QLatin1String("recharge")) {
            // A recharge is found by its bill number (field 0) and must hold the logged member
            // and, as its amount, field 2.
            const QVariantList r = recharges.value(e.field(0));
            if (r.isEmpty())
                fail(QStringLiteral("logged %1: the recharge bill is missing").arg(what));
            else if (r[1].toInt() != id || amount(r[2]) != typed(e.field(2)))
                fail(QStringLiteral("logged %1: the bill holds member %2, amount %3")
                         .arg(what, r[1].toString(), money(amount(r[2]))));
        } else if (e.kind == QLatin1String("redeem")) {
            // Points are compared as text, so field 2 must read exactly like the stored CashNum.
            const QVariantList r = redemptions.value(e.field(0));
            if (r.isEmpty())
                fail(QStringLiteral("logged %1: the redemption is missing").arg(what));
            else if (r[1].toInt() != id || r[2].toString() != e.field(2))
                fail(QStringLiteral("logged %1: the redemption holds member %2, points %3")
                         .arg(what, r[1].toString(), r[2].toString()));
        } else if (e.kind == QLatin1String("sale")) {
            // The sale's lines are those whose remark carries the logged marker, and field 2 says
            // how many there should be.
            const QList<qint64> lines = saleLines.value(e.field(0));
            if (lines.isEmpty()) {
                fail(QStringLiteral("logged %1: the sale is missing").arg(what));
                continue;
            }
            // True when every line of the marker is in the same sale.
            const bool oneSale =
                std::all_of(lines.begin(), lines.end(), [&](qint64 s) { return s == lines.first(); });
            // with two tills on one member, a payment takes every pending line of the member,
            // those the other till added included: then a till's lines are in several sales
            if (lines.size() != e.field(2).toInt() || (oneTill && !oneSale))
                fail(QStringLiteral("logged %1: %2 of its lines found%3")
                         .arg(what)
                         .arg(lines.size())
                         .arg(oneSale ? QString() : QStringLiteral(", in several sales")));
            // With one till, the lines' sale must be the logged one (field 5). With several tills,
            // the logged sale id is taken as it stands, so the check below cannot fail.
            const qint64 saleId = oneTill ? lines.first() : e.field(5).toLongLong();
            if (saleId != e.field(5).toLongLong())
                fail(QStringLiteral("logged %1: its lines are in sale %2").arg(what).arg(saleId));
            paidAs(saleId, e.field(3), e.field(4));
        } else if (bill) {
            // a bill's lines are its own: one sale under the bill's number
            const QList<qint64> lines = saleLines.value(e.field(0));
            // salesByBill.value gives 0 for a bill number that is not stored, and that is reported
            // as a missing sale.
            const qint64 saleId = salesByBill.value(e.field(5));
            if (saleId == 0) {
                fail(QStringLiteral("logged %1: the sale is missing").arg(what));
                continue;
            }
            if (lines.size() != e.field(2).toInt() ||
                !std::all_of(lines.begin(), lines.end(), [&](qint64 s) { return s == saleId; }))
                fail(QStringLiteral("logged %1: %2 of its lines found in sale %3")
                         .arg(what)
                         .arg(lines.size())
                         .arg(saleId));
            paidAs(saleId, e.field(3), e.field(4));
        } else if (e.kind == QLatin1String("salereturn")) {
            // The line is found by its detail id (field 0). It must be marked returned (flag 1),
            // belong to the logged sale and to the member, and its price times quantity must be
            // the logged refund (field 2).
            const QVariantList d = details.value(e.field(0).toLongLong());
            if (d.isEmpty() || d[5].toInt() != 1 || d[1].toLongLong() != e.field(5).toLongLong() ||
                sales.value(d[1].toLongLong()).value(1).toInt() != id ||
                amount(d[3]) * d[2].toLongLong() != typed(e.field(2)))
                fail(QStringLiteral("logged %1: the line is %2")
                         .arg(what, d.isEmpty() ? QStringLiteral("missing")
                                                : QStringLiteral("in sale %1, return flag %2")
                                                      .arg(d[1].toString(), d[5].toString())));
            else if (typed(e.field(3)) + typed(e.field(4)) != typed(e.field(2)))
                fail(QStringLiteral("logged %1: the parts are not the refund").arg(what));
        } else if (e.kind == QLatin1String("topup")) {
            // A top-up is found by its memo (field 0) and must match the member, the uses (field
            // 3, compared as text) and the amount paid (field 4).
            const QVariantList r = topUps.value(e.field(0));
            if (r.isEmpty())
                fail(QStringLiteral("logged %1: the top-up is missing").arg(what));
            else if (r[1].toInt() != id || r[2].toString() != e.field(3) || amount(r[3]) != typed(e.field(4)))
                fail(QStringLiteral("logged %1: stored for member %2, %3 uses, paid %4")
                         .arg(what, r[1].toString(), r[2].toString(), money(amount(r[3]))));
        } else if (e.kind == QLatin1String("consume")) {
            // r[3] is null when the history row's bill number has no consumption row behind it.
            const QVariantList r = consumptions.value(e.field(0));
            if (r.isEmpty())
                fail(QStringLiteral("logged %1: the consumption is missing").arg(what));
            else if (r[1].toInt() != id || r[2].toString() != e.field(3) || r[3].isNull())
                fail(QStringLiteral("logged %1: stored for member %2, %3 uses, bill %4")
                         .arg(what, r[1].toString(), r[2].toString(), r[3].toString()));
        } else if (e.kind == QLatin1String("cardreturn")) {
            // The return row holds its uses as a negative count, so the logged count must be its
            // negation: a logged 2 matches a stored -2.
            const QVariantList r = returned.value(e.field(0));
            if (r.isEmpty())
                fail(QStringLiteral("logged %1: the return is missing").arg(what));
            else if (r[1].toInt() != id || r[2].toInt() != -e.field(2).toInt())
                fail(QStringLiteral("logged %1: stored for member %2, %3 uses")
                         .arg(what, r[1].toString(), r[2].toString()));
        } else {
            // A kind that no branch knows is reported rather than skipped.
            fail(QStringLiteral("log line of an unknown kind: %1").arg(what));
        }
    }
}

// Rebuilds each sale's total and points from its lines and compares them with S_Sale. It then
// checks that cash plus card equals the total, and that no line points to a sale that is not
// stored.
void LedgerCheck::checkSales() {
    struct Sums {
        Money total;
        qint64 points = 0;
        int lines = 0;
    };
    QHash<qint64, Sums> bySale;
    {
        QSqlQuery q =
            db_.exec(QStringLiteral("SELECT SaleID, ProSalePrice, ProShuliang, ProJifen FROM S_SaleDetail"));
        while (q.next()) {
            // a return's line holds the negated price, points and quantity: it takes its value off
            Sums& s = bySale[q.value(0).toLongLong()];
            // n * sign is the quantity without its sign. A return's line holds a negated price, so
            // its product is negative: two units of 10.00 returned take 20.00 off as -10.00 × 2.
            const qint64 n = q.value(2).toLongLong();
            const qint64 sign = n < 0 ? -1 : 1;
            s.total += stored(q.value(1)) * (n * sign);
            s.points += q.value(3).toLongLong() * n * sign;
            ++s.lines;
        }
    }
    // sales counts the S_Sale rows.
    sales = 0;
    QSqlQuery q =
        db_.exec(QStringLiteral("SELECT SaleID, PriceAll, JiFenAll, FCashAll, FCardAll FROM S_Sale"));
    while (q.next()) {
        ++sales;
        const qint64 id = q.value(0).toLongLong();
        const Sums s = bySale.take(id);
        const Money total = stored(q.value(1));
        const Money points = stored(q.value(2));
        if (s.lines == 0) {
            fail(QStringLiteral("sale %1 has no lines").arg(id));
            continue;
        }
        // JiFenAll is stored as an amount, so the lines' whole points are turned into yuan before
        // comparing.
        if (total != s.total || points != Money::fromYuan(s.points))
            fail(QStringLiteral("sale %1: total %2 and points %3, its lines %4 and %5")
                     .arg(id)
                     .arg(money(total), money(points), money(s.total))
                     .arg(s.points));
        if (stored(q.value(3)) + stored(q.value(4)) != total)
            fail(QStringLiteral("sale %1: cash %2 + card %3 is not its total %4")
                     .arg(id)
                     .arg(money(stored(q.value(3))), money(stored(q.value(4))),
                          money(total)));
    }
    // Each remaining entry is one sale id that only lines refer to.
    for (auto it = bySale.begin(); it != bySale.end(); ++it)
        fail(QStringLiteral("%1 sale lines belong to no sale (sale id %2)").arg(it->lines).arg(it.key()));
}

// Rebuilds each member's stored value, points, total spent and count-card money from recharges,
// opening balances, sales, redemptions and top-ups. It compares them with User_Info and reports
// rows whose member id has no member.
void LedgerCheck::checkMembers() {
    std::map<int, MemberSums> sums;
    recharges = redemptions = topUps = 0;
    {
        QSqlQuery q = db_.exec(
            QStringLiteral("SELECT UserID, FAddMoney, FBeforeMoney, FAfterMoney, FBillNo FROM TblAddMoney"));
        while (q.next()) {
            ++recharges;
            const Money amount = stored(q.value(1));
            sums[q.value(0).toInt()].storedValue += amount;
            // Each recharge must also carry its own arithmetic: before 100.00 plus an amount of
            // 50.00 must give after 150.00.
            if (stored(q.value(2)) + amount != stored(q.value(3)))
                fail(QStringLiteral("recharge %1: before %2 + amount %3 is not after %4")
                         .arg(q.value(4).toString(), money(stored(q.value(2))), money(amount),
                              money(stored(q.value(3)))));
        }
    }
    {
        // stored value a member import brought is part of the member's history, not a recharge
        QSqlQuery q = db_.exec(QStringLiteral("SELECT UserID, FAmount FROM TblOpeningBalance"));
        while (q.next())
            sums[q.value(0).toInt()].storedValue += stored(q.value(1));
    }
    {
        // walk-in bills (customer 0) move no member's figures
        QSqlQuery q = db_.exec(
            QStringLiteral("SELECT UserID, FCardAll, PriceAll, JiFenAll FROM S_Sale WHERE UserID <> 0"));
        while (q.next()) {
            MemberSums& m = sums[q.value(0).toInt()];
            // Only the card part of a sale comes off the stored value, while the whole total
            // counts as spent.
            m.storedValue -= stored(q.value(1));
            m.spent += stored(q.value(2));
            // raw() / kScale keeps whole points and drops any fraction toward zero.
            m.points += stored(q.value(3)).raw() / Money::kScale;
        }
    }
    {
        QSqlQuery q =
            db_.exec(QStringLiteral("SELECT UserID, CashNum, CashNumOld, CashNumNew FROM User_Cash"));
        // the server keeps the points before and after as numeric
        const auto whole = [](const QVariant& v) { return stored(v).raw() / Money::kScale; };
        while (q.next()) {
            ++redemptions;
            // whole is applied to all three columns, so the arithmetic check works in whole
            // points.
            sums[q.value(0).toInt()].points -= whole(q.value(1));
            if (whole(q.value(2)) - whole(q.value(1)) != whole(q.value(3)))
                fail(QStringLiteral("redemption of member %1: %2 - %3 is not %4")
                         .arg(q.value(0).toString(), q.value(2).toString(), q.value(1).toString(),
                              q.value(3).toString()));
        }
    }
    {
        QSqlQuery q = db_.exec(QStringLiteral("SELECT FUserID, FPayMoney FROM TblAddCardCountHistory"));
        while (q.next()) {
            ++topUps;
            MemberSums& m = sums[q.value(0).toInt()];
            // A top-up's payment counts both as money spent and as count-card money.
            m.spent += stored(q.value(1));
            m.cardCountMoney += stored(q.value(1));
        }
    }
    // a return takes its points back even when the member has redeemed them since
    std::set<int> returnedTo;
    {
        // Members who have any return line; only these may hold negative points.
        QSqlQuery q =
            db_.exec(QStringLiteral("SELECT DISTINCT UserID FROM S_SaleDetail WHERE ProShuliang < 0"));
        while (q.next())
            returnedTo.insert(q.value(0).toInt());
    }
    QSqlQuery q = db_.exec(QStringLiteral("SELECT User_ID, User_Card, User_ChuZhi, User_Num, User_MoneyAll, "
                                          "User_CardCountMoney FROM User_Info"));
    while (q.next()) {
        const int id = q.value(0).toInt();
        // sums[id] yields zero sums for a member with no rows, whose figures must then all be
        // zero. Erasing it leaves in sums only ids that have no member.
        const MemberSums m = sums[id];
        sums.erase(id);
        const QString card = q.value(1).toString();
        const Money balance = stored(q.value(2));
        const qint64 points = q.value(3).toLongLong();
        const Money spent = stored(q.value(4));
        const Money cardMoney = stored(q.value(5));
        if (balance != m.storedValue)
            fail(QStringLiteral("member %1: stored value %2, its recharges and payments make %3")
                     .arg(card, money(balance), money(m.storedValue)));
        if (balance < Money())
            fail(QStringLiteral("member %1: stored value below zero (%2)").arg(card, money(balance)));
        if (points != m.points)
            fail(QStringLiteral("member %1: points %2, its sales and redemptions make %3")
                     .arg(card)
                     .arg(points)
                     .arg(m.points));
        if (points < 0 && !returnedTo.count(id))
            fail(QStringLiteral("member %1: points below zero (%2)").arg(card).arg(points));
        if (spent != m.spent)
            fail(QStringLiteral("member %1: total spent %2, its sales and top-ups make %3")
                     .arg(card, money(spent), money(m.spent)));
        if (cardMoney != m.cardCountMoney)
            fail(QStringLiteral("member %1: count-card money %2, its top-ups make %3")
                     .arg(card, money(cardMoney), money(m.cardCountMoney)));
    }
    for (const auto& [id, m] : sums)
        fail(QStringLiteral("rows of member id %1, who does not exist").arg(id));
}

// Checks count cards per member and service item. The uses loaded must be the sum of the top-ups,
// and the uses left must be the top-ups less the net history. Each consumption bill must agree
// with its history and with its returns.
void LedgerCheck::checkCountCards() {
    struct Uses {
        qint64 loaded = 0, taken = 0;
        int records = 0;
        qint64 count = 0, left = 0;
    };
    // Keyed by member id and service id.
    std::map<std::pair<int, int>, Uses> uses;
    {
        QSqlQuery q = db_.exec(QStringLiteral(
            "SELECT FUserID, FServiceID, FCount, FBeforeCount, FAfterCount FROM TblAddCardCountHistory"));
        while (q.next()) {
            uses[{q.value(0).toInt(), q.value(1).toInt()}].loaded += q.value(2).toLongLong();
            // Each top-up must carry its own arithmetic: before 2 plus 5 must give after 7.
            if (q.value(3).toLongLong() + q.value(2).toLongLong() != q.value(4).toLongLong())
                fail(QStringLiteral("top-up of member %1: before %2 + %3 is not after %4")
                         .arg(q.value(0).toString(), q.value(3).toString(), q.value(2).toString(),
                              q.value(4).toString()));
        }
    }
    // consumptions and returns are counted further down, from TblCardCountSale and
    // TblCardCountReturn.
    consumptions = returns = 0;
    {
        QSqlQuery q =
            db_.exec(QStringLiteral("SELECT FUserID, FServiceID, FCount FROM TblCardCountSaleHistory"));
        // History counts are signed, with a return's row negative, so taken is the net of uses
        // taken and given back.
        while (q.next())
            uses[{q.value(0).toInt(), q.value(1).toInt()}].taken += q.value(2).toLongLong();
    }
    {
        QSqlQuery q = db_.exec(
            QStringLiteral("SELECT FUserID, FServiceID, FCount, FEnabledCount FROM TblAddCardCount"));
        while (q.next()) {
            Uses& u = uses[{q.value(0).toInt(), q.value(1).toInt()}];
            ++u.records;
            u.count = q.value(2).toLongLong();
            u.left = q.value(3).toLongLong();
        }
    }
    for (const auto& [key, u] : uses) {
        const QString who = QStringLiteral("count card of member %1, item %2").arg(key.first).arg(key.second);
        // A key found only in the histories gets 0 records, and its other checks are skipped.
        if (u.records != 1) {
            fail(QStringLiteral("%1: %2 records").arg(who).arg(u.records));
            continue;
        }
        if (u.count != u.loaded)
            fail(QStringLiteral("%1: %2 uses loaded, its top-ups make %3")
                     .arg(who)
                     .arg(u.count)
                     .arg(u.loaded));
        if (u.left != u.loaded - u.taken)
            fail(QStringLiteral("%1: %2 uses left, top-ups - consumptions + returns make %3")
                     .arg(who)
                     .arg(u.left)
                     .arg(u.loaded - u.taken));
        if (u.left < 0)
            fail(QStringLiteral("%1: uses left below zero").arg(who));
    }
    // each consumption: its count now = the history of its bill (the use and its return)
    std::map<QString, qint64> history;
    {
        // Nets each bill's history: a use of 3 and its return of -3 make 0, which is the count a
        // returned consumption must hold.
        QSqlQuery q = db_.exec(QStringLiteral("SELECT FBillNo, FCount FROM TblCardCountSaleHistory"));
        while (q.next())
            history[q.value(0).toString()] += q.value(1).toLongLong();
    }
    std::map<QString, qint64> returned;
    {
        QSqlQuery q = db_.exec(QStringLiteral("SELECT FBillNo, FCount FROM TblCardCountReturn"));
        while (q.next()) {
            ++returns;
            returned[q.value(0).toString()] += q.value(1).toLongLong();
        }
    }
    QSqlQuery q = db_.exec(QStringLiteral("SELECT FBillNo, FCount FROM TblCardCountSale"));
    while (q.next()) {
        ++consumptions;
        const QString bill = q.value(0).toString();
        const qint64 count = q.value(1).toLongLong();
        const auto h = history.find(bill);
        if (h == history.end()) {
            fail(QStringLiteral("consumption %1 has no history").arg(bill));
            continue;
        }
        if (h->second != count)
            fail(QStringLiteral("consumption %1: count %2, its history makes %3")
                     .arg(bill)
                     .arg(count)
                     .arg(h->second));
        history.erase(h);
        // operator[] gives 0 for a bill with no return. Erasing afterwards leaves in returned only
        // returns whose bill has no consumption.
        const qint64 back = returned[bill];
        returned.erase(bill);
        // A consumption that has been returned must hold no uses.
        if (count != 0 && back != 0)
            fail(QStringLiteral("consumption %1 was returned (%2) but still holds %3 uses")
                     .arg(bill)
                     .arg(back)
                     .arg(count));
    }
    // Histories whose bill matched no consumption row are still in the map.
    for (const auto& [bill, n] : history)
        fail(QStringLiteral("count-card history of bill %1 (%2 uses) without its consumption")
                 .arg(bill)
                 .arg(n));
    for (const auto& [bill, n] : returned)
        fail(QStringLiteral("return of bill %1 (%2 uses) without its consumption").arg(bill).arg(n));
}

void LedgerCheck::checkConsumptionCopies() {
    // a consumption is written twice, to the consumptions and to their history; its returns copy its
    // member and service (the return screen loads the uses back onto that card) into the history
    // and into the returns
    const QStringList columns = {"FUserID", "FServiceID", "FDaogouID", "FStoreID", "FAdminID", "FDate", "FMemo"};
    // Each query row holds the bill, the copy's count, the seven listed columns of the consumption
    // row, then the same seven of the copy. compared says how many of them must match.
    const auto compare = [&](const char* table, const char* sql, int compared) {
        QSqlQuery q = db_.exec(QLatin1String(sql));
        while (q.next()) {
            // a return's row (negative count) copies only the member and the service
            const int n = q.value(1).toLongLong() < 0 ? 2 : compared;
            QStringList differ;
            for (int c = 0; c < n; ++c) {
                // Column c of the consumption is at 2 + c, and its copy's value sits seven places
                // later.
                const QVariant a = q.value(2 + c), b = q.value(2 + columns.size() + c);
                // Both sides are trimmed, so values that differ only in surrounding spaces count
                // as equal.
                if (a.toString().trimmed() != b.toString().trimmed())
                    differ << QStringLiteral("%1 %2 for %3").arg(columns.at(c), b.toString(), a.toString());
            }
            if (!differ.isEmpty())
                fail(QStringLiteral("consumption %1: its %2 row holds %3")
                         .arg(q.value(0).toString(), QLatin1String(table), differ.join(QStringLiteral(", "))));
        }
    };
    compare("history",
            "SELECT s.FBillNo, h.FCount, s.FUserID, s.FServiceID, s.FDaogouID, s.FStoreID, s.FAdminID, s.FDate, "
            "s.FMemo, h.FUserID, h.FServiceID, h.FDaogouID, h.FStoreID, h.FAdminID, h.FDate, h.FMemo "
            "FROM TblCardCountSale s INNER JOIN TblCardCountSaleHistory h ON h.FBillNo = s.FBillNo",
            int(columns.size()));
    // The returns table has no copy of the other five columns, hence the NULLs and only two
    // columns compared.
    compare("return",
            "SELECT s.FBillNo, r.FCount, s.FUserID, s.FServiceID, s.FDaogouID, s.FStoreID, s.FAdminID, s.FDate, "
            "s.FMemo, r.FUserID, r.FServiceID, NULL, NULL, NULL, NULL, NULL "
            "FROM TblCardCountSale s INNER JOIN TblCardCountReturn r ON r.FBillNo = s.FBillNo",
            2);
}

// Checks pending lines: no marker may be paid by two positive sale lines, and no line still
// waiting in S_Order without a bill number may also be found paid.
void LedgerCheck::checkPending() {
    {
        QSqlQuery q =
            db_.exec(QStringLiteral("SELECT OrderOther, count(*) FROM S_SaleDetail WHERE OrderOther <> '' "
                                    "AND ProShuliang > 0 GROUP BY OrderOther HAVING count(*) > 1"));
        // A marker counted here appears on more than one positive sale line.
        while (q.next())
            fail(QStringLiteral("line %1 was paid %2 times")
                     .arg(q.value(0).toString(), q.value(1).toString()));
    }
    // a bill's rows (they carry its number) stay in S_Order once it is paid
    pending = db_.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE FBillNo IS NULL")).toInt();
    QSqlQuery q = db_.exec(QStringLiteral(
        "SELECT o.OrderOther FROM S_Order o WHERE o.FBillNo IS NULL AND o.OrderOther <> '' AND "
        "EXISTS (SELECT 1 FROM S_SaleDetail d WHERE d.OrderOther = o.OrderOther)"));
    while (q.next())
        fail(QStringLiteral("line %1 is both paid and still pending").arg(q.value(0).toString()));
}

void LedgerCheck::checkReturns() {
    // each line returned is marked, and has exactly one negative copy in its sale; no other has one
    struct Line {
        qint64 returnFlag = -1;
        int copies = 0;
    };
    // Keyed by sale and trimmed marker, so a line and its return copy meet under one key.
    std::map<std::pair<qint64, QString>, Line> lines;
    saleReturns = 0;
    QSqlQuery q = db_.exec(QStringLiteral(
        "SELECT SaleID, OrderOther, ProShuliang, FReturnFlag FROM S_SaleDetail WHERE OrderOther <> ''"));
    while (q.next()) {
        Line& l = lines[{q.value(0).toLongLong(), q.value(1).toString().trimmed()}];
        // Only a positive line sets the flag, so returnFlag stays -1 when just return copies carry
        // the key.
        if (q.value(2).toLongLong() < 0) {
            ++l.copies;
            ++saleReturns;
        } else {
            l.returnFlag = q.value(3).toLongLong();
        }
    }
    for (const auto& [key, l] : lines) {
        const QString who = QStringLiteral("line %1 of sale %2").arg(key.second).arg(key.first);
        if (l.returnFlag < 0)
            fail(QStringLiteral("%1: a return without its line").arg(who));
        else if (l.copies > 1)
            fail(QStringLiteral("%1 was returned %2 times").arg(who).arg(l.copies));
        else if ((l.copies == 1) != (l.returnFlag == 1))
            fail(QStringLiteral("%1: return flag %2 with %3 return lines")
                     .arg(who)
                     .arg(l.returnFlag)
                     .arg(l.copies));
    }
}

void LedgerCheck::checkReturnCopies() {
    // a return's line is the returned line negated, column by column: quantity, prices and points
    // that keep their product still tell a different story (and the stock moved by it)
    struct Row {
        qint64 id = 0;
        QVariantList v;
    };
    // Per sale and marker, the positive lines first, then the return lines.
    std::map<std::pair<qint64, QString>, std::pair<std::vector<Row>, std::vector<Row>>> byLine;
    QSqlQuery q = db_.exec(QStringLiteral(
        "SELECT SaleDetailID, SaleID, OrderOther, ProShuliang, UserID, BrandID, ProSortID, DaoGouID, "
        "ProName, FTiaoID, ProPrice, ProSalePrice, ProJifen FROM S_SaleDetail WHERE OrderOther <> ''"));
    while (q.next()) {
        auto& line = byLine[{q.value(1).toLongLong(), q.value(2).toString().trimmed()}];
        Row r{q.value(0).toLongLong(), {}};
        // v runs from ProShuliang to ProJifen: v[0] quantity, v[1] to v[4] the four ids, v[5]
        // name, v[6] FTiaoID, v[7] and v[8] the prices, v[9] points.
        for (int c = 3; c <= 12; ++c)
            r.v << q.value(c);
        (q.value(3).toLongLong() < 0 ? line.second : line.first).push_back(r);
    }
    for (const auto& [key, rows] : byLine) {
        if (rows.first.size() != 1 || rows.second.size() != 1)
            continue; // checkReturns reports a copy without its line, or several
        const QVariantList& a = rows.first.front().v;
        const QVariantList& b = rows.second.front().v;
        QStringList differ;
        if (b[0].toLongLong() != -a[0].toLongLong())
            differ << QStringLiteral("quantity %1 for %2").arg(b[0].toString(), a[0].toString());
        const char* same[] = {"UserID", "BrandID", "ProSortID", "DaoGouID"};
        for (int c = 1; c <= 4; ++c) {
            if (b[c].toLongLong() != a[c].toLongLong())
                differ << QStringLiteral("%1 %2 for %3").arg(QLatin1String(same[c - 1]), b[c].toString(),
                                                              a[c].toString());
        }
        if (b[5].toString().trimmed() != a[5].toString().trimmed())
            differ << QStringLiteral("name %1 for %2").arg(b[5].toString(), a[5].toString());
        if (b[6].toLongLong() != a[6].toLongLong())
            differ << QStringLiteral("bar code %1 for %2").arg(b[6].toString(), a[6].toString());
        // the list price is negated on one engine and kept on the other
        const Money list = stored(a[7]);
        if (stored(b[7]) != list && stored(b[7]) != -list)
            differ << QStringLiteral("list price %1 for %2").arg(money(stored(b[7])), money(list));
        if (stored(b[8]) != -stored(a[8]))
            differ << QStringLiteral("price %1 for %2").arg(money(stored(b[8])), money(stored(a[8])));
        if (b[9].toLongLong() != -a[9].toLongLong())
            differ << QStringLiteral("points %1 for %2").arg(b[9].toString(), a[9].toString());
        if (!differ.isEmpty())
            fail(QStringLiteral("return line %1 of line %2 of sale %3 is no copy of it: %4")
                     .arg(rows.second.front().id)
                     .arg(rows.first.front().id)
                     .arg(key.first)
                     .arg(differ.join(QStringLiteral(", "))));
    }
}

void LedgerCheck::checkInventory() {
    // A bill payment moves the sold and stock figures of each line's article and records that move
    // with the line (S_SaleStock); the line's return moves the record back, recorded negated with the
    // return's line, and counts it as returned. All counters start at zero: an article's figures are
    // the sum of its records, a style's and a bar code's stay zero, and no sold or returned figure
    // goes below zero.
    struct Counters {
        qint64 in = 0, sold = 0, back = 0, stock = 0;
        Money soldValue, backValue, stockValue;
    };
    std::map<qint64, Counters> huo;
    struct Record {
        qint64 line = 0, article = 0, quantity = 0;
        Money value;
        bool returned = false;
    };
    // Per sale and marker, the sold record and the return record; a later record of the same kind
    // replaces an earlier one.
    std::map<std::pair<qint64, QString>, std::pair<Record, Record>> byLine; // sold, returned
    {
        QSqlQuery q = db_.exec(QStringLiteral(
            "SELECT s.SaleDetailID, s.Pro_HuoID, s.StockNum, s.StockJinE, d.SaleDetailID, d.ProShuliang, "
            "d.ProSalePrice, k.Pro_HuoID, d.SaleID, d.OrderOther, d.FReturnFlag, d.FTiaoID FROM S_SaleStock s "
            "LEFT JOIN S_SaleDetail d ON d.SaleDetailID = s.SaleDetailID "
            "LEFT JOIN Pro_Tiao t ON t.Pro_TiaoID = d.FTiaoID "
            "LEFT JOIN Pro_Kuan k ON k.Pro_KuanID = t.Pro_KuanID"));
        while (q.next()) {
            // FReturnFlag 1 on the line marks the record as belonging to a returned line.
            const Record r{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                           stored(q.value(3)), q.value(10).toInt() == 1};
            Counters& c = huo[r.article];
            // sold nets a return's negative quantity, while back counts it as positive: 2 sold and
            // then returned leave sold 0, back 2 and stock 0.
            c.sold += r.quantity;
            c.stock -= r.quantity;
            c.soldValue += r.value;
            c.stockValue -= r.value;
            if (r.quantity < 0) {
                c.back -= r.quantity;
                c.backValue -= r.value;
            }
            const QString who = QStringLiteral("stock moved by line %1").arg(r.line);
            // The LEFT JOIN leaves the line's columns null when the record names no stored line.
            // Such a record still counts in its article's sums above.
            if (q.value(4).isNull()) {
                fail(QStringLiteral("%1: the line is missing").arg(who));
                continue;
            }
            const qint64 n = q.value(5).toLongLong();
            const Money lineValue = stored(q.value(6)) * n;
            // The record must move the line's quantity, and its value with the quantity's sign. A
            // return line of -2 at -10.00 has lineValue 20.00, so its record must hold -2 and
            // -20.00.
            if (n != r.quantity || (n < 0 ? -lineValue : lineValue) != r.value)
                fail(QStringLiteral("%1 (article %2): %3 for %4, the line holds %5 for %6")
                         .arg(who)
                         .arg(r.article)
                         .arg(r.quantity)
                         .arg(money(r.value))
                         .arg(n)
                         .arg(money(n < 0 ? -lineValue : lineValue)));
            // The article reached through the line's bar code and style is compared only when that
            // chain leads to one.
            if (!q.value(7).isNull() && q.value(7).toLongLong() != r.article)
                fail(QStringLiteral("%1: article %2, its bar code %3 is of article %4")
                         .arg(who)
                         .arg(r.article)
                         .arg(q.value(11).toString(), q.value(7).toString()));
            auto& pair = byLine[{q.value(8).toLongLong(), q.value(9).toString().trimmed()}];
            (r.quantity < 0 ? pair.second : pair.first) = r;
        }
    }
    for (const auto& [key, pair] : byLine) {
        const auto& [sold, back] = pair;
        const QString who = QStringLiteral("line %1 of sale %2").arg(key.second).arg(key.first);
        // sold.line is 0 when no positive record came for this line.
        if (sold.line == 0)
            fail(QStringLiteral("%1: stock moved back by its return line %2, none moved by its sale")
                     .arg(who)
                     .arg(back.line));
        else if (sold.returned && back.line == 0)
            fail(QStringLiteral("%1 was returned, the stock its sale moved (%2 of article %3) was not moved back")
                     .arg(who)
                     .arg(sold.quantity)
                     .arg(sold.article));
        else if (back.line != 0 &&
                 (back.article != sold.article || back.quantity != -sold.quantity || back.value != -sold.value))
            fail(QStringLiteral("%1: its sale moved %2 (%3) of article %4, its return %5 (%6) of article %7")
                     .arg(who)
                     .arg(sold.quantity)
                     .arg(money(sold.value))
                     .arg(sold.article)
                     .arg(back.quantity)
                     .arg(money(back.value))
                     .arg(back.article));
    }
    // Empty, so every style and bar code row is compared with all-zero counters.
    const std::map<qint64, Counters> untouched;
    const auto compare = [this](const char* table, const char* key, const char* stem,
                                const std::map<qint64, Counters>& expected) {
        // table and column names are the fixed ones below
        QSqlQuery q =
            db_.exec(QStringLiteral("SELECT %2, %3JinNum, %3SaleNum, %3TuiNum, %3CunNum, %3SaleJinE, "
                                    "%3TuiJinE, %3CunJinE FROM %1")
                         .arg(QLatin1String(table), QLatin1String(key), QLatin1String(stem)));
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            const auto e = expected.find(id);
            // An id missing from expected is compared with zero counters.
            const Counters c = e == expected.end() ? Counters{} : e->second;
            const Counters now{q.value(1).toLongLong(),        q.value(2).toLongLong(),
                               q.value(3).toLongLong(),        q.value(4).toLongLong(),
                               stored(q.value(5)), stored(q.value(6)),
                               stored(q.value(7))};
            if (now.in < 0 || now.sold < 0 || now.back < 0 || now.soldValue < Money() ||
                now.backValue < Money())
                fail(QStringLiteral("%1 %2: a received, sold or returned figure below zero")
                         .arg(QLatin1String(table))
                         .arg(id));
            if (now.in != c.in || now.sold != c.sold || now.back != c.back || now.stock != c.stock ||
                now.soldValue != c.soldValue || now.backValue != c.backValue ||
                now.stockValue != c.stockValue)
                fail(QStringLiteral("%1 %2: received/sold/returned/stock %3/%4/%5/%6, values %7/%8/%9; "
                                    "its records make %10/%11/%12/%13, %14/%15/%16")
                         .arg(QLatin1String(table))
                         .arg(id)
                         .arg(now.in)
                         .arg(now.sold)
                         .arg(now.back)
                         .arg(now.stock)
                         .arg(money(now.soldValue), money(now.backValue), money(now.stockValue))
                         .arg(c.in)
                         .arg(c.sold)
                         .arg(c.back)
                         .arg(c.stock)
                         .arg(money(c.soldValue), money(c.backValue), money(c.stockValue)));
        }
    };
    compare("Pro_Tiao", "Pro_TiaoID", "Pro_TiaoAll", untouched);
    compare("Pro_Kuan", "Pro_KuanID", "Pro_KuanAll", untouched);
    compare("Pro_Huo", "Pro_HuoID", "Pro_All", huo);
}

void LedgerCheck::checkShifts(const QList<DoneEntry>& log) {
    // every action has exactly one entry, of its kind, named here as the other checks name it. An
    // entry whose row is gone is left to the checks that own the row (a logged action found absent).
    const struct {
        ShiftJournal::Kind kind;
        const char* rows; // the action's rows: key, then what names it
        const char* name;
    } actions[] = {
        {ShiftJournal::Kind::Sale, "SELECT SaleID AS k, SaleID AS n FROM S_Sale", "sale %1"},
        {ShiftJournal::Kind::Return, "SELECT SaleDetailID AS k, SaleID AS n FROM S_SaleDetail WHERE ProShuliang < 0",
         "return line of sale %1"},
        {ShiftJournal::Kind::Recharge, "SELECT FID AS k, FBillNo AS n, UserID AS m FROM TblAddMoney",
         "recharge bill %1 of member id %2"},
        {ShiftJournal::Kind::TopUp, "SELECT FID AS k, FID AS n, FUserID AS m FROM TblAddCardCountHistory",
         "count-card top-up %1 of member id %2"},
        {ShiftJournal::Kind::CountUse,
         "SELECT FID AS k, FBillNo AS n, FUserID AS m FROM TblCardCountSaleHistory WHERE FCount >= 0 AND "
         "FBillNo IN (SELECT FBillNo FROM TblCardCountSale)",
         "count-card consumption %1 of member id %2"},
        {ShiftJournal::Kind::CountReturn, "SELECT FID AS k, FBillNo AS n, FUserID AS m FROM TblCardCountSaleHistory WHERE FCount < 0",
         "count-card return %1 of member id %2"},
    };
    // The query keeps only rows whose kind and row id do not have exactly one TillShiftEntry; the
    // entry count is then read again for the message.
    for (const auto& a : actions) {
        QSqlQuery rows = db_.exec(
            QStringLiteral("SELECT * FROM (%1) r WHERE (SELECT count(*) FROM TillShiftEntry e WHERE e.FKind = ? "
                           "AND e.FRowID = r.k) <> 1")
                .arg(QLatin1String(a.rows)),
            {int(a.kind)});
        while (rows.next()) {
            QString name = QString::fromLatin1(a.name).arg(rows.value(1).toString());
            // Rows that carry a member column fill the name's second placeholder with it.
            if (rows.record().count() > 2)
                name = name.arg(rows.value(2).toString());
            const qint64 entries =
                db_.scalar(QStringLiteral("SELECT count(*) FROM TillShiftEntry WHERE FKind = ? AND FRowID = ?"),
                           {int(a.kind), rows.value(0)})
                    .toLongLong();
            fail(QStringLiteral("%1 has %2 shift entries, not one").arg(name).arg(entries));
        }
    }
    // a sale's entry less its returns' entries is the sale's cash and card as they stand
    QSqlQuery q = db_.exec(QStringLiteral(
        "SELECT s.SaleID, s.FCashAll, s.FCardAll, e.FCash, e.FCard, "
        "(SELECT sum(r.FCash) FROM TillShiftEntry r INNER JOIN S_SaleDetail d ON d.SaleDetailID = r.FRowID "
        " WHERE r.FKind = 2 AND d.SaleID = s.SaleID), "
        "(SELECT sum(r.FCard) FROM TillShiftEntry r INNER JOIN S_SaleDetail d ON d.SaleDetailID = r.FRowID "
        " WHERE r.FKind = 2 AND d.SaleID = s.SaleID), e.EntryID "
        "FROM S_Sale s LEFT JOIN TillShiftEntry e ON e.FKind = 1 AND e.FRowID = s.SaleID"));
    while (q.next()) {
        if (q.value(7).isNull())
            continue; // reported above
        // The sale's entry plus the sums of its return lines' entries must equal the sale's cash
        // and card as they stand now.
        const Money cash = stored(q.value(3)) + stored(q.value(5));
        const Money card = stored(q.value(4)) + stored(q.value(6));
        if (cash != stored(q.value(1)) || card != stored(q.value(2)))
            fail(QStringLiteral("sale %1: cash %2 and card %3, its shift entries say %4 and %5")
                     .arg(q.value(0).toLongLong())
                     .arg(money(stored(q.value(1))), money(stored(q.value(2))), money(cash),
                          money(card)));
    }
    // finish ends the query's result set before the next queries run.
    q.finish();

    // a closed shift is stored as its entries add up
    QList<qint64> closed;
    QSqlQuery ids = db_.exec(QStringLiteral("SELECT ShiftID FROM TillShift WHERE FCloseDate IS NOT NULL"));
    while (ids.next())
        closed << ids.value(0).toLongLong();
    ids.finish();
    closedShifts = int(closed.size());
    // Each closed shift's stored figures must equal those rebuilt from its journal entries. A
    // shift that ShiftService::stored cannot read counts as differing.
    for (qint64 id : closed) {
        const std::optional<ShiftFigures> s = ShiftService::stored(db_, id);
        const ShiftFigures j = ShiftService::fromJournal(db_, id);
        const bool same = s && s->saleCount == j.saleCount && s->returnCount == j.returnCount &&
                          s->saleCash == j.saleCash && s->saleCard == j.saleCard && s->splitCash == j.splitCash &&
                          s->countUseCount == j.countUseCount && s->countUses == j.countUses &&
                          s->rechargeCash == j.rechargeCash && s->topUpCash == j.topUpCash &&
                          s->withdrawCash == j.withdrawCash && s->returnCash == j.returnCash &&
                          s->returnCard == j.returnCard;
        if (!same) {
            fail(QStringLiteral("closed shift %1: its stored figures differ from its entries").arg(id));
            continue;
        }
        const QVariantList v{id};
        const Money expected = stored(
            db_.scalar(QStringLiteral("SELECT FExpectedCash FROM TillShift WHERE ShiftID = ?"), v));
        const Money difference =
            stored(db_.scalar(QStringLiteral("SELECT FDifference FROM TillShift WHERE ShiftID = ?"), v));
        // Expected cash and difference must then equal what the stored figures compute.
        if (expected != s->expected() || difference != s->difference())
            fail(QStringLiteral("closed shift %1: expected %2 and difference %3 do not add up")
                     .arg(id)
                     .arg(money(expected), money(difference)));
    }
    // Each logged shift close must be stored with a close date and with the counted cash logged in
    // field 1.
    for (const DoneEntry& e : log) {
        if (e.kind != QLatin1String("shiftclose"))
            continue;
        const std::optional<ShiftFigures> s = ShiftService::stored(db_, e.field(0).toLongLong());
        if (!s || s->closeDate.isEmpty() || s->counted != Money::parse(e.field(1)).value_or(Money()))
            fail(QStringLiteral("logged shift close %1 (counted %2) is not stored closed").arg(e.field(0), e.field(1)));
    }
}

/*
 * Generates a large, consistent shop history for the benchmarks. Each add* step writes its rows
 * through RowBatch bulk writers inside one Transaction. Rows are written with explicit sale ids
 * where other rows must point at them. The batches are flushed before any SQL reads them back,
 * then the server's SaleID sequence is moved past the written ids, and settleMembers recomputes
 * each member's derived totals from the tables. Each step commits and then, on a server, vacuums
 * and analyzes. The steps after addMembers read the members already present, and several of them
 * throw DbError when there are none.
 */
#include "LargeDatabase.h"

#include "RowBatch.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <QHash>

#include <algorithm>

namespace {
// A QStringLiteral("") is a non-null QString, so Qt binds it as empty text, while a default
// QString would be bound as NULL.
const QString kEmpty = QStringLiteral(""); // an empty text, not NULL

// Executes a query that was already prepared and bound, and turns a failure into a DbError
// carrying the driver's error and the statement text.
void run(QSqlQuery& q) {
    if (!q.exec())
        throw DbError(q.lastError(), q.lastQuery());
}

// Every member's stored value, points, total spent and count-card money as their recharges,
// sales, redemptions and top-ups make them, as the till would have kept them.
void settleMembers(Database& db) {
    // one pass over the members, each summing its own rows through the member indexes
    db.exec(QStringLiteral(
        "UPDATE User_Info SET "
        "User_ChuZhi = round(coalesce((SELECT sum(FAddMoney) FROM TblAddMoney WHERE UserID = "
        "User_Info.User_ID), 0) "
        "- coalesce((SELECT sum(FCardAll) FROM S_Sale WHERE UserID = User_Info.User_ID), 0), 4), "
        "User_Num = coalesce((SELECT sum(JiFenAll) FROM S_Sale WHERE UserID = User_Info.User_ID), 0) "
        "- coalesce((SELECT sum(CashNum) FROM User_Cash WHERE UserID = User_Info.User_ID), 0), "
        "User_MoneyAll = round(coalesce((SELECT sum(PriceAll) FROM S_Sale WHERE UserID = User_Info.User_ID), "
        "0) "
        "+ coalesce((SELECT sum(FPayMoney) FROM TblAddCardCountHistory WHERE FUserID = User_Info.User_ID), "
        "0), 4), "
        "User_CardCountMoney = round(coalesce((SELECT sum(FPayMoney) FROM TblAddCardCountHistory "
        "WHERE FUserID = User_Info.User_ID), 0), 4)"));
}

// The id the next row of the table takes when written with its id given (max + 1).
qint64 nextId(Database& db, const QString& table, const QString& id) {
    // Example: an empty table gives coalesce(NULL, 0) + 1 = 1, and a largest id of 41 gives 42.
    // The table and column names are spliced into the SQL text, not bound.
    return db.scalar(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(id, table)).toLongLong();
}

// After rows written with their ids given, the server's identity goes on after the largest (a
// file's own ids always do).
void idsGoOnAfterMax(Database& db, const QString& table, const QString& id) {
    // Only the server needs this. pg_get_serial_sequence is given lower-cased names because
    // unquoted identifiers fold to lower case in PostgreSQL. After setval to the max, the next
    // generated id is max + 1.
    if (db.isServer())
        db.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT max(%1) FROM %2))")
                      .arg(id, table),
                  {table.toLower(), id.toLower()});
}

// Ascending, so callers that pick members by index get a stable order between runs.
QList<qint64> memberIds(Database& db) {
    QList<qint64> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT User_ID FROM User_Info ORDER BY User_ID"));
    while (q.next())
        ids << q.value(0).toLongLong();
    // Throwing here also keeps callers from taking an index modulo a zero count.
    if (ids.isEmpty())
        throw DbError(QStringLiteral("no members in the database"));
    return ids;
}
// A server vacuums a bulk load and gathers its planner's statistics some time after it
// (autovacuum); the figures are taken on a database that has had both, as a shop's has, and not
// while the server's autovacuum works through the new rows beside the benchmark.
void analyze(Database& db) {
    // SQLite needs neither step, so this returns at once.
    if (!db.isServer())
        return;
    // Every table of the connection's current schema, quoted and comma-joined, so one VACUUM
    // statement covers all of them.
    const QString tables =
        db.scalar(QStringLiteral("SELECT string_agg(quote_ident(tablename), ', ') FROM pg_tables "
                                 "WHERE schemaname = current_schema()"))
            .toString();
    // run as it stands: the statements prepared on the connection stay valid (no DEALLOCATE)
    QSqlQuery q(db.connection());
    // PostgreSQL refuses VACUUM inside a transaction block, so every step calls analyze only after
    // tx.commit().
    if (!q.exec(QStringLiteral("VACUUM (ANALYZE) ") + tables))
        throw DbError(q.lastError(), q.lastQuery());
}
} // namespace

// The arg width of 8 is a minimum. Example: n = 1 gives "00100001" and n = 123456 gives
// "00223456".
QString LargeDatabase::memberCard(int n) {
    return QStringLiteral("%1").arg(100000 + n, 8, 10, QLatin1Char('0'));
}

// "69" followed by n zero-padded to 11 digits. Example: n = 5 gives "6900000000005", 13
// characters.
QString LargeDatabase::productCode(int n) {
    return QStringLiteral("69%1").arg(n, 11, 10, QLatin1Char('0'));
}

void LargeDatabase::addMembers(Database& db, int count) {
    // Every write of the step, including the settled totals, is committed together at the end.
    Transaction tx(db);
    // the members take the ids 1, 2, ... of an empty table, in the order written
    RowBatch member(db, QStringLiteral("User_Info"),
                    {QStringLiteral("User_Card"), QStringLiteral("User_Name"), QStringLiteral("User_Sex"),
                     QStringLiteral("User_Tel"), QStringLiteral("User_Mobi"), QStringLiteral("User_Address"),
                     QStringLiteral("User_Date"), QStringLiteral("User_Stop"), QStringLiteral("User_Num"),
                     QStringLiteral("User_MoneyAll"), QStringLiteral("User_ChuZhi"), QStringLiteral("User_Xiaofei")});
    // SaleID is written explicitly so the sale line can carry the same id before either row
    // reaches the database.
    RowBatch sale(db, QStringLiteral("S_Sale"),
                  {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("AdminID"),
                   QStringLiteral("StoreID"), QStringLiteral("PriceAll"), QStringLiteral("JiFenAll"),
                   QStringLiteral("SaleDate"), QStringLiteral("FCashAll")});
    RowBatch line(db, QStringLiteral("S_SaleDetail"),
                  {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("DaoGouID"),
                   QStringLiteral("ProSortID"), QStringLiteral("BrandID"), QStringLiteral("ProName"),
                   QStringLiteral("ProPrice"), QStringLiteral("ProSalePrice"), QStringLiteral("ProShuliang"),
                   QStringLiteral("ProJifen"), QStringLiteral("FReturnFlag")});
    RowBatch money(db, QStringLiteral("TblAddMoney"),
                   {QStringLiteral("FBillNo"), QStringLiteral("UserID"), QStringLiteral("FStoreID"),
                    QStringLiteral("FAddMoney"), QStringLiteral("FBeforeMoney"), QStringLiteral("FAfterMoney"),
                    QStringLiteral("FDate"), QStringLiteral("FMaker"), QStringLiteral("FAdminID")});
    // A single timestamp for every sale and recharge of this step.
    const QString date = DateText::now();
    qint64 saleId = nextId(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID"));
    for (int i = 1; i <= count; ++i) {
        // The points, total and stored-value figures written here are placeholders: settleMembers
        // overwrites them from the sale and recharge rows before the commit.
        member.add({memberCard(i), QStringLiteral("会员%1").arg(i), i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                    QStringLiteral("0571-%1").arg(i), QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                    QStringLiteral("西湖区龙井路%1号").arg(i), QStringLiteral("2999-01-01 00:00:00"), 0, i % 500,
                    QStringLiteral("%1.50").arg(i % 1000), QStringLiteral("%1.25").arg(i % 300),
                    QStringLiteral("y")});
        // Members 10, 20, 30 and so on get one 36.5 sale with one matching line (36 points) and
        // one recharge of 100, before 0, after 100. With count = 1000 that is 100 of each, and
        // member 10 then settles to 36 points.
        if (i % 10 == 0) {
            sale.add({saleId, i, 1, 1, QStringLiteral("36.5"), 36, date, QStringLiteral("36.5")});
            line.add({saleId, i, 1, 0, 0, QStringLiteral("茶点"), QStringLiteral("36.5"), QStringLiteral("36.5"), 1, 36,
                      0});
            ++saleId;
            money.add({QStringLiteral("KK%1").arg(i), i, 1, 100, 0, 100, date, QStringLiteral("admin"), 1});
        }
    }
    // Flushed before settling: the UPDATE sees only rows already in the database.
    for (RowBatch* b : {&member, &sale, &line, &money})
        b->flush();
    idsGoOnAfterMax(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID"));
    // This runs after the flush and before the commit, so the totals match the rows committed with
    // them.
    settleMembers(db);
    tx.commit();
    // Runs after the commit, since VACUUM cannot run inside the transaction.
    analyze(db);
}

void LargeDatabase::addCountCards(Database& db, int historyRows) {
    Transaction tx(db);
    // Twenty service items, S01 to S20.
    for (int s = 1; s <= 20; ++s)
        db.exec(QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed, FMemo) "
                               "VALUES (?, ?, 1, '')"),
                {QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')), QStringLiteral("服务项目%1").arg(s)});
    // The twenty items are taken as consecutive ids starting at the smallest. serviceOf gives
    // member 37 the item firstService + 17.
    const int firstService = db.scalar(QStringLiteral("SELECT min(FID) FROM TblServiceInfo")).toInt();
    const QList<int> members = [&db] {
        QList<int> ids;
        QSqlQuery q = db.exec(QStringLiteral("SELECT User_ID FROM User_Info ORDER BY User_ID"));
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }();
    // Besides failing early, this guards the i % members.size() below against a zero count.
    if (members.isEmpty())
        throw DbError(QStringLiteral("no members to give count cards to"));
    const auto serviceOf = [firstService](int member) { return firstService + member % 20; };

    // One card per member, dated five years back, with zero counts. Its counts are set by the
    // UPDATE further down once the history is written.
    RowBatch record(db, QStringLiteral("TblAddCardCount"),
                    {QStringLiteral("FUserID"), QStringLiteral("FServiceID"), QStringLiteral("FCount"),
                     QStringLiteral("FEnabledCount"), QStringLiteral("FBeforeCount"), QStringLiteral("FPayMoney"),
                     QStringLiteral("FScore"), QStringLiteral("FAdminID"), QStringLiteral("FDaoGouID"),
                     QStringLiteral("FStoreID"), QStringLiteral("FDate"), QStringLiteral("FMemo")});
    const QDateTime now = QDateTime::currentDateTime();
    const QString recordDate = DateText::format(now.addYears(-5));
    for (int member : members)
        record.add({member, serviceOf(member), 0, 0, 0, 300, 0, 1, 1, 1, recordDate, kEmpty});
    record.flush();

    // Each top-up adds 10 uses for 30.5. Its before and after counts are 0 and 10 on every row,
    // not a running count.
    RowBatch topUp(db, QStringLiteral("TblAddCardCountHistory"),
                   {QStringLiteral("FUserID"), QStringLiteral("FServiceID"), QStringLiteral("FCount"),
                    QStringLiteral("FAdminID"), QStringLiteral("FDaoGouID"), QStringLiteral("FStoreID"),
                    QStringLiteral("FPayMoney"), QStringLiteral("FScore"), QStringLiteral("FBeforeCount"),
                    QStringLiteral("FAfterCount"), QStringLiteral("FDate"), QStringLiteral("FMemo")});
    // The consumption history and the sale row of one use share the bill number "B<i>".
    RowBatch saleHistory(db, QStringLiteral("TblCardCountSaleHistory"),
                         {QStringLiteral("FBillNo"), QStringLiteral("FUserID"), QStringLiteral("FServiceID"),
                          QStringLiteral("FCount"), QStringLiteral("FDaogouID"), QStringLiteral("FStoreID"),
                          QStringLiteral("FAdminID"), QStringLiteral("FDate"), QStringLiteral("FMemo"),
                          QStringLiteral("FScore")});
    RowBatch sale(db, QStringLiteral("TblCardCountSale"),
                  {QStringLiteral("FBillNo"), QStringLiteral("FUserID"), QStringLiteral("FServiceID"),
                   QStringLiteral("FCount"), QStringLiteral("FDaogouID"), QStringLiteral("FStoreID"),
                   QStringLiteral("FAdminID"), QStringLiteral("FDate"), QStringLiteral("FMemo")});
    // Five 365-day years in seconds, 157,680,000, ignoring leap days.
    const qint64 span = 5LL * 365 * 24 * 3600;
    for (int i = 0; i < historyRows; ++i) {
        // Round-robin over the members: with 1000 members and 5000 rows, each member gets 5
        // top-ups and 5 uses.
        const int member = members.at(i % members.size());
        // oldest first, evenly over five years
        const QString when = DateText::format(now.addSecs(-span + span * i / historyRows));
        // The time runs from now - span at i = 0 to now - span / historyRows for the last row.
        // span * i is computed in 64 bits before the division.
        topUp.add({member, serviceOf(member), 10, 1, 1, 1, QStringLiteral("30.5"), 2, 0, 10, when, kEmpty});
        const QString bill = QStringLiteral("B%1").arg(i);
        saleHistory.add({bill, member, serviceOf(member), 1, 1, 1, 1, when, kEmpty, 0});
        sale.add({bill, member, serviceOf(member), 1, 1, 1, 1, when, kEmpty});
    }
    // Flushed so the correlated sums below can see every history row.
    for (RowBatch* b : {&topUp, &saleHistory, &sale})
        b->flush();
    // each card's uses as its top-ups and consumptions leave them
    const QString loaded = QStringLiteral("coalesce((SELECT sum(h.FCount) FROM TblAddCardCountHistory h "
                                          "WHERE h.FUserID = TblAddCardCount.FUserID "
                                          "AND h.FServiceID = TblAddCardCount.FServiceID), 0)");
    const QString taken = QStringLiteral("coalesce((SELECT sum(c.FCount) FROM TblCardCountSaleHistory c "
                                         "WHERE c.FUserID = TblAddCardCount.FUserID "
                                         "AND c.FServiceID = TblAddCardCount.FServiceID), 0)");
    // %1 is substituted in both places. A card whose member has 5 top-ups and 5 uses gets FCount =
    // 50 and FEnabledCount = 45. Each member has one service, so every history row matches its
    // single card.
    db.exec(
        QStringLiteral("UPDATE TblAddCardCount SET FCount = %1, FEnabledCount = %1 - %2").arg(loaded, taken));
    // The top-ups' FPayMoney now counts toward User_MoneyAll and User_CardCountMoney. Example: 5
    // top-ups give 152.5.
    settleMembers(db);
    tx.commit();
    analyze(db);
}

void LargeDatabase::addRedemptions(Database& db) {
    Transaction tx(db);
    // A single INSERT ... SELECT that runs in the database, so no row passes through the client.
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral(
        "INSERT INTO User_Cash (UserID, UserCard, UserName, CashProName, CashProPrice, CashNum, "
        "CashAddMoney, CashNumOld, CashNumNew, CashAdmin, CashOther) "
        "SELECT User_ID, User_Card, User_Name, '茶具', 30, 20, 10, User_Num, User_Num - 20, 'admin', '' "
        "FROM User_Info WHERE User_ID % 10 = 0 AND User_Num >= 20"));
    run(q);
    // Subtracts the redeemed CashNum from User_Num.
    settleMembers(db);
    tx.commit();
    analyze(db);
}

void LargeDatabase::addCatalogueSales(Database& db, int products, int saleLines) {
    // Read before the transaction opens. It throws if there are no members.
    const QList<qint64> members = memberIds(db);
    Transaction tx(db);
    // Ten categories and ten brands, all shown, ordered 1 to 10.
    for (int i = 1; i <= 10; ++i) {
        db.exec(QStringLiteral(
                    "INSERT INTO SL_ProSort (ProSortName, ProSortShow, ProSortOrder) VALUES (?, '1', ?)"),
                {QStringLiteral("类别%1").arg(i), i});
        db.exec(QStringLiteral("INSERT INTO SL_Brand (BrandName, BrandShow, BrandOrder) VALUES (?, '1', ?)"),
                {QStringLiteral("品牌%1").arg(i), i});
    }
    // The categories and brands are taken as ten consecutive ids from the smallest.
    const qint64 firstSort = db.scalar(QStringLiteral("SELECT min(ProSortID) FROM SL_ProSort")).toLongLong();
    const qint64 firstBrand = db.scalar(QStringLiteral("SELECT min(BrandID) FROM SL_Brand")).toLongLong();
    // This file does not fill the guide, store and unit tables. An empty table returns NULL, which
    // reads as 0.
    const qint64 guide = db.scalar(QStringLiteral("SELECT min(DaoGouID) FROM SL_DaoGou")).toLongLong();
    const qint64 store = db.scalar(QStringLiteral("SELECT min(StoreID) FROM SL_Store")).toLongLong();
    const qint64 unit = db.scalar(QStringLiteral("SELECT min(DanweiID) FROM SL_Danwei")).toLongLong();

    RowBatch product(db, QStringLiteral("Pro2"),
                     {QStringLiteral("Pro2Card"), QStringLiteral("Pro2Name"), QStringLiteral("Pro2PinYing"),
                      QStringLiteral("Pro2JinJia"), QStringLiteral("Pro2ShouJia"), QStringLiteral("Pro2Show"),
                      QStringLiteral("Pro2SortID"), QStringLiteral("Pro2BrandID"), QStringLiteral("Pro2DanweiID")});
    // "5.50" to "199.50". n = 1 gives 6.50, n = 194 gives 199.50, and n = 195 wraps to 5.50.
    const auto priceOf = [](int n) { return QStringLiteral("%1.50").arg(5 + n % 195); };
    // Product n lands in category and brand firstSort + n % 10 and firstBrand + n % 10, with cost
    // 2 + n % 100.
    for (int n = 1; n <= products; ++n)
        product.add({productCode(n), QStringLiteral("商品%1").arg(n), QStringLiteral("SP%1").arg(n),
                     QStringLiteral("%1").arg(2 + n % 100), priceOf(n), QStringLiteral("1"), firstSort + n % 10,
                     firstBrand + n % 10, unit});
    product.flush();

    RowBatch sale(db, QStringLiteral("S_Sale"),
                  {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("AdminID"),
                   QStringLiteral("StoreID"), QStringLiteral("PriceAll"), QStringLiteral("JiFenAll"),
                   QStringLiteral("NumAll"), QStringLiteral("SaleDate"), QStringLiteral("FCashAll"),
                   QStringLiteral("FCardAll")});
    RowBatch line(db, QStringLiteral("S_SaleDetail"),
                  {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("BrandID"),
                   QStringLiteral("ProSortID"), QStringLiteral("DaoGouID"), QStringLiteral("ProName"),
                   QStringLiteral("OrderOther"), QStringLiteral("ProPrice"), QStringLiteral("ProSalePrice"),
                   QStringLiteral("ProShuliang"), QStringLiteral("ProJifen")});
    constexpr int linesPerSale = 5;
    // Rounds up: 12 lines make 3 sales of 5, 5 and 2 lines.
    const int sales = (saleLines + linesPerSale - 1) / linesPerSale;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 span = 5LL * 365 * 24 * 3600;
    qint64 saleId = nextId(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID"));
    int written = 0;
    for (int s = 0; s < sales; ++s, ++saleId) {
        // Spreads the sales over the members. With 1000 members, sale 1 takes the member at index
        // 919.
        const qint64 member = members.at(int((qint64(s) * 7919) % members.size()));
        // Only the last sale can be short, taking what is left of saleLines.
        const int lines = std::min(linesPerSale, saleLines - written);
        // the lines first: the header carries their sums
        int total = 0; // in half yuan: every price ends in .50
        int points = 0;
        // std::max keeps the modulo defined when products is 0.
        int firstProduct = 1 + int((qint64(s) * 104729) % std::max(products, 1));
        for (int l = 0; l < lines; ++l) {
            const int n = 1 + (firstProduct + l * 37) % std::max(products, 1);
            // The price 5 + n % 195 plus half a yuan, doubled. Example: n = 1 (6.50) adds 13.
            total += (5 + n % 195) * 2 + 1;
            points += 5 + n % 195;
        }
        // Half-yuan back to text: 28 gives "14.0", 27 gives "13.5".
        const QString amount = QStringLiteral("%1.%2").arg(total / 2).arg(total % 2 ? 5 : 0);
        // Paid in full in cash (FCashAll = amount, FCardAll = 0), so settleMembers takes nothing
        // off stored value. Sales are dated evenly by sale index over the five years.
        sale.add({saleId, member, 1, store, amount, points, lines,
                  DateText::format(now.addSecs(-span + span * s / std::max(sales, 1))), amount, 0});
        for (int l = 0; l < lines; ++l) {
            // The same product sequence as the summing loop, so the lines add up to the header.
            const int n = 1 + (firstProduct + l * 37) % std::max(products, 1);
            line.add({saleId, member, firstBrand + n % 10, firstSort + n % 10, guide, QStringLiteral("商品%1").arg(n),
                      kEmpty, priceOf(n), priceOf(n), 1, 5 + n % 195});
        }
        written += lines;
    }
    for (RowBatch* b : {&sale, &line})
        b->flush();
    // The explicit SaleIDs are written, so the server sequence is moved past them.
    idsGoOnAfterMax(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID"));
    settleMembers(db);
    tx.commit();
    analyze(db);
}

void LargeDatabase::addBills(Database& db, int rows) {
    Transaction tx(db);
    // Ten articles H0 to H9, priced 10.5, 17.5 up to 73.5, each with its own style row and bar
    // code row B0 to B9.
    for (int i = 0; i < 10; ++i) {
        db.exec(QStringLiteral(
                    "INSERT INTO Pro_Huo (Pro_HuoCard, Pro_HuoName, Pro_ShouJia, Pro_SordID, Pro_BrankID, "
                    "Pro_Other, Pro_AllCunNum, Pro_AllCunJinE) VALUES (?, ?, ?, 1, 1, '', 100000, 1000000)"),
                {QStringLiteral("H%1").arg(i), QStringLiteral("货品%1").arg(i),
                 QStringLiteral("%1.5").arg(10 + i * 7)});
        // max(Pro_HuoID) is taken as the article just inserted, and likewise max(Pro_KuanID)
        // below.
        db.exec(QStringLiteral(
                    "INSERT INTO Pro_Kuan (Pro_HuoID, Pro_KuanCard) SELECT max(Pro_HuoID), ? FROM Pro_Huo"),
                {QStringLiteral("K%1").arg(i)});
        db.exec(
            QStringLiteral(
                "INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID) SELECT ?, max(Pro_KuanID) FROM Pro_Kuan"),
            {QStringLiteral("B%1").arg(i)});
    }
    // At least 1, so the modulo below stays defined. Members are taken as ids 1..count, as
    // addMembers writes them into an empty table.
    const qint64 members =
        qMax<qint64>(1, db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toLongLong());
    RowBatch order(db, QStringLiteral("S_Order"),
                   {QStringLiteral("UserID"), QStringLiteral("StoreID"), QStringLiteral("BrandID"),
                    QStringLiteral("ProSortID"), QStringLiteral("DaoGouID"), QStringLiteral("AdminID"),
                    QStringLiteral("ProName"), QStringLiteral("ProPrice"), QStringLiteral("ProSalePrice"),
                    QStringLiteral("ProShuLiang"), QStringLiteral("ProJiFen"), QStringLiteral("FTiaoID"),
                    QStringLiteral("FBillNo"), QStringLiteral("FBillDate")});
    RowBatch sale(db, QStringLiteral("S_Sale"),
                  {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("AdminID"),
                   QStringLiteral("StoreID"), QStringLiteral("PriceAll"), QStringLiteral("JiFenAll"),
                   QStringLiteral("NumAll"), QStringLiteral("SaleDate"), QStringLiteral("FBillNo"),
                   QStringLiteral("FCashAll"), QStringLiteral("FCardAll")});
    RowBatch detail(db, QStringLiteral("S_SaleDetail"),
                    {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("BrandID"),
                     QStringLiteral("ProSortID"), QStringLiteral("DaoGouID"), QStringLiteral("ProName"),
                     QStringLiteral("OrderOther"), QStringLiteral("ProPrice"), QStringLiteral("ProSalePrice"),
                     QStringLiteral("ProShuliang"), QStringLiteral("ProJifen"), QStringLiteral("FTiaoID"),
                     QStringLiteral("FReturnFlag")});
    const QDate first = QDate::currentDate().addYears(-3);
    // One below the next id, because the counter is raised before each sale header, including the
    // first at i = 0.
    qint64 saleId = nextId(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID")) - 1;
    for (int i = 0; i < rows; ++i) {
        // product + 1 is used as the bar code's id, which holds when Pro_Tiao's ids start at 1.
        const int product = i % 10;
        const QString name = QStringLiteral("货品%1").arg(product);
        const QString price = QStringLiteral("%1.5").arg(10 + product * 7);
        // Four rows per bill, one day per bill, wrapping after 1000 bills. Row 4003 belongs to
        // bill 1000 and falls back on the first day.
        const QDate day = first.addDays((i / 4) % 1000);
        // Year, month and day are joined without padding, then the bill's ordinal. Month 1 day 12
        // and month 11 day 2 therefore give the same digits "112".
        const QString billNo = QString::number(day.year()) + QString::number(day.month()) +
                               QString::number(day.day()) + QString::number(i / 4 + 1);
        // Bill lines carry no member (UserID 0).
        order.add({0, 1, 1, 1, 1, 1, name, price, price, 1, 0, product + 1, billNo, DateText::formatDate(day)});
        // The four rows of a bill go to one member, moving on by one member per bill.
        const qint64 member = (i / 4) % members + 1;
        // A header every fourth row, before its four lines: PriceAll 200 paid in cash, NumAll 4,
        // its bill number prefixed.
        if (i % 4 == 0) {
            ++saleId;
            sale.add({saleId, member, 1, 1, QStringLiteral("200"), 0, 4,
                      DateText::format(QDateTime(day, QTime(10, 0))), QStringLiteral("零售") + billNo,
                      QStringLiteral("200"), 0});
        }
        // Each line belongs to the header most recently opened, and none is marked returned.
        detail.add({saleId, member, 1, 1, 1, name, kEmpty, price, price, 1, 0, product + 1, 0});
    }
    for (RowBatch* b : {&order, &sale, &detail})
        b->flush();
    // This step does not call settleMembers.
    idsGoOnAfterMax(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID"));
    tx.commit();
    analyze(db);
}

void LargeDatabase::addSales(Database& db, int saleLines, int recharges) {
    Transaction tx(db);
    // A second store and a second operator, so sales and recharges split across two of each.
    db.exec(QStringLiteral("INSERT INTO SL_Store (StoreName, StoreShow) VALUES ('分店', '1')"));
    const int branch = db.scalar(QStringLiteral("SELECT max(StoreID) FROM SL_Store")).toInt();
    db.exec(
        QStringLiteral("INSERT INTO admin (Admin_Name, Admin_Pwd, Admin_Group) VALUES ('收银员', 'x', '1')"));
    const int cashier = db.scalar(QStringLiteral("SELECT max(Admin_ID) FROM admin")).toInt();
    const int members = db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt();
    const int firstMember = db.scalar(QStringLiteral("SELECT min(User_ID) FROM User_Info")).toInt();
    // Member ids are taken as consecutive from firstMember. The count check also guards the
    // modulos below.
    if (members == 0)
        throw DbError(QStringLiteral("no members to sell to"));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 span = 5LL * 365 * 24 * 3600;

    // the recharges first: a sale is paid from the card only while the member's balance covers it
    QHash<int, Money> balance;
    RowBatch money(db, QStringLiteral("TblAddMoney"),
                   {QStringLiteral("FBillNo"), QStringLiteral("UserID"), QStringLiteral("FStoreID"),
                    QStringLiteral("FAddMoney"), QStringLiteral("FBeforeMoney"), QStringLiteral("FAfterMoney"),
                    QStringLiteral("FDate"), QStringLiteral("FMaker"), QStringLiteral("FAdminID")});
    for (int i = 0; i < recharges; ++i) {
        // Amounts step 50, 100 up to 500 yuan by i % 10, plus (i % 4) * 2500 raw units.
        const Money amount = Money::fromYuan(50 + i % 10 * 50) + Money::fromRaw(i % 4 * 2500);
        const int member = firstMember + i % members;
        Money& before = balance[member];
        // Every fourth recharge (i = 0, 4, 8 …) is made at the branch, and every third one by the
        // cashier.
        money.add({QStringLiteral("CZ%1").arg(i), member, i % 4 ? 1 : branch, amount.toVariant(), before.toVariant(),
                   (before + amount).toVariant(), DateText::format(now.addSecs(-span + span * i / recharges)),
                   QStringLiteral("admin"), i % 3 ? 1 : cashier});
        // Raised after the row is written, so each recharge's FBeforeMoney is the previous
        // recharge's FAfterMoney.
        before += amount;
    }
    // Flushed before any sale is paid from these balances.
    money.flush();

    RowBatch sale(db, QStringLiteral("S_Sale"),
                  {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("AdminID"),
                   QStringLiteral("StoreID"), QStringLiteral("PriceAll"), QStringLiteral("JiFenAll"),
                   QStringLiteral("NumAll"), QStringLiteral("SaleDate"), QStringLiteral("SaleInputDate"),
                   QStringLiteral("FBillNo"), QStringLiteral("FCashAll"), QStringLiteral("FCardAll")});
    RowBatch line(db, QStringLiteral("S_SaleDetail"),
                  {QStringLiteral("SaleID"), QStringLiteral("UserID"), QStringLiteral("DaoGouID"),
                   QStringLiteral("ProSortID"), QStringLiteral("BrandID"), QStringLiteral("ProName"),
                   QStringLiteral("ProPrice"), QStringLiteral("ProSalePrice"), QStringLiteral("ProShuliang"),
                   QStringLiteral("ProJifen"), QStringLiteral("FReturnFlag")});
    // prices of 0.5 to 99.95 yuan, in steps of 0.05
    const auto priceOf = [](qint64 k) { return Money::fromRaw(5000 + (k * 7919 % 1990) * 500); };
    // every fiftieth line is a return: its price, quantity and points negated
    const auto returned = [](qint64 k) { return k % 50 == 49; };
    // The explicit SaleID is the counter that is raised once per sale header.
    qint64 saleId = nextId(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID"));
    qint64 written = 0;
    // n counts sales and written counts lines. The loop stops once all saleLines lines are
    // written.
    for (qint64 n = 0; written < saleLines; ++n, ++saleId) {
        // Sales of 1, 2, 3, 4, 5 lines repeat, the last one capped. With saleLines = 7 the sales
        // have 1, 2, 3 and 1 lines.
        const int count = int(std::min<qint64>(n % 5 + 1, saleLines - written));
        // One member per sale, round-robin from firstMember.
        const int member = firstMember + int(n % members);
        // Dated by the share of lines written so far.
        const QString when = DateText::format(now.addSecs(-span + span * written / saleLines));
        Money total;
        qint64 points = 0;
        // A first pass over the same line indices (written + k) that the second loop uses, so the
        // header carries the lines' sums.
        for (int k = 0; k < count; ++k) {
            const Money price = priceOf(written + k);
            const qint64 quantity = (k % 3 + 1) * (returned(written + k) ? -1 : 1);
            total += price * quantity;
            // Points per unit are the raw price divided by Money::kScale, truncated, and a return
            // subtracts them.
            points += price.raw() / Money::kScale * quantity;
        }
        Money& left = balance[member];
        // Only even-numbered sales with a positive total the balance covers go on the card. A sale
        // whose returns make the total zero or negative is paid in cash.
        const bool byCard = n % 2 == 0 && total > Money() && left >= total;
        if (byCard)
            left -= total;
        // Every third sale is by the cashier and every fourth at the branch. The total goes wholly
        // to FCashAll or wholly to FCardAll.
        sale.add({saleId, member, n % 3 ? 1 : cashier, n % 4 ? 1 : branch, total.toVariant(), points, count, when,
                  when, QStringLiteral("XS%1").arg(n), (byCard ? Money() : total).toVariant(),
                  (byCard ? total : Money()).toVariant()});
        // written advances here, so the next sale's first pass starts after these lines.
        for (int k = 0; k < count; ++k, ++written) {
            const Money price = priceOf(written);
            const bool back = returned(written);
            const int quantity = k % 3 + 1;
            const int pointsOfOne = int(price.raw() / Money::kScale);
            // A returned line stores a negated price, quantity and points, with FReturnFlag 1. A
            // product name repeats every 5000 lines.
            line.add({saleId, member, 1, 0, 0, QStringLiteral("商品%1").arg(written % 5000),
                      (back ? -price : price).toVariant(), (back ? -price : price).toVariant(),
                      back ? -quantity : quantity, back ? -pointsOfOne : pointsOfOne, back ? 1 : 0});
        }
    }
    for (RowBatch* b : {&sale, &line})
        b->flush();
    idsGoOnAfterMax(db, QStringLiteral("S_Sale"), QStringLiteral("SaleID"));
    // Stored value becomes the recharges minus FCardAll, which is the in-memory balance at the
    // end.
    settleMembers(db);
    tx.commit();
    analyze(db);
}

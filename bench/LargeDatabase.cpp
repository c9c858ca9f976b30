#include "LargeDatabase.h"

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
void run(QSqlQuery& q) {
    if (!q.exec())
        throw DbError(q.lastError(), q.lastQuery());
}

// The id of the sale just inserted: the server's driver gives no last id
QVariant saleIdOf(Database& db, const QSqlQuery& insert) {
    const QVariant id = insert.lastInsertId();
    return id.isValid() ? id : db.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale"));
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

QList<qint64> memberIds(Database& db) {
    QList<qint64> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT User_ID FROM User_Info ORDER BY User_ID"));
    while (q.next())
        ids << q.value(0).toLongLong();
    if (ids.isEmpty())
        throw DbError(QStringLiteral("no members in the database"));
    return ids;
}
// A server gathers its planner's statistics some time after a bulk load (autovacuum); the figures
// are taken on a database that has them, as a shop's has.
void analyze(Database& db) {
    if (db.isServer())
        db.execFixed(QStringLiteral("ANALYZE"));
}
} // namespace

QString LargeDatabase::memberCard(int n) {
    return QStringLiteral("%1").arg(100000 + n, 8, 10, QLatin1Char('0'));
}

QString LargeDatabase::productCode(int n) {
    return QStringLiteral("69%1").arg(n, 11, 10, QLatin1Char('0'));
}

void LargeDatabase::addMembers(Database& db, int count) {
    Transaction tx(db);
    QSqlQuery member(db.connection());
    member.prepare(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_Tel, "
                                  "User_Mobi, User_Address, User_Date, "
                                  "User_Stop, User_Num, User_MoneyAll, User_ChuZhi, User_Xiaofei) VALUES (?, "
                                  "?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'y')"));
    QSqlQuery sale(db.connection());
    sale.prepare(QStringLiteral(
        "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, SaleDate, FCashAll) "
        "VALUES (?, 1, 1, ?, ?, ?, ?)"));
    QSqlQuery line(db.connection());
    line.prepare(QStringLiteral(
        "INSERT INTO S_SaleDetail (SaleID, UserID, DaoGouID, ProSortID, BrandID, ProName, ProPrice, "
        "ProSalePrice, ProShuliang, ProJifen, FReturnFlag) VALUES (?, ?, 1, 0, 0, '茶点', 36.5, 36.5, 1, 36, "
        "0)"));
    QSqlQuery money(db.connection());
    money.prepare(
        QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                       "FAfterMoney, FDate, FMaker, FAdminID) VALUES (?, ?, 1, 100, 0, 100, ?, 'admin', 1)"));
    const QString date = DateText::now();
    for (int i = 1; i <= count; ++i) {
        member.addBindValue(memberCard(i));
        member.addBindValue(QStringLiteral("会员%1").arg(i));
        member.addBindValue(i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        member.addBindValue(QStringLiteral("0571-%1").arg(i));
        member.addBindValue(QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')));
        member.addBindValue(QStringLiteral("西湖区龙井路%1号").arg(i));
        member.addBindValue(QStringLiteral("2999-01-01 00:00:00"));
        member.addBindValue(i % 500);
        member.addBindValue(QStringLiteral("%1.50").arg(i % 1000));
        member.addBindValue(QStringLiteral("%1.25").arg(i % 300));
        if (!member.exec())
            throw DbError(member.lastError(), member.lastQuery());
        if (i % 10 == 0) {
            sale.addBindValue(i);
            sale.addBindValue(QStringLiteral("36.5"));
            sale.addBindValue(36);
            sale.addBindValue(date);
            sale.addBindValue(QStringLiteral("36.5"));
            if (!sale.exec())
                throw DbError(sale.lastError(), sale.lastQuery());
            line.addBindValue(saleIdOf(db, sale));
            line.addBindValue(i);
            run(line);
            money.addBindValue(QStringLiteral("KK%1").arg(i));
            money.addBindValue(i);
            money.addBindValue(date);
            if (!money.exec())
                throw DbError(money.lastError(), money.lastQuery());
        }
    }
    settleMembers(db);
    tx.commit();
    analyze(db);
}

void LargeDatabase::addCountCards(Database& db, int historyRows) {
    Transaction tx(db);
    for (int s = 1; s <= 20; ++s)
        db.exec(QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed, FMemo) "
                               "VALUES (?, ?, 1, '')"),
                {QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')), QStringLiteral("服务项目%1").arg(s)});
    const int firstService = db.scalar(QStringLiteral("SELECT min(FID) FROM TblServiceInfo")).toInt();
    const QList<int> members = [&db] {
        QList<int> ids;
        QSqlQuery q = db.exec(QStringLiteral("SELECT User_ID FROM User_Info ORDER BY User_ID"));
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }();
    if (members.isEmpty())
        throw DbError(QStringLiteral("no members to give count cards to"));
    const auto serviceOf = [firstService](int member) { return firstService + member % 20; };

    QSqlQuery record(db.connection());
    record.prepare(
        QStringLiteral("INSERT INTO TblAddCardCount (FUserID, FServiceID, FCount, FEnabledCount, "
                       "FBeforeCount, FPayMoney, FScore, FAdminID, FDaoGouID, FStoreID, FDate, FMemo) "
                       "VALUES (?, ?, 0, 0, 0, 300, 0, 1, 1, 1, ?, '')"));
    const QDateTime now = QDateTime::currentDateTime();
    for (int member : members) {
        record.addBindValue(member);
        record.addBindValue(serviceOf(member));
        record.addBindValue(DateText::format(now.addYears(-5)));
        if (!record.exec())
            throw DbError(record.lastError(), record.lastQuery());
    }

    QSqlQuery topUp(db.connection());
    topUp.prepare(QStringLiteral(
        "INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount, FAdminID, FDaoGouID, "
        "FStoreID, FPayMoney, FScore, FBeforeCount, FAfterCount, FDate, FMemo) "
        "VALUES (?, ?, 10, 1, 1, 1, '30.5', 2, 0, 10, ?, '')"));
    QSqlQuery saleHistory(db.connection());
    saleHistory.prepare(
        QStringLiteral("INSERT INTO TblCardCountSaleHistory (FBillNo, FUserID, FServiceID, FCount, "
                       "FDaogouID, FStoreID, FAdminID, FDate, FMemo, FScore) "
                       "VALUES (?, ?, ?, 1, 1, 1, 1, ?, '', 0)"));
    QSqlQuery sale(db.connection());
    sale.prepare(
        QStringLiteral("INSERT INTO TblCardCountSale (FBillNo, FUserID, FServiceID, FCount, FDaogouID, "
                       "FStoreID, FAdminID, FDate, FMemo) VALUES (?, ?, ?, 1, 1, 1, 1, ?, '')"));
    const qint64 span = 5LL * 365 * 24 * 3600;
    for (int i = 0; i < historyRows; ++i) {
        const int member = members.at(i % members.size());
        // oldest first, evenly over five years
        const QString when = DateText::format(now.addSecs(-span + span * i / historyRows));
        topUp.addBindValue(member);
        topUp.addBindValue(serviceOf(member));
        topUp.addBindValue(when);
        if (!topUp.exec())
            throw DbError(topUp.lastError(), topUp.lastQuery());
        const QString bill = QStringLiteral("B%1").arg(i);
        for (QSqlQuery* q : {&saleHistory, &sale}) {
            q->addBindValue(bill);
            q->addBindValue(member);
            q->addBindValue(serviceOf(member));
            q->addBindValue(when);
            if (!q->exec())
                throw DbError(q->lastError(), q->lastQuery());
        }
    }
    // each card's uses as its top-ups and consumptions leave them
    const QString loaded = QStringLiteral("coalesce((SELECT sum(h.FCount) FROM TblAddCardCountHistory h "
                                          "WHERE h.FUserID = TblAddCardCount.FUserID "
                                          "AND h.FServiceID = TblAddCardCount.FServiceID), 0)");
    const QString taken = QStringLiteral("coalesce((SELECT sum(c.FCount) FROM TblCardCountSaleHistory c "
                                         "WHERE c.FUserID = TblAddCardCount.FUserID "
                                         "AND c.FServiceID = TblAddCardCount.FServiceID), 0)");
    db.exec(
        QStringLiteral("UPDATE TblAddCardCount SET FCount = %1, FEnabledCount = %1 - %2").arg(loaded, taken));
    settleMembers(db);
    tx.commit();
    analyze(db);
}

void LargeDatabase::addRedemptions(Database& db) {
    Transaction tx(db);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral(
        "INSERT INTO User_Cash (UserID, UserCard, UserName, CashProName, CashProPrice, CashNum, "
        "CashAddMoney, CashNumOld, CashNumNew, CashAdmin, CashOther) "
        "SELECT User_ID, User_Card, User_Name, '茶具', 30, 20, 10, User_Num, User_Num - 20, 'admin', '' "
        "FROM User_Info WHERE User_ID % 10 = 0 AND User_Num >= 20"));
    run(q);
    settleMembers(db);
    tx.commit();
    analyze(db);
}

void LargeDatabase::addCatalogueSales(Database& db, int products, int saleLines) {
    const QList<qint64> members = memberIds(db);
    Transaction tx(db);
    for (int i = 1; i <= 10; ++i) {
        db.exec(QStringLiteral(
                    "INSERT INTO SL_ProSort (ProSortName, ProSortShow, ProSortOrder) VALUES (?, '1', ?)"),
                {QStringLiteral("类别%1").arg(i), i});
        db.exec(QStringLiteral("INSERT INTO SL_Brand (BrandName, BrandShow, BrandOrder) VALUES (?, '1', ?)"),
                {QStringLiteral("品牌%1").arg(i), i});
    }
    const qint64 firstSort = db.scalar(QStringLiteral("SELECT min(ProSortID) FROM SL_ProSort")).toLongLong();
    const qint64 firstBrand = db.scalar(QStringLiteral("SELECT min(BrandID) FROM SL_Brand")).toLongLong();
    const qint64 guide = db.scalar(QStringLiteral("SELECT min(DaoGouID) FROM SL_DaoGou")).toLongLong();
    const qint64 store = db.scalar(QStringLiteral("SELECT min(StoreID) FROM SL_Store")).toLongLong();
    const qint64 unit = db.scalar(QStringLiteral("SELECT min(DanweiID) FROM SL_Danwei")).toLongLong();

    QSqlQuery product(db.connection());
    product.prepare(QStringLiteral(
        "INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2PinYing, Pro2JinJia, Pro2ShouJia, Pro2Show, Pro2SortID, "
        "Pro2BrandID, Pro2DanweiID) VALUES (?, ?, ?, ?, ?, '1', ?, ?, ?)"));
    const auto priceOf = [](int n) { return QStringLiteral("%1.50").arg(5 + n % 195); };
    for (int n = 1; n <= products; ++n) {
        product.addBindValue(productCode(n));
        product.addBindValue(QStringLiteral("商品%1").arg(n));
        product.addBindValue(QStringLiteral("SP%1").arg(n));
        product.addBindValue(QStringLiteral("%1").arg(2 + n % 100));
        product.addBindValue(priceOf(n));
        product.addBindValue(firstSort + n % 10);
        product.addBindValue(firstBrand + n % 10);
        product.addBindValue(unit);
        run(product);
    }

    QSqlQuery sale(db.connection());
    sale.prepare(QStringLiteral(
        "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate, FCashAll, "
        "FCardAll) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0)"));
    QSqlQuery line(db.connection());
    line.prepare(QStringLiteral(
        "INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, OrderOther, "
        "ProPrice, ProSalePrice, ProShuliang, ProJifen) VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)"));
    constexpr int linesPerSale = 5;
    const int sales = (saleLines + linesPerSale - 1) / linesPerSale;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 span = 5LL * 365 * 24 * 3600;
    int written = 0;
    for (int s = 0; s < sales; ++s) {
        const qint64 member = members.at(int((qint64(s) * 7919) % members.size()));
        const int lines = std::min(linesPerSale, saleLines - written);
        // the lines first: the header carries their sums
        int total = 0; // in half yuan: every price ends in .50
        int points = 0;
        int firstProduct = 1 + int((qint64(s) * 104729) % std::max(products, 1));
        for (int l = 0; l < lines; ++l) {
            const int n = 1 + (firstProduct + l * 37) % std::max(products, 1);
            total += (5 + n % 195) * 2 + 1;
            points += 5 + n % 195;
        }
        sale.addBindValue(member);
        sale.addBindValue(store);
        const QString amount = QStringLiteral("%1.%2").arg(total / 2).arg(total % 2 ? 5 : 0);
        sale.addBindValue(amount);
        sale.addBindValue(points);
        sale.addBindValue(lines);
        sale.addBindValue(DateText::format(now.addSecs(-span + span * s / std::max(sales, 1))));
        sale.addBindValue(amount);
        run(sale);
        const QVariant saleId = saleIdOf(db, sale);
        for (int l = 0; l < lines; ++l) {
            const int n = 1 + (firstProduct + l * 37) % std::max(products, 1);
            line.addBindValue(saleId);
            line.addBindValue(member);
            line.addBindValue(firstBrand + n % 10);
            line.addBindValue(firstSort + n % 10);
            line.addBindValue(guide);
            line.addBindValue(QStringLiteral("商品%1").arg(n));
            line.addBindValue(priceOf(n));
            line.addBindValue(priceOf(n));
            line.addBindValue(1);
            line.addBindValue(5 + n % 195);
            run(line);
        }
        written += lines;
    }
    settleMembers(db);
    tx.commit();
    analyze(db);
}

void LargeDatabase::addBills(Database& db, int rows) {
    Transaction tx(db);
    for (int i = 0; i < 10; ++i) {
        db.exec(QStringLiteral(
                    "INSERT INTO Pro_Huo (Pro_HuoCard, Pro_HuoName, Pro_ShouJia, Pro_SordID, Pro_BrankID, "
                    "Pro_Other, Pro_AllCunNum, Pro_AllCunJinE) VALUES (?, ?, ?, 1, 1, '', 100000, 1000000)"),
                {QStringLiteral("H%1").arg(i), QStringLiteral("货品%1").arg(i),
                 QStringLiteral("%1.5").arg(10 + i * 7)});
        db.exec(QStringLiteral(
                    "INSERT INTO Pro_Kuan (Pro_HuoID, Pro_KuanCard) SELECT max(Pro_HuoID), ? FROM Pro_Huo"),
                {QStringLiteral("K%1").arg(i)});
        db.exec(
            QStringLiteral(
                "INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID) SELECT ?, max(Pro_KuanID) FROM Pro_Kuan"),
            {QStringLiteral("B%1").arg(i)});
    }
    const qint64 members =
        qMax<qint64>(1, db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toLongLong());
    QSqlQuery order(db.connection());
    order.prepare(QStringLiteral("INSERT INTO S_Order (UserID, StoreID, BrandID, ProSortID, DaoGouID, "
                                 "AdminID, ProName, ProPrice, ProSalePrice, "
                                 "ProShuLiang, ProJiFen, FTiaoID, FBillNo, FBillDate) VALUES (0, 1, 1, 1, 1, "
                                 "1, ?, ?, ?, 1, 0, ?, ?, ?)"));
    QSqlQuery sale(db.connection());
    sale.prepare(QStringLiteral(
        "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate, "
        "FBillNo, FCashAll, FCardAll) VALUES (?, 1, 1, ?, 0, 4, ?, ?, ?, 0) RETURNING SaleID"));
    QSqlQuery detail(db.connection());
    detail.prepare(QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, "
                                  "ProName, OrderOther, ProPrice, "
                                  "ProSalePrice, ProShuliang, ProJifen, FTiaoID, FReturnFlag) VALUES (?, ?, "
                                  "1, 1, 1, ?, '', ?, ?, 1, 0, ?, 0)"));
    const auto run = [](QSqlQuery& q) {
        if (!q.exec())
            throw DbError(q.lastError(), q.lastQuery());
    };
    const QDate first = QDate::currentDate().addYears(-3);
    qint64 saleId = 0;
    for (int i = 0; i < rows; ++i) {
        const int product = i % 10;
        const QString price = QStringLiteral("%1.5").arg(10 + product * 7);
        const QDate day = first.addDays((i / 4) % 1000);
        const QString billNo = QString::number(day.year()) + QString::number(day.month()) +
                               QString::number(day.day()) + QString::number(i / 4 + 1);
        order.addBindValue(QStringLiteral("货品%1").arg(product));
        order.addBindValue(price);
        order.addBindValue(price);
        order.addBindValue(product + 1);
        order.addBindValue(billNo);
        order.addBindValue(DateText::formatDate(day));
        run(order);
        const qint64 member = (i / 4) % members + 1;
        if (i % 4 == 0) {
            sale.addBindValue(member);
            sale.addBindValue(QStringLiteral("200"));
            sale.addBindValue(DateText::format(QDateTime(day, QTime(10, 0))));
            sale.addBindValue(QStringLiteral("零售") + billNo);
            sale.addBindValue(QStringLiteral("200"));
            run(sale);
            sale.next();
            saleId = sale.value(0).toLongLong();
            sale.finish();
        }
        detail.addBindValue(saleId);
        detail.addBindValue(member);
        detail.addBindValue(QStringLiteral("货品%1").arg(product));
        detail.addBindValue(price);
        detail.addBindValue(price);
        detail.addBindValue(product + 1);
        run(detail);
    }
    tx.commit();
    analyze(db);
}

void LargeDatabase::addSales(Database& db, int saleLines, int recharges) {
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO SL_Store (StoreName, StoreShow) VALUES ('分店', '1')"));
    const int branch = db.scalar(QStringLiteral("SELECT max(StoreID) FROM SL_Store")).toInt();
    db.exec(
        QStringLiteral("INSERT INTO admin (Admin_Name, Admin_Pwd, Admin_Group) VALUES ('收银员', 'x', '1')"));
    const int cashier = db.scalar(QStringLiteral("SELECT max(Admin_ID) FROM admin")).toInt();
    const int members = db.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toInt();
    const int firstMember = db.scalar(QStringLiteral("SELECT min(User_ID) FROM User_Info")).toInt();
    if (members == 0)
        throw DbError(QStringLiteral("no members to sell to"));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 span = 5LL * 365 * 24 * 3600;

    // the recharges first: a sale is paid from the card only while the member's balance covers it
    QHash<int, Money> balance;
    QSqlQuery money(db.connection());
    money.prepare(QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, "
                                 "FBeforeMoney, FAfterMoney, FDate, FMaker, "
                                 "FAdminID) VALUES (?, ?, ?, ?, ?, ?, ?, 'admin', ?)"));
    for (int i = 0; i < recharges; ++i) {
        const Money amount = Money::fromYuan(50 + i % 10 * 50) + Money::fromRaw(i % 4 * 2500);
        const int member = firstMember + i % members;
        Money& before = balance[member];
        money.addBindValue(QStringLiteral("CZ%1").arg(i));
        money.addBindValue(member);
        money.addBindValue(i % 4 ? 1 : branch);
        money.addBindValue(amount.toVariant());
        money.addBindValue(before.toVariant());
        money.addBindValue((before + amount).toVariant());
        money.addBindValue(DateText::format(now.addSecs(-span + span * i / recharges)));
        money.addBindValue(i % 3 ? 1 : cashier);
        run(money);
        before += amount;
    }

    QSqlQuery sale(db.connection());
    sale.prepare(QStringLiteral(
        "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate, SaleInputDate, "
        "FBillNo, FCashAll, FCardAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery line(db.connection());
    line.prepare(
        QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, DaoGouID, ProSortID, BrandID, ProName, "
                       "ProPrice, ProSalePrice, "
                       "ProShuliang, ProJifen, FReturnFlag) VALUES (?, ?, 1, 0, 0, ?, ?, ?, ?, ?, ?)"));
    // prices of 0.5 to 99.95 yuan, in steps of 0.05
    const auto priceOf = [](qint64 k) { return Money::fromRaw(5000 + (k * 7919 % 1990) * 500); };
    // every fiftieth line is a return: its price, quantity and points negated
    const auto returned = [](qint64 k) { return k % 50 == 49; };
    qint64 written = 0;
    for (qint64 n = 0; written < saleLines; ++n) {
        const int count = int(std::min<qint64>(n % 5 + 1, saleLines - written));
        const int member = firstMember + int(n % members);
        const QString when = DateText::format(now.addSecs(-span + span * written / saleLines));
        Money total;
        qint64 points = 0;
        for (int k = 0; k < count; ++k) {
            const Money price = priceOf(written + k);
            const qint64 quantity = (k % 3 + 1) * (returned(written + k) ? -1 : 1);
            total += price * quantity;
            points += price.raw() / Money::kScale * quantity;
        }
        Money& left = balance[member];
        const bool byCard = n % 2 == 0 && total > Money() && left >= total;
        if (byCard)
            left -= total;
        sale.addBindValue(member);
        sale.addBindValue(n % 3 ? 1 : cashier);
        sale.addBindValue(n % 4 ? 1 : branch);
        sale.addBindValue(total.toVariant());
        sale.addBindValue(points);
        sale.addBindValue(count);
        sale.addBindValue(when);
        sale.addBindValue(when);
        sale.addBindValue(QStringLiteral("XS%1").arg(n));
        sale.addBindValue((byCard ? Money() : total).toVariant());
        sale.addBindValue((byCard ? total : Money()).toVariant());
        run(sale);
        const QVariant saleId = saleIdOf(db, sale);
        for (int k = 0; k < count; ++k, ++written) {
            const Money price = priceOf(written);
            const bool back = returned(written);
            const int quantity = k % 3 + 1;
            line.addBindValue(saleId);
            line.addBindValue(member);
            line.addBindValue(QStringLiteral("商品%1").arg(written % 5000));
            line.addBindValue((back ? -price : price).toVariant());
            line.addBindValue((back ? -price : price).toVariant());
            line.addBindValue(back ? -quantity : quantity);
            line.addBindValue(back ? -int(price.raw() / Money::kScale) : int(price.raw() / Money::kScale));
            line.addBindValue(back ? 1 : 0);
            run(line);
        }
    }
    settleMembers(db);
    tx.commit();
    analyze(db);
}

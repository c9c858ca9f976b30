/*
 * Seeds a test database with members, services, products and bar-coded articles, and writes a
 * vendor database of products and categories. The code lists (memberCard, serviceCodes,
 * productCodes, barCodes, vendorBarCodes) are the same values that install and installVendor
 * write, so other code can refer to the seeded rows by them. installed checks for the first member
 * card, so a caller can skip install on a database that is already seeded. useVendorDatabase must
 * run on the config before installVendor, because the file branch of installVendor writes to the
 * secondaryFile it sets.
 */
#include "TillFixture.h"

#include "db/Database.h"
#include "db/DbConfig.h"
#include "db/Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <stdexcept>

namespace TillFixture {

// Cards are 1-based and zero-padded to four digits: i = 0 gives "KT0001" and i = 41 gives
// "KT0042"; from i = 9999 the number simply grows past four digits.
QString memberCard(int i) {
    return QStringLiteral("KT%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

QStringList serviceCodes() {
    return {QStringLiteral("KS01"), QStringLiteral("KS02"), QStringLiteral("KS03")};
}

QStringList productCodes() {
    return {QStringLiteral("KP01"), QStringLiteral("KP02"), QStringLiteral("KP03"), QStringLiteral("KP04")};
}

QStringList barCodes() {
    return {QStringLiteral("KB01"), QStringLiteral("KB02"), QStringLiteral("KB03"), QStringLiteral("KB04")};
}

QStringList vendorBarCodes() {
    return {QStringLiteral("VB01"), QStringLiteral("VB02"), QStringLiteral("VB03")};
}

// A server copies every connection setting of the main database into the secondary one, so the
// vendor tables share the main database; a file database gets a sibling file named filePath plus
// ".vendor".
void useVendorDatabase(DbConfig& c) {
    if (c.kind == DbKind::Server) {
        c.secondaryKind = DbKind::Server;
        c.secondaryHost = c.host;
        c.secondaryPort = c.port;
        c.secondaryUser = c.user;
        c.secondaryPassword = c.password;
        c.secondaryDatabaseName = c.databaseName;
        c.secondarySchema = c.schema;
    } else {
        c.secondaryKind = DbKind::File;
        c.secondaryFile = c.filePath + QStringLiteral(".vendor");
    }
}

void installVendor(Database& db) {
    const QStringList statements = {
        QStringLiteral("CREATE TABLE PType (TypeID INTEGER, UserCode TEXT, FullName TEXT, BarCode TEXT, "
                       "RetailPrice NUMERIC, Category INTEGER, Comment TEXT)"),
        QStringLiteral("CREATE TABLE PType_CateGory (Code INTEGER, Name TEXT)"),
    };
    const QString product =
        QStringLiteral("INSERT INTO PType (TypeID, UserCode, FullName, BarCode, RetailPrice, "
                       "Category, Comment) VALUES (?, ?, ?, ?, ?, ?, '')");
    const QString category = QStringLiteral("INSERT INTO PType_CateGory (Code, Name) VALUES (?, ?)");
    const QStringList codes = vendorBarCodes();
    const QStringList names = {QStringLiteral("乌龙"), QStringLiteral("花茶"), QStringLiteral("茶饼")};
    const QStringList prices = {QStringLiteral("66"), QStringLiteral("23.4"), QStringLiteral("158.8")};
    // rows sends the same inserts through whichever executor the backend needs: two categories,
    // then one product per vendor bar code with TypeID 9001, 9002 and 9003 and UserCode U1 to U3.
    // The third product gets Category -2, which matches neither inserted category code.
    const auto rows = [&](const std::function<void(const QString&, const QVariantList&)>& exec) {
        exec(category, {1, QStringLiteral("散茶")});
        exec(category, {2, QStringLiteral("紧压茶")});
        for (int i = 0; i < codes.size(); ++i)
            exec(product, {9001 + i, QStringLiteral("U%1").arg(i + 1), names.at(i), codes.at(i), prices.at(i),
                           i == 2 ? -2 : 1});
    };
    // On a server the tables and rows go through db itself, inside one transaction that is
    // committed after the last row.
    if (db.isServer()) {
        Transaction tx(db);
        for (const QString& sql : statements)
            db.execFixed(sql);
        rows([&](const QString& sql, const QVariantList& values) { db.exec(sql, values); });
        tx.commit();
        return;
    }
    // For a file database a separate named SQLite connection writes the secondary file; the inner
    // block destroys w before removeDatabase, which Qt expects so the connection is no longer in
    // use.
    const QString name = QStringLiteral("tillfixture_vendor");
    {
        QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        w.setDatabaseName(db.config().secondaryFile);
        if (!w.open())
            throw std::runtime_error("cannot write the vendor database");
        const auto exec = [&](const QString& sql, const QVariantList& values) {
            QSqlQuery q(w);
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            // A failing statement throws with the driver's error text, stopping the remaining
            // inserts.
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        };
        for (const QString& sql : statements)
            exec(sql, {});
        rows(exec);
        w.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Only the first member is checked, so true means at least member 0 was inserted.
bool installed(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card = ?"), {memberCard(0)})
               .toInt() > 0;
}

void install(Database& db, int members) {
    // Every insert below runs in one transaction, committed only after the last statement.
    Transaction tx(db);
    for (int i = 0; i < members; ++i)
        db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Date) VALUES (?, ?, ?)"),
                {memberCard(i), QStringLiteral("会员%1").arg(i + 1), QStringLiteral("2999-01-01 00:00:00")});
    const QStringList services = serviceCodes();
    const QStringList serviceNames = {QStringLiteral("足浴"), QStringLiteral("茶艺课"),
                                      QStringLiteral("包间")};
    for (int i = 0; i < services.size(); ++i)
        db.exec(QStringLiteral(
                    "INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed) VALUES (?, ?, 1)"),
                {services.at(i), serviceNames.at(i)});
    // Products and articles take the smallest existing sort and brand ids.
    const QVariant sort = db.scalar(QStringLiteral("SELECT min(ProSortID) FROM SL_ProSort"));
    const QVariant brand = db.scalar(QStringLiteral("SELECT min(BrandID) FROM SL_Brand"));
    const QStringList products = productCodes();
    const QStringList productNames = {QStringLiteral("龙井"), QStringLiteral("普洱"),
                                      QStringLiteral("铁观音"), QStringLiteral("茶点")};
    const QStringList prices = {QStringLiteral("38"), QStringLiteral("56.5"), QStringLiteral("128"),
                                QStringLiteral("12.8")};
    for (int i = 0; i < products.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2ShouJia, Pro2Show, Pro2SortID, "
                               "Pro2BrandID) VALUES (?, ?, ?, '1', ?, ?)"),
                {products.at(i), productNames.at(i), prices.at(i), sort, brand});
    // articles: KB01 and KB02 are two bar codes of one style, the others one article each
    const QStringList codes = barCodes();
    const QStringList articleNames = {QStringLiteral("白茶"), QStringLiteral("红茶"), QStringLiteral("茶具")};
    const QStringList articlePrices = {QStringLiteral("88.5"), QStringLiteral("45.8"), QStringLiteral("199")};
    // kuan carries the last style id across iterations, so a skipped article reuses it: KB01
    // creates article HKB01 (白茶) and style KKB01, KB02 is attached to that same style, KB03 gets
    // 红茶 and KB04 gets 茶具.
    qint64 kuan = 0;
    for (int i = 0; i < codes.size(); ++i) {
        if (i != 1) {
            const int a = i == 0 ? 0 : i - 1;
            db.exec(
                QStringLiteral("INSERT INTO Pro_Huo (Pro_HuoCard, Pro_HuoName, Pro_ShouJia, Pro_SordID, "
                               "Pro_BrankID) VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("H") + codes.at(i), articleNames.at(a), articlePrices.at(a), sort, brand});
            // The newest id is read back with max, so it is only the row just inserted if nothing
            // else writes these tables meanwhile.
            const QVariant huo = db.scalar(QStringLiteral("SELECT max(Pro_HuoID) FROM Pro_Huo"));
            db.exec(QStringLiteral("INSERT INTO Pro_Kuan (Pro_HuoID, Pro_KuanCard) VALUES (?, ?)"),
                    {huo, QStringLiteral("K") + codes.at(i)});
            kuan = db.scalar(QStringLiteral("SELECT max(Pro_KuanID) FROM Pro_Kuan")).toLongLong();
        }
        db.exec(QStringLiteral("INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID) VALUES (?, ?)"),
                {codes.at(i), kuan});
    }
    // The update has no WHERE clause, so it sets every DataSeting row.
    db.exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = '2'"));
    tx.commit();
}

} // namespace TillFixture

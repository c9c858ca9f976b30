#include "TillFixture.h"

#include "db/Database.h"
#include "db/Transaction.h"

namespace TillFixture {

QString memberCard(int i) {
    return QStringLiteral("KT%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

QStringList serviceCodes() {
    return {QStringLiteral("KS01"), QStringLiteral("KS02"), QStringLiteral("KS03")};
}

QStringList productCodes() {
    return {QStringLiteral("KP01"), QStringLiteral("KP02"), QStringLiteral("KP03"), QStringLiteral("KP04")};
}

bool installed(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card = ?"), {memberCard(0)})
               .toInt() > 0;
}

void install(Database& db, int members) {
    Transaction tx(db);
    for (int i = 0; i < members; ++i)
        db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name) VALUES (?, ?)"),
                {memberCard(i), QStringLiteral("会员%1").arg(i + 1)});
    const QStringList services = serviceCodes();
    const QStringList serviceNames = {QStringLiteral("足浴"), QStringLiteral("茶艺课"),
                                      QStringLiteral("包间")};
    for (int i = 0; i < services.size(); ++i)
        db.exec(QStringLiteral(
                    "INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed) VALUES (?, ?, 1)"),
                {services.at(i), serviceNames.at(i)});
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
    tx.commit();
}

} // namespace TillFixture

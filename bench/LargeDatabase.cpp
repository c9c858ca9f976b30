#include "LargeDatabase.h"

#include "db/Database.h"
#include "db/DateText.h"
#include "db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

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
    QSqlQuery money(db.connection());
    money.prepare(
        QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                       "FAfterMoney, FDate, FMaker, FAdminID) VALUES (?, ?, 1, 100, 0, 100, ?, 'admin', 1)"));
    const QString date = DateText::now();
    for (int i = 1; i <= count; ++i) {
        member.addBindValue(QStringLiteral("%1").arg(100000 + i, 8, 10, QLatin1Char('0')));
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
            money.addBindValue(QStringLiteral("CZ%1").arg(i));
            money.addBindValue(i);
            money.addBindValue(date);
            if (!money.exec())
                throw DbError(money.lastError(), money.lastQuery());
        }
    }
    tx.commit();
}

/*
 * Fills an opened database with sample rows through Database::exec and scalar, binding the varying
 * values as parameters. Later rows refer to member, store, admin, guide and service 1, to
 * categories 1 to 3 and to brand 2 by fixed numbers rather than by ids read back, so the fill
 * expects a database whose rows get those ids. Only the sales read their own generated id back.
 */
#include "ShowcaseData.h"

#include "base/DateText.h"
#include "db/Database.h"

#include <QDate>
#include <QStringList>

void ShowcaseData::fill(Database& db) {
    // Computed at run time, so it is always one year after the day the fill runs; it becomes
    // User_Date of every member.
    const QString nextYear = DateText::formatDate(QDate::currentDate().addYears(1));
    // The stored-value top-ups, sales and count-card rows are all dated with this one timestamp.
    const QString now = DateText::now();
    db.exec(QStringLiteral(
                "INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_Brithday, User_Tel, "
                "User_Mobi, User_Address, User_Work, User_Wenhua, User_LikeColor, User_Size, "
                "User_Yaowei, User_Other, User_Date, User_Num, User_MoneyAll, User_ChuZhi) VALUES "
                "('8001', '王小明', '男', '1980-5-12', '0571-88886666', '13900001111', "
                "'西湖区文三路100号', '教师', '本科', '清淡', '龙井', '西湖', '常客，喜欢靠窗的位子', ?, "
                "860, 1520.5, 500)"),
            {nextYear});
    const QStringList names = {QStringLiteral("李娜"),   QStringLiteral("张伟"),   QStringLiteral("刘洋"),
                               QStringLiteral("陈静"),   QStringLiteral("杨帆"),   QStringLiteral("赵敏"),
                               QStringLiteral("黄磊"),   QStringLiteral("周婷"),   QStringLiteral("吴昊"),
                               QStringLiteral("徐丽华"), QStringLiteral("孙建国"), QStringLiteral("马晓燕")};
    // Example: i = 0 gives card 8010, 男, mobile 13800001000, User_Num 0, User_MoneyAll "0.5",
    // User_ChuZhi 0; i = 11 gives card 8021, 女, 13800001011, 550, "1320.5" and 330.
    for (int i = 0; i < names.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Sex, User_Mobi, User_Date, "
                               "User_Num, User_MoneyAll, User_ChuZhi) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("80%1").arg(10 + i), names.at(i),
                 i % 2 ? QStringLiteral("女") : QStringLiteral("男"),
                 QStringLiteral("1380000%1").arg(1000 + i), nextYear, 50 * i,
                 QStringLiteral("%1.5").arg(120 * i), 30 * i});
    // Three top-ups for member 1 with bill numbers 20260301 to 20260303: amounts 200, 150 and 100,
    // balances before 0, 100 and 200, and balances after of before plus amount, that is 200, 250
    // and 300.
    for (int i = 0; i < 3; ++i)
        db.exec(
            QStringLiteral("INSERT INTO TblAddMoney (FBillNo, UserID, FStoreID, FAddMoney, FBeforeMoney, "
                           "FAfterMoney, FDate, FMaker, FAdminID) VALUES (?, 1, 1, ?, ?, ?, ?, 'admin', 1)"),
            {QStringLiteral("2026030%1").arg(i + 1), 200 - 50 * i, 100 * i, 100 * i + 200 - 50 * i, now});
    // One redemption for member 8001: the count goes from 960 to 860, down by CashNum 100, ending
    // at the member's User_Num of 860.
    db.exec(QStringLiteral("INSERT INTO User_Cash (UserID, UserCard, UserName, CashProName, CashProPrice, "
                           "CashNum, CashAddMoney, CashNumOld, CashNumNew, CashAdmin, CashOther) VALUES "
                           "(1, '8001', '王小明', '紫砂壶', 120, 100, 20, 960, 860, 'admin', '生日礼物')"));
    db.exec(QStringLiteral(
        "INSERT INTO SL_ProSort (ProSortName, ProSortShow, ProSortOrder) VALUES ('绿茶', '1', 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO SL_ProSort (ProSortName, ProSortShow, ProSortOrder) VALUES ('点心', '1', 2)"));
    db.exec(
        QStringLiteral("INSERT INTO SL_Brand (BrandName, BrandShow, BrandOrder) VALUES ('西湖', '1', 1)"));
    // Prices are text and bound as strings, so 76.5 and 25.5 reach the database as written.
    const struct {
        const char* code;
        const char* name;
        const char* price;
        int sort;
    } products[] = {
        {"6901001", "西湖龙井（明前特级）", "168", 2},
        {"6901002", "安吉白茶", "88", 2},
        {"6901003", "碧螺春", "76.5", 2},
        {"6901004", "桂花糕", "25.5", 3},
        {"6901005", "绿豆糕", "18", 3},
        {"6901006", "铁观音", "68", 1},
    };
    // Every product gets cost price 10, brand 2, unit 1, origin 杭州 and an empty pinyin column.
    for (const auto& p : products)
        db.exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2PinYing, Pro2JinJia, Pro2ShouJia, "
                               "Pro2Show, Pro2SortID, Pro2BrandID, Pro2DanweiID, Pro2Chandi) "
                               "VALUES (?, ?, '', 10, ?, '1', ?, 2, 1, '杭州')"),
                {QLatin1String(p.code), QString::fromUtf8(p.name), QLatin1String(p.price), p.sort});
    // Two identical sales of the first two products: 168 + 88 = 256 in all, paid as 156 in cash
    // and 100 by card. RETURNING lets scalar give back the new SaleID, which both detail rows
    // bind.
    for (int s = 0; s < 2; ++s) {
        const QVariant sale = db.scalar(
            QStringLiteral(
                "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate, "
                "FCashAll, FCardAll) VALUES (1, 1, 1, 256, 256, 2, ?, 156, 100) RETURNING SaleID"),
            {now});
        // Each line is one item, with list price and sale price equal.
        for (const auto& p : {products[0], products[1]})
            db.exec(
                QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, "
                               "ProName, OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen) "
                               "VALUES (?, 1, 2, ?, 1, ?, '', ?, ?, 1, 0)"),
                {sale, p.sort, QString::fromUtf8(p.name), QLatin1String(p.price), QLatin1String(p.price)});
    }
    // Service items X01, X02 and X03; each name is taken from the list at index s - 1.
    for (int s = 1; s <= 3; ++s)
        db.exec(QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed, FMemo) "
                               "VALUES (?, ?, 1, ?)"),
                {QStringLiteral("X0%1").arg(s),
                 QStringList{QStringLiteral("包厢茶位"), QStringLiteral("足浴"), QStringLiteral("棋牌室")}.at(
                     s - 1),
                 QStringLiteral("每次两小时")});
    // One count-card top-up of 10 uses of service 1 for member 1, with 8 still enabled, which is
    // 10 less the two consumptions written below; its history row goes from 0 to 10.
    db.exec(QStringLiteral(
                "INSERT INTO TblAddCardCount (FUserID, FServiceID, FCount, FEnabledCount, FBeforeCount, "
                "FPayMoney, FScore, FAdminID, FDaoGouID, FStoreID, FDate, FMemo) "
                "VALUES (1, 1, 10, 8, 0, 300, 30, 1, 1, 1, ?, '')"),
            {now});
    db.exec(QStringLiteral(
                "INSERT INTO TblAddCardCountHistory (FUserID, FServiceID, FCount, FAdminID, FDaoGouID, "
                "FStoreID, FPayMoney, FScore, FBeforeCount, FAfterCount, FDate, FMemo) "
                "VALUES (1, 1, 10, 1, 1, 1, 300, 30, 0, 10, ?, '')"),
            {now});
    for (int i = 1; i <= 2; ++i) {
        for (const char* table : {"TblCardCountSaleHistory", "TblCardCountSale"}) {
            // Each consumption goes into both tables with the same bill number, JC20260301 and
            // then JC20260302. Only the history table gets the FScore column, added through %2 and
            // %3, so its statement ends in "FMemo, FScore) VALUES (..., '', 0)".
            const bool history = QLatin1String(table) == QLatin1String("TblCardCountSaleHistory");
            db.exec(
                QStringLiteral("INSERT INTO %1 (FBillNo, FUserID, FServiceID, FCount, FDaogouID, FStoreID, "
                               "FAdminID, FDate, FMemo%2) VALUES (?, 1, 1, 1, 1, 1, 1, ?, ''%3)")
                    .arg(QLatin1String(table), history ? QStringLiteral(", FScore") : QString(),
                         history ? QStringLiteral(", 0") : QString()),
                {QStringLiteral("JC2026030%1").arg(i), now});
        }
    }
}

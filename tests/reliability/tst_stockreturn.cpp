#include "LedgerCheck.h"
#include "TestMain.h"
#include "TillRun.h"

#include "base/Money.h"

#include <QTest>

#include <algorithm>
#include <map>

// A return moves back exactly the inventory counters its sale's payment moved, whatever the sales
// mode is at the return: lines paid through the real payment screens of each mode, returned
// through the real return screen.
class TestStockReturn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returnReversesItsSale_data();
    void returnReversesItsSale();
    void refusedWhenTheSoldFiguresNoLongerHoldIt();
};

namespace {
qint64 count(Database& db, const QString& sql) {
    return db.scalar(sql).toLongLong();
}

// The other vendor's product ids also name bar codes of the till's own articles: a return that
// went by the mode rather than by its sale would move their counters.
void overlapVendorIds(Database& db) {
    const QVariant kuan = db.scalar(QStringLiteral("SELECT min(Pro_KuanID) FROM Pro_Kuan"));
    for (int id = 9001; id <= 9003; ++id)
        db.exec(QStringLiteral("INSERT INTO Pro_Tiao (Pro_TiaoID, Pro_TiaoTiaoMa, Pro_KuanID) VALUES (?, ?, ?)"),
                {id, QStringLiteral("X%1").arg(id), kuan});
}
} // namespace

void TestStockReturn::returnReversesItsSale_data() {
    QTest::addColumn<QString>("sale");       // the driver's action that sells
    QTest::addColumn<QString>("saleMode");   // SaoMaYes while it sells
    QTest::addColumn<QString>("returnMode"); // SaoMaYes at the return
    QTest::addColumn<bool>("moved");         // the payment moved the articles' counters
    QTest::newRow("retail bill, returned in the same mode") << "retailbill" << "2" << "2" << true;
    QTest::newRow("retail bill, returned on a scanning till") << "retailbill" << "2" << "1" << true;
    QTest::newRow("retail bill, returned on a third-party front end") << "retailbill" << "2" << "3" << true;
    QTest::newRow("sales bill, returned on the inventory front end") << "salesbill" << "3" << "2" << false;
    QTest::newRow("scanning till's sale, returned on the inventory front end") << "scansale" << "1" << "2" << false;
    QTest::newRow("plain till's sale, returned on the inventory front end") << "sale" << "0" << "2" << false;
}

void TestStockReturn::returnReversesItsSale() {
    QFETCH(QString, sale);
    QFETCH(QString, saleMode);
    QFETCH(QString, returnMode);
    QFETCH(bool, moved);
    TillRun run(21);
    Database& db = run.db();
    overlapVendorIds(db);
    run.setMode(saleMode);
    const QString returnable = QStringLiteral(
        "SELECT count(*) FROM S_SaleDetail d INNER JOIN S_Sale s ON s.SaleID = d.SaleID "
        "WHERE s.UserID <> 0 AND d.FReturnFlag = 0");
    QVERIFY(run.runUntil(sale, [&] { return count(db, returnable) > 1; }));
    run.setMode(returnMode);
    QVERIFY(run.runUntil(QStringLiteral("salereturn"), [] { return true; }));
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM S_SaleDetail WHERE ProShuliang < 0")), qint64(1));

    // what the lines say each article should show: sold less returned, nothing received
    struct Figures {
        qint64 sold = 0, back = 0;
        Money soldValue, backValue;
    };
    std::map<qint64, Figures> expected;
    if (moved) {
        QSqlQuery q = db.exec(QStringLiteral(
            "SELECT k.Pro_HuoID, d.ProShuliang, d.ProSalePrice, d.FReturnFlag FROM S_SaleDetail d "
            "INNER JOIN Pro_Tiao t ON t.Pro_TiaoID = d.FTiaoID INNER JOIN Pro_Kuan k ON k.Pro_KuanID = t.Pro_KuanID "
            "WHERE d.ProShuliang > 0"));
        while (q.next()) {
            Figures& f = expected[q.value(0).toLongLong()];
            const qint64 n = q.value(1).toLongLong();
            const Money value = Money::fromVariant(q.value(2)) * n;
            (q.value(3).toInt() == 1 ? f.back : f.sold) += n;
            (q.value(3).toInt() == 1 ? f.backValue : f.soldValue) += value;
        }
        QVERIFY(std::any_of(expected.begin(), expected.end(), [](const auto& e) { return e.second.back > 0; }));
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT Pro_HuoID, Pro_AllJinNum, Pro_AllSaleNum, Pro_AllTuiNum, "
                                         "Pro_AllCunNum, Pro_AllSaleJinE, Pro_AllTuiJinE, Pro_AllCunJinE FROM Pro_Huo"));
    while (q.next()) {
        const Figures f = expected[q.value(0).toLongLong()];
        const QString article = q.value(0).toString();
        QVERIFY2(q.value(1).toLongLong() == 0, qPrintable(article));
        QCOMPARE(q.value(2).toLongLong(), f.sold);
        QCOMPARE(q.value(3).toLongLong(), f.back);
        QCOMPARE(q.value(4).toLongLong(), -f.sold);
        QCOMPARE(Money::fromVariant(q.value(5)), f.soldValue);
        QCOMPARE(Money::fromVariant(q.value(6)), f.backValue);
        QCOMPARE(Money::fromVariant(q.value(7)), -f.soldValue);
    }
    // no payment moves a style's or a bar code's counters: no return does
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Pro_Kuan WHERE Pro_KuanAllJinNum <> 0 OR "
                                      "Pro_KuanAllSaleNum <> 0 OR Pro_KuanAllTuiNum <> 0 OR Pro_KuanAllCunNum <> 0 OR "
                                      "Pro_KuanAllSaleJinE <> 0 OR Pro_KuanAllTuiJinE <> 0 OR Pro_KuanAllCunJinE <> 0")),
             qint64(0));
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Pro_Tiao WHERE Pro_TiaoAllJinNum <> 0 OR "
                                      "Pro_TiaoAllSaleNum <> 0 OR Pro_TiaoAllTuiNum <> 0 OR Pro_TiaoAllCunNum <> 0 OR "
                                      "Pro_TiaoAllSaleJinE <> 0 OR Pro_TiaoAllTuiJinE <> 0 OR Pro_TiaoAllCunJinE <> 0")),
             qint64(0));
    const QStringList v = LedgerCheck(db).run(run.logged());
    QVERIFY2(v.isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
}

void TestStockReturn::refusedWhenTheSoldFiguresNoLongerHoldIt() {
    TillRun run(22);
    Database& db = run.db();
    run.setMode(QStringLiteral("2"));
    QVERIFY(run.runUntil(QStringLiteral("retailbill"), [&] {
        return count(db, QStringLiteral("SELECT count(*) FROM S_Sale WHERE UserID <> 0")) > 0;
    }));
    // the inventory application has started its figures afresh since
    db.exec(QStringLiteral("UPDATE Pro_Huo SET Pro_AllSaleNum = 0, Pro_AllSaleJinE = 0"));
    const QByteArray before = run.digest();
    const TillDriver::Result r = run.driver->run(QStringLiteral("salereturn"));
    QCOMPARE(r.outcome, TillDriver::Outcome::Refused);
    QCOMPARE(r.note, QStringLiteral("该货品的已售数量或金额已小于本次退货,库存记录有误,不能退货!"));
    QCOMPARE(run.digest(), before);
}

VTR_TEST_MAIN(TestStockReturn)
#include "tst_stockreturn.moc"

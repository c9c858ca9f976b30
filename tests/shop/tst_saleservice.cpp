/*
 * Calls SaleService::pay straight on a test database, with no screen, to check its refusals and a
 * completed sale. Shop owns the database and adds members with fixed count and total figures. It
 * also adds pending S_Order lines with fixed store, brand, sort and guide ids. snapshot() renders
 * every row of the four tables a payment writes, so comparing it before and after shows that a
 * refused payment wrote nothing. The completed sale is checked row by row: the sale, one detail
 * row per line, the member's balance, count and total, and which pending lines are gone.
 */
#include "TestMain.h"
#include "base/Money.h"
#include "db/Database.h"
#include "shop/SaleService.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Lets PaymentRefusal be held in a QVariant, which QTest::addColumn needs to use it as a data
// column.
Q_DECLARE_METATYPE(PaymentRefusal)

namespace {
// Is given only amounts written as plain decimals, all of which parse.
Money m(const QString& text) {
    return *Money::parse(text);
}

struct Shop {
    TestDatabase t;
    Database& db = t.db();

    // User_Num 7 and User_MoneyAll 1000 are fixed starting figures from which saleOfTheLines
    // derives 14 and 1091.5; the highest User_ID is taken as the row just inserted.
    qint64 member(const QString& card, const QString& balance) {
        db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_ChuZhi, User_Num, "
                               "User_MoneyAll) VALUES (?, '甲', ?, 7, 1000)"),
                {card, balance});
        return db.scalar(QStringLiteral("SELECT max(User_ID) FROM User_Info")).toLongLong();
    }
    // a pending line: unit price, sale price, quantity, points of one unit, remark
    void line(qint64 memberId, const QString& name, const QString& price, const QString& salePrice,
              int quantity, int unitPoints, const QString& remark = {}) {
        // Store 1, brand 3, sort 4 and guide 5 are the same on every line, so the copy into the
        // detail table can be checked column by column.
        db.exec(QStringLiteral("INSERT INTO S_Order (UserID, StoreID, BrandID, ProSortID, DaoGouID, AdminID, "
                               "ProName, ProPrice, ProSalePrice, ProShuLiang, ProJiFen, ProSalePrice2, "
                               "ProJifen2, OrderOther) VALUES (?, 1, 3, 4, 5, 1, ?, ?, ?, ?, ?, 0, 0, ?)"),
                {memberId, name, price, salePrice, quantity, unitPoints, remark});
    }
    // every row of the tables a payment writes, as text
    QString snapshot() {
        QString out;
        for (const char* sql :
             {"SELECT * FROM S_Sale ORDER BY SaleID", "SELECT * FROM S_SaleDetail ORDER BY SaleDetailID",
              "SELECT * FROM User_Info ORDER BY User_ID", "SELECT * FROM S_Order ORDER BY OrderID"}) {
            // Each column is turned to text and ended with '|', and each row with a newline, so
            // any changed, added or removed row changes the string.
            QSqlQuery q = db.exec(QLatin1String(sql));
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    out += q.value(i).toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }
};
} // namespace

class TestSaleService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data();
    void refusals();
    void saleOfTheLines();
};

void TestSaleService::refusals_data() {
    QTest::addColumn<QStringList>("salePrices"); // one line of quantity 1 each
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<PaymentRefusal>("refusal");
    QTest::addColumn<QString>("due");
    // With no lines the due is 0, and the payment is refused even though 100 in cash is offered.
    QTest::newRow("no lines") << QStringList{} << "500"
                              << "100"
                              << "0" << PaymentRefusal::NoLines << "0";
    // 60 + 40 = 100 due, while 59.99 cash plus 40 card comes to 99.99, one cent short.
    QTest::newRow("below due") << QStringList{"60", "40"} << "500"
                               << "59.99"
                               << "40" << PaymentRefusal::BelowDue << "100";
    // The card part alone, 100.01, is a cent above the 100 due.
    QTest::newRow("card above due") << QStringList{"100"} << "500"
                                    << "0"
                                    << "100.01" << PaymentRefusal::CardAboveDue << "100";
    // Cash and card together cover the 100, but the card's 50 is above the 49.99 stored value.
    QTest::newRow("stored value too low") << QStringList{"100"} << "49.99"
                                          << "50"
                                          << "50" << PaymentRefusal::BalanceTooLow << "100";
}

void TestSaleService::refusals() {
    QFETCH(QStringList, salePrices);
    QFETCH(QString, balance);
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(PaymentRefusal, refusal);
    QFETCH(QString, due);
    Shop s;
    const qint64 id = s.member(QStringLiteral("A1"), balance);
    for (const QString& price : salePrices)
        s.line(id, QStringLiteral("茶"), price, price, 1, 1);
    // Taken after the lines are added, so only what pay() writes could make the later snapshot
    // differ.
    const QString before = s.snapshot();
    const SaleService::Result r = SaleService::pay(s.db, {id, 1, 1, m(cash), m(card), QString()});
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(r.saleId, 0);
    QCOMPARE(r.due, m(due)); // what the screens then show as due
    // A refused payment writes nothing: no sale, no detail, no balance change, and the pending
    // lines stay.
    QCOMPARE(s.snapshot(), before);
}

void TestSaleService::saleOfTheLines() {
    Shop s;
    const qint64 id = s.member(QStringLiteral("A1"), QStringLiteral("200"));
    // This second member's pending line must survive the payment of the first member's lines.
    const qint64 other = s.member(QStringLiteral("B2"), QStringLiteral("0"));
    s.line(id, QStringLiteral("龙井"), QStringLiteral("30"), QStringLiteral("27"), 2, 2);
    s.line(other, QStringLiteral("别人的"), QStringLiteral("9"), QStringLiteral("9"), 1, 0);
    s.line(id, QStringLiteral("桂花糕"), QStringLiteral("12.5"), QStringLiteral("12.5"), 3, 1,
           QStringLiteral("少糖"));
    const QString lineColumns = QStringLiteral("BrandID, ProSortID, DaoGouID, ProName, OrderOther, ProJiFen, "
                                               "ProPrice, ProSalePrice, ProShuLiang");
    // Columns 6 and 7 are the two prices; they go through Money to their shortest text so the same
    // amount compares equal between S_Order and S_SaleDetail.
    const auto rows = [&](const QString& sql) {
        QStringList out;
        QSqlQuery q = s.db.exec(sql, {id});
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (i >= 6 && i <= 7 ? Money::fromVariant(q.value(i)).toShortest()
                                            : q.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList pending =
        rows(QStringLiteral("SELECT %1 FROM S_Order WHERE UserID = ? ORDER BY OrderID").arg(lineColumns));
    QCOMPARE(pending.size(), 2);

    // due 2 × 27 + 3 × 12.5 = 91.5; points 2 × 2 + 3 × 1 = 7
    const SaleService::Result r = SaleService::pay(s.db, {id, 1, 1, m("50"), m("50.5"), QString()});
    // Cash 50 plus card 50.5 is 100.5, which covers the 91.5 due, and the card part is within both
    // the 200 balance and the due, so nothing is refused.
    QCOMPARE(r.refusal, PaymentRefusal::None);
    QCOMPARE(r.due, m("91.5"));
    QCOMPARE(r.points, 7);
    QCOMPARE(r.lines, 2);

    QSqlQuery sale = s.db.exec(
        QStringLiteral("SELECT SaleID, UserID, PriceAll, JiFenAll, FCashAll, FCardAll FROM S_Sale"));
    QVERIFY(sale.next());
    QCOMPARE(sale.value(0).toLongLong(), r.saleId);
    QCOMPARE(sale.value(1).toLongLong(), id);
    QCOMPARE(Money::fromVariant(sale.value(2)), m("91.5"));
    QCOMPARE(Money::fromVariant(sale.value(3)), Money::fromYuan(7));
    QCOMPARE(Money::fromVariant(sale.value(4)), m("41")); // the sale less the card part, not the cash
    QCOMPARE(Money::fromVariant(sale.value(5)), m("50.5"));
    QVERIFY(!sale.next());
    // one detail row per line paid, each as its line was
    QCOMPARE(rows(QStringLiteral("SELECT %1 FROM S_SaleDetail WHERE UserID = ? ORDER BY SaleDetailID")
                      .arg(lineColumns)),
             pending);
    QCOMPARE(
        s.db.scalar(QStringLiteral("SELECT count(*) FROM S_SaleDetail WHERE SaleID = ?"), {r.saleId}).toInt(),
        2);

    QSqlQuery member = s.db.exec(
        QStringLiteral("SELECT User_ChuZhi, User_Num, User_MoneyAll FROM User_Info WHERE User_ID = ?"), {id});
    QVERIFY(member.next());
    // The 200 stored, less the 50.5 paid by card.
    QCOMPARE(Money::fromVariant(member.value(0)), m("149.5"));
    // The starting 7 plus the sale's 7 points.
    QCOMPARE(member.value(1).toInt(), 14);
    // The starting 1000 plus the 91.5 sale.
    QCOMPARE(Money::fromVariant(member.value(2)), m("1091.5"));
    // All of this member's pending lines are gone, while the other member's line, checked next, is
    // left.
    QCOMPARE(s.db.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE UserID = ?"), {id}).toInt(), 0);
    QCOMPARE(s.db.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE UserID = ?"), {other}).toInt(),
             1);
}

VTR_TEST_MAIN(TestSaleService)
#include "tst_saleservice.moc"

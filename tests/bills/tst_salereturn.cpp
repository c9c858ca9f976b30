/*
 * Tests the sale return screen, its split dialog for mixed payments, and SaleReturn::run against
 * member sales. ReturnFixture either writes a sale straight into S_Sale and S_SaleDetail or pays
 * one through the bill screen. find then loads the member's history, and returnLine picks a line,
 * presses the return button and answers the confirmation from ui.answers; splitWith scripts the
 * split dialog when the sale was paid partly by card. Checks cover the negative copy of the
 * returned line, the sale totals, the member's stored value, spend and points, and the stock
 * counters. They also check that every refusal or failed statement leaves a database snapshot
 * unchanged.
 */
#include "BillFixture.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "bills/BillPaymentScreen.h"
#include "bills/SaleReturn.h"
#include "bills/TFrmReturnDialog.h"
#include "bills/TFrmSaleReturn.h"

#include <QTest>

namespace {
// One line for ReturnFixture::sale. price is the sold unit price stored as ProSalePrice, and
// listPrice goes to ProPrice; tests that need no stock pass 0 for tiao.
struct SaleLine {
    const char* price;
    int quantity;
    int points;  // of one unit
    qint64 tiao; // bar code id
    const char* listPrice;
};

struct ReturnFixture : BillFixture {
    // Looked up by name from the fixture; the same object is shown and driven by every step.
    TFrmSaleReturn& ret = screen<TFrmSaleReturn>("TFrmSaleReturn");
    // Filled by sale() in insertion order and cleared at its start; stockRestored sets it by hand
    // when the sale came through the bill screen.
    QList<qint64> details; // of the last sale

    // A member's sale written directly; total defaults to the lines' sum.
    qint64 sale(int memberId, const char* cash, const char* card, const QList<SaleLine>& lines,
                const char* total = nullptr) {
        Money sum;
        qint64 points = 0;
        qint64 count = 0;
        for (const SaleLine& l : lines) {
            sum += m(l.price) * l.quantity;
            points += qint64(l.points) * l.quantity;
            count += l.quantity;
        }
        // Header with fixed AdminID, StoreID and bill number S1; RETURNING supplies the new
        // SaleID.
        QSqlQuery q =
            db().exec(QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, "
                                     "NumAll, SaleDate, FBillNo, FCashAll, FCardAll) "
                                     "VALUES (?, 1, 1, ?, ?, ?, ?, 'S1', ?, ?) RETURNING SaleID"),
                      {memberId, total ? QString::fromLatin1(total) : sum.toShortest(), points, count,
                       DateText::now(), QLatin1String(cash), QLatin1String(card)});
        q.next();
        const qint64 saleId = q.value(0).toLongLong();
        // Releases the header statement before the detail inserts run.
        q.finish();
        details.clear();
        for (const SaleLine& l : lines) {
            // Name and note are stored with surrounding spaces; returns() expects the negative
            // copy to carry them trimmed.
            QSqlQuery d = db().exec(
                QStringLiteral(
                    "INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, "
                    "OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen, FTiaoID, FReturnFlag) "
                    "VALUES (?, ?, 1, 1, 1, ?, ' 备注 ', ?, ?, ?, ?, ?, 0) RETURNING SaleDetailID"),
                {saleId, memberId, QStringLiteral(" 商品%1 ").arg(details.size() + 1),
                 QLatin1String(l.listPrice), QLatin1String(l.price), l.quantity, l.points, l.tiao});
            d.next();
            details << d.value(0).toLongLong();
        }
        return saleId;
    }

    // Confirms the card by pressing OK on the return screen, which loads the member and the
    // history.
    void find(const QString& card) {
        ret.edt_CardNo.text = card;
        click(ret, ret.btnOk);
    }
    // Finds the grid row whose 序号 column holds the detail id. It returns -1 when the history no
    // longer lists the line, which the tests use to check that a returned line disappears.
    int rowOf(qint64 detailId) {
        for (int r = 0; r < ret.gridModel().rowCount(); ++r) {
            if (ret.gridModel().text(r, QStringLiteral("序号")).toLongLong() == detailId)
                return r;
        }
        return -1;
    }
    // Chooses the line in the history and presses 退货, confirming the question.
    void returnLine(qint64 detailId, bool confirm = true) {
        ret.grd_History.currentRow = rowOf(detailId);
        QVERIFY(ret.grd_History.currentRow >= 0);
        // The queued answer is taken by the confirmation question; false cancels the return.
        ui.answers.push_back(confirm);
        click(ret, ret.btnReturn);
    }
    // The mixed-sale dialog: types the split and presses a button, the script sees it first.
    void splitWith(const QString& cash, const QString& card,
                   std::function<void(TFrmReturnDialog&)> check = {}) {
        // Captures by value because the lambda runs later, when the return button opens the
        // dialog, after this helper has returned. The check runs before the boxes are overwritten,
        // so it sees what the dialog proposed.
        ui.whileModal[QStringLiteral("TFrmReturnDialog")] = [=](ScreenModel& m) {
            auto& d = static_cast<TFrmReturnDialog&>(m);
            if (check)
                check(d);
            d.edt_Cash.text = cash;
            d.edt_Card.text = card;
            d.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
        };
    }
};
} // namespace

class TestSaleReturn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returns_data();
    void returns();
    void dialogRefusals_data();
    void dialogRefusals();
    void refusedAboveWhatRemainsAfterAPartialReturn();
    void stockRestored_data();
    void stockRestored();
    void aLineIsReturnedOnce();
    void actsOnTheConfirmedMember();
    void findRefusals_data();
    void findRefusals();
    void cancelledQuestionWritesNothing();
    void historyColumns();
    void returningEveryLineTakesBackWhatTheSaleCredited();
    void failingStatementLeavesNothing();
};

// The member starts at stored 100, spend 500, points 50. Cash sale: one line of 2 × 50 at 5 points
// a unit; returning it empties the sale, takes 100 off spend and 10 points, and leaves stored
// value alone. Card sale: returning the 30 line leaves 70 on card and puts 30 back, 100 + 30 =
// 130. Mixed sale: the 50 line split 30 cash and 20 card leaves card 70 − 20 = 50 and stored 100 +
// 20 = 120.
void TestSaleReturn::returns_data() {
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("split"); // the dialog's cash and card, for a mixed sale
    QTest::addColumn<QString>("total");     // the sale afterwards
    QTest::addColumn<QString>("saleCash");
    QTest::addColumn<QString>("saleCard");
    QTest::addColumn<int>("salePoints");
    QTest::addColumn<QString>("stored"); // the member afterwards (stored value 100, spend 500, points 50)
    QTest::addColumn<QString>("spend");
    QTest::addColumn<int>("points");
    // the returned line is always the first
    QTest::newRow("cash sale 2 × 50") << "100"
                                      << "0" << QStringList() << "0"
                                      << "0"
                                      << "0" << 0 << "100"
                                      << "400" << 40;
    QTest::newRow("card sale, the 30 line of 30 and 70") << "0"
                                                         << "100" << QStringList() << "70"
                                                         << "0"
                                                         << "70" << 0 << "130"
                                                         << "470" << 50;
    QTest::newRow("mixed sale cash 30 card 70, a line of 50 split 30 + 20")
        << "30"
        << "70" << QStringList{"30", "20"} << "50"
        << "0"
        << "50" << 0 << "120"
        << "450" << 50;
}

// Builds the row's lines from the cash and card amounts and returns the first line. It then checks
// the negative copy, the header, the member and the refreshed screen.
void TestSaleReturn::returns() {
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(QStringList, split);
    QFETCH(QString, total);
    QFETCH(QString, saleCash);
    QFETCH(QString, saleCard);
    QFETCH(int, salePoints);
    QFETCH(QString, stored);
    QFETCH(QString, spend);
    QFETCH(int, points);
    ReturnFixture f;
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("100"),
                                {{QStringLiteral("User_MoneyAll"), 500}, {QStringLiteral("User_Num"), 50}});
    QList<SaleLine> lines;
    // The cash-only sale uses one two-unit line with points; the others use two one-unit lines
    // without points.
    if (card == QLatin1String("0"))
        lines = {{"50", 2, 5, 0, "60"}};
    else if (cash == QLatin1String("0"))
        lines = {{"30", 1, 0, 0, "30"}, {"70", 1, 0, 0, "70"}};
    else
        lines = {{"50", 1, 0, 0, "50"}, {"50", 1, 0, 0, "50"}};
    const qint64 saleId = f.sale(id, cash.toLatin1().constData(), card.toLatin1().constData(), lines);
    const qint64 line = f.details.first();
    // Shown modeless so the test keeps driving it while dialogs and questions come and go.
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    QCOMPARE(f.ret.gridModel().rowCount(), lines.size());
    bool dialogChecked = false;
    // Only a sale with both cash and card opens the split dialog; dialogChecked proves it opened
    // exactly then.
    if (!split.isEmpty())
        f.splitWith(split[0], split[1], [&](TFrmReturnDialog& d) {
            QCOMPARE(d.edt_Cash.text, cash); // the sale's whole amounts are proposed
            QCOMPARE(d.edt_Card.text, card);
            // The proposed refund is the returned line's 50.
            QCOMPARE(d.edtPayMoney.text, QStringLiteral("50"));
            dialogChecked = true;
        });
    f.returnLine(line);
    QCOMPARE(dialogChecked, !split.isEmpty());
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("退货成功!"));
    QVERIFY(f.ui.errors().isEmpty());
    // The confirmation question is the first box recorded.
    const QString confirm = f.ui.boxes.first().text;
    QCOMPARE(confirm, QStringLiteral("确实需要退货吗?"));
    QCOMPARE(f.ui.boxes.first().title, QStringLiteral("Vantrel软件"));

    // the line is marked, and a negative copy of it joins the same sale
    QCOMPARE(f.scalar(QStringLiteral("SELECT FReturnFlag FROM S_SaleDetail WHERE SaleDetailID = ?"), {line})
                 .toInt(),
             1);
    // Rows after the sale's last detail are the ones the return added; exactly one is expected.
    QSqlQuery q =
        f.db().exec(QStringLiteral("SELECT SaleID, UserID, ProSalePrice, ProJifen, ProShuliang, FReturnFlag, "
                                   "ProPrice, ProName, OrderOther FROM S_SaleDetail WHERE SaleDetailID > ?"),
                    {f.details.last()});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), saleId);
    QCOMPARE(q.value(1).toInt(), id);
    QCOMPARE(Money::fromVariant(q.value(2)), -BillFixture::m(lines[0].price));
    QCOMPARE(q.value(3).toInt(), -lines[0].points);
    QCOMPARE(q.value(4).toInt(), -lines[0].quantity);
    QCOMPARE(q.value(5).toInt(), 1);
    // The list price keeps its sign on the server and is negated otherwise, while sale price,
    // points and quantity are negated in both.
    QCOMPARE(Money::fromVariant(q.value(6)),
             f.t.isServer() ? BillFixture::m(lines[0].listPrice) : -BillFixture::m(lines[0].listPrice));
    // Name and note come back without the spaces sale() stored.
    QCOMPARE(q.value(7).toString(), QStringLiteral("商品1"));
    QCOMPARE(q.value(8).toString(), QStringLiteral("备注"));
    QVERIFY(!q.next());

    QSqlQuery s = f.db().exec(
        QStringLiteral("SELECT PriceAll, FCashAll, FCardAll, JiFenAll, NumAll FROM S_Sale WHERE SaleID = ?"),
        {saleId});
    QVERIFY(s.next());
    QCOMPARE(Money::fromVariant(s.value(0)), *Money::parse(total));
    QCOMPARE(Money::fromVariant(s.value(1)), *Money::parse(saleCash));
    QCOMPARE(Money::fromVariant(s.value(2)), *Money::parse(saleCard));
    QCOMPARE(Money::fromVariant(s.value(3)), Money::fromYuan(salePoints));
    // Units left: the cash row returned both of its units, the others one of two.
    QCOMPARE(s.value(4).toInt(), card == QLatin1String("0") ? 0 : 1);

    QCOMPARE(f.money(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id}),
             *Money::parse(stored));
    QCOMPARE(f.money(QStringLiteral("SELECT User_MoneyAll FROM User_Info WHERE User_ID = ?"), {id}),
             *Money::parse(spend));
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(),
             points);
    // the history no longer lists the line; the labels show the new balances
    QCOMPARE(f.rowOf(line), -1);
    QCOMPARE(f.ret.gridModel().rowCount(), lines.size() - 1);
    // The labels show the member's new stored value and spend in the same text the data rows give.
    QCOMPARE(f.ret.member.lbl_ChuZhiJinE.text, stored);
    QCOMPARE(f.ret.member.lbl_SalePrice.text, spend);
}

// The sale is two 50 lines paid cash 30 and card 70, so the refund is 50. 50 + 0 passes the refund
// check but exceeds the sale's 30 cash. 60 + 0 exceeds both and gets the refund message, so that
// check is expected first. The two sum rows fail on 60 > 50 and 40 < 50 and send focus to the card
// box.
void TestSaleReturn::dialogRefusals_data() {
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("50 + 0: above the sale's cash") << "50"
                                                   << "0"
                                                   << "录入的现金金额不能大于实际退货现金金额!"
                                                   << "edt_Cash";
    QTest::newRow("30 + 30: above the refund") << "30"
                                               << "30"
                                               << "录入的现金金额、储值卡金额之和不能大于应退金额!"
                                               << "edt_Card";
    QTest::newRow("20 + 20: below the refund") << "20"
                                               << "20"
                                               << "录入的现金金额、储值卡金额之和不能小于应退金额!"
                                               << "edt_Card";
    QTest::newRow("cash above the refund") << "60"
                                           << "0"
                                           << "录入的现金金额不能大于应退金额!"
                                           << "edt_Cash";
    QTest::newRow("card above the refund") << "0"
                                           << "70"
                                           << "录入的储值卡金额不能大于应退金额!"
                                           << "edt_Cash";
    QTest::newRow("not a number") << "."
                                  << "20"
                                  << "录入的金额不是有效的数字,请重新录入!"
                                  << "edt_Cash";
}

// Each row types a bad split, presses OK, records focus and visibility, then closes the dialog to
// give the return up.
void TestSaleReturn::dialogRefusals() {
    QFETCH(QString, cash);
    QFETCH(QString, card);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    ReturnFixture f;
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    f.sale(id, "30", "70", {{"50", 1, 0, 0, "50"}, {"50", 1, 0, 0, "50"}});
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    const QString before = f.snapshot();
    QString seenFocus;
    bool stayedOpen = false;
    f.ui.whileModal[QStringLiteral("TFrmReturnDialog")] = [&](ScreenModel& m) {
        auto& d = static_cast<TFrmReturnDialog&>(m);
        // Discards any focus request left from opening, so seenFocus reflects only the OK press.
        d.takeFocusRequest(nullptr);
        d.edt_Cash.text = cash;
        d.edt_Card.text = card;
        d.fire(QStringLiteral("btnOk"), ScreenModel::Event::Click);
        seenFocus = d.takeFocusRequest(nullptr);
        stayedOpen = f.ui.isScreenVisible(d);
        d.fire(QStringLiteral("btnClose"), ScreenModel::Event::Click); // gives the return up
    };
    f.returnLine(f.details.first());
    QCOMPARE(f.ui.lastMessage(), message);
    QCOMPARE(seenFocus, focus);
    QVERIFY(stayedOpen);
    QCOMPARE(f.snapshot(), before); // given up: nothing returned
    // The dialog, fetched after it closed, shows an empty lbl_Cash.
    QVERIFY(f.screen<TFrmReturnDialog>("TFrmReturnDialog").lbl_Cash.text.isEmpty()); // cleared on closing
}

// Total 100 though the lines sum to 110. After the 60 line comes back, 40 remains, so the 50 line
// is refused even though it was sold.
void TestSaleReturn::refusedAboveWhatRemainsAfterAPartialReturn() {
    ReturnFixture f;
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    // a sale of 60 and 50 recorded at 100 in all
    f.sale(id, "100", "0", {{"60", 1, 0, 0, "60"}, {"50", 1, 0, 0, "50"}}, "100");
    const QList<qint64> lines = f.details;
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    f.returnLine(lines[0]);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("退货成功!"));
    // Snapshot after the first return, so only the second one's writes would show.
    const QString before = f.snapshot();
    f.returnLine(lines[1]); // 50 is more than the 40 left
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("当前销售明细退货金额大于总销售金额,不能退出!"));
    QCOMPARE(f.snapshot(), before);
}

// mode is the SaoMaYes setting, applied after the sale and before the return.
void TestSaleReturn::stockRestored_data() {
    QTest::addColumn<QString>("mode"); // at the return
    QTest::addColumn<bool>("paid");    // the sale came through the bill payment, which moved stock
    QTest::newRow("inventory front end") << "2" << true;
    QTest::newRow("scanning till since the sale") << "1" << true;
    QTest::newRow("a sale that moved no stock") << "2" << false;
}

// A return moves back the counters its payment moved, the article's, whatever the mode is now.
void TestSaleReturn::stockRestored() {
    QFETCH(QString, mode);
    QFETCH(bool, paid);
    ReturnFixture f;
    const qint64 tiao = f.product(QStringLiteral("T1"), QStringLiteral("紫砂壶"), QStringLiteral("60"));
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    if (paid) {
        BillEntryScreen& bill = f.open();
        f.confirm(bill, QStringLiteral("8001"));
        f.addLine(bill, QStringLiteral("T1"), QStringLiteral("2"));
        // Cash 120 for 2 × 60; Enter in the change box runs the payment.
        f.ui.whileModal[QStringLiteral("TFrmPayType")] = [](ScreenModel& m) {
            auto& p = static_cast<BillPaymentScreen&>(m);
            p.edt_Cash.text = QStringLiteral("120");
            p.fire(QStringLiteral("edt_PayZero"), ScreenModel::Event::Enter);
        };
        f.click(bill, bill.btnPayMoney);
        // The bill screen is closed before the return screen is used.
        f.ui.closeScreen(bill);
        // Proves the payment moved the article's counters before the return is tried.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Pro_AllSaleNum FROM Pro_Huo")).toInt(), 2);
        // The payment's line is the newest detail; it replaces details for returnLine.
        f.details = {f.scalar(QStringLiteral("SELECT max(SaleDetailID) FROM S_SaleDetail")).toLongLong()};
    } else {
        // Same line and member written directly, so no counters move.
        f.sale(id, "120", "0", {{"60", 2, 5, tiao, "60"}});
    }
    f.setSetting(QStringLiteral("SaoMaYes"), mode);
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    f.returnLine(f.details.first());
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("退货成功!"));
    const struct {
        const char* table;
        const char* stem;
        bool moved;
    } levels[] = {{"Pro_Tiao", "Pro_TiaoAll", false}, {"Pro_Kuan", "Pro_KuanAll", false}, {"Pro_Huo", "Pro_All", paid}};
    for (const auto& l : levels) {
        // stem prefixes each counter column and the table is named after it, e.g. Pro_AllSaleNum
        // from Pro_Huo.
        QSqlQuery q =
            f.db().exec(QStringLiteral("SELECT %1JinNum, %1SaleNum, %1TuiNum, %1CunNum, %1SaleJinE, "
                                       "%1TuiJinE, %1CunJinE FROM %2")
                            .arg(QLatin1String(l.stem), QLatin1String(l.table)));
        QVERIFY(q.next());
        // sold and taken back: sold and stock as before, the two counted as returned
        const int back = l.moved ? 2 : 0;
        const Money v = l.moved ? BillFixture::m("120") : Money();
        // Where the sale was counted, 2 units and 2 × 60 = 120 show as returned; in every row
        // stock is back at 100 units worth 1000.
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toInt(), back);
        QCOMPARE(q.value(3).toInt(), 100);
        QCOMPARE(Money::fromVariant(q.value(4)), Money());
        QCOMPARE(Money::fromVariant(q.value(5)), v);
        QCOMPARE(Money::fromVariant(q.value(6)), BillFixture::m("1000"));
    }
}

// Another till's return is simulated by calling SaleReturn::run directly while the screen still
// lists the line.
void TestSaleReturn::aLineIsReturnedOnce() {
    ReturnFixture f;
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    f.sale(id, "100", "0", {{"50", 2, 5, 0, "50"}});
    const qint64 line = f.details.first();
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    // another till takes the line back while this one still lists it
    SaleReturn::Request r;
    r.detailId = line;
    r.memberId = id;
    QCOMPARE(SaleReturn::run(f.db(), r), SaleReturn::Outcome::Done);
    const QString before = f.snapshot();
    // A second run on the same line is refused and writes nothing.
    QCOMPARE(SaleReturn::run(f.db(), r), SaleReturn::Outcome::AlreadyReturned);
    f.returnLine(line);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("该条销售明细已经退货,不能重复退货!"));
    QCOMPARE(f.snapshot(), before);
    // The screen's refused attempt reloads the history, so the returned line is gone.
    QCOMPARE(f.ret.gridModel().rowCount(), 0);
}

// The return uses the member confirmed by find, not the card box's current text. a's card payment
// of 80 goes back to a, 10 + 80 = 90, and b keeps 10.
void TestSaleReturn::actsOnTheConfirmedMember() {
    ReturnFixture f;
    const int a = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("10"));
    const int b = f.memberCard(QStringLiteral("8002"), QStringLiteral("李四"), QStringLiteral("10"));
    f.sale(a, "0", "80", {{"80", 1, 0, 0, "80"}});
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    f.ret.edt_CardNo.text = QStringLiteral("8002"); // typed over, not confirmed
    f.returnLine(f.details.first());
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("退货成功!"));
    QCOMPARE(f.money(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {a}),
             BillFixture::m("90"));
    QCOMPARE(f.money(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {b}),
             BillFixture::m("10"));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT UserID FROM S_SaleDetail WHERE FReturnFlag = 1 AND ProShuliang < 0"))
            .toInt(),
        a);
    // a line of another member's sale is refused, whatever the grid shows
    f.sale(b, "50", "0", {{"50", 1, 0, 0, "50"}});
    SaleReturn::Request r;
    r.detailId = f.details.first();
    r.memberId = a;
    const QString before = f.snapshot();
    // run checks the line's owner against the request's member, independently of the screen.
    QCOMPARE(SaleReturn::run(f.db(), r), SaleReturn::Outcome::OtherMember);
    QCOMPARE(f.snapshot(), before);
}

// A blank card counts as empty; an unknown card is refused as incorrect.
void TestSaleReturn::findRefusals_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << " "
                           << "会员卡卡号不能为空,请输入会员卡号!";
    QTest::newRow("unknown") << "9999"
                             << "录入的卡号不正确,请核对录入的卡号是否正确!";
}

void TestSaleReturn::findRefusals() {
    QFETCH(QString, card);
    QFETCH(QString, message);
    ReturnFixture f;
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    f.sale(id, "100", "0", {{"50", 2, 5, 0, "50"}});
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    QCOMPARE(f.ret.gridModel().rowCount(), 1);
    // A refused lookup after a successful one must clear the loaded member, history and memberId,
    // and put focus back in the card box.
    f.find(card);
    QCOMPARE(f.ui.lastMessage(), message);
    QVERIFY(f.ret.member.lbl_CardNo.text.isEmpty());
    QCOMPARE(f.ret.gridModel().rowCount(), 0);
    QCOMPARE(f.ret.memberId(), 0);
    QCOMPARE(f.ret.takeFocusRequest(nullptr), QStringLiteral("edt_CardNo"));
}

// Declining the question writes nothing and shows no message.
void TestSaleReturn::cancelledQuestionWritesNothing() {
    ReturnFixture f;
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    f.sale(id, "100", "0", {{"50", 2, 5, 0, "50"}});
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    const QString before = f.snapshot();
    f.returnLine(f.details.first(), false);
    QCOMPARE(f.snapshot(), before);
    QVERIFY(f.ui.messages().isEmpty());
    // 取消 clears the member and the history
    f.click(f.ret, f.ret.btnCancel);
    QCOMPARE(f.ret.gridModel().rowCount(), 0);
    QVERIFY(f.ret.member.lbl_Name.text.isEmpty());
}

// Checks the history grid's column captions and a few values of one sale line.
void TestSaleReturn::historyColumns() {
    ReturnFixture f;
    // The guide added here is not what the salesperson column is expected to show.
    f.addGuide(QStringLiteral("小李"));
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"));
    f.sale(id, "100", "0", {{"50", 2, 5, 0, "60"}});
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    QVERIFY(f.ret.btnExcel.enabled);
    // Surrounding spaces in the card number are tolerated.
    f.find(QStringLiteral(" 8001 "));
    QStringList captions;
    for (int c = 0; c < f.ret.gridModel().columnCount(); ++c)
        captions << f.ret.gridModel().headerData(c, Qt::Horizontal).toString();
    QStringList expected{"序号", "姓名", "消费日期", "产品名", "单价",  "折扣价",
                         "数量", "积分", "品牌",     "类别",   "销售员"};
    // The customer number column appears only when not on the server.
    if (!f.t.isServer())
        expected << "顾客编号";
    expected << "备注";
    QCOMPARE(captions, expected);
    QCOMPARE(f.ret.gridModel().text(0, QStringLiteral("姓名")), QStringLiteral("张三"));
    // 折扣价 shows the sold price and 单价 the list price the line was stored with.
    QCOMPARE(f.ret.gridModel().text(0, QStringLiteral("折扣价")), QStringLiteral("50"));
    QCOMPARE(f.ret.gridModel().text(0, QStringLiteral("单价")), QStringLiteral("60"));
    QCOMPARE(f.ret.gridModel().text(0, QStringLiteral("销售员")), QStringLiteral("店员"));
    QCOMPARE(f.ret.gridModel().text(0, QStringLiteral("品牌")), QStringLiteral("本店"));
}

// A sale paid through the bill screen: 2 × 128.6 = 257.2 and 3 × 150 × 0.95 = 427.5, together
// 684.7 on card. Returning both lines must take back everything the sale credited.
void TestSaleReturn::returningEveryLineTakesBackWhatTheSaleCredited() {
    ReturnFixture f;
    f.product(QStringLiteral("T1"), QStringLiteral("紫砂壶"), QStringLiteral("128.6"));
    f.product(QStringLiteral("T2"), QStringLiteral("茶盘"), QStringLiteral("150"));
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("1000"),
                                {{QStringLiteral("User_Num"), 7}, {QStringLiteral("User_MoneyAll"), 3}});
    BillEntryScreen& bill = f.open();
    f.confirm(bill, QStringLiteral("8001"));
    f.addLine(bill, QStringLiteral("T1"), QStringLiteral("2"));
    f.addLine(bill, QStringLiteral("T2"), QStringLiteral("3"), QStringLiteral("0.95"));
    f.ui.whileModal[QStringLiteral("TFrmPayType")] = [](ScreenModel& m) {
        auto& p = static_cast<BillPaymentScreen&>(m);
        p.edt_Card.text = QStringLiteral("684.7");
        p.fire(QStringLiteral("edt_PayZero"), ScreenModel::Event::Enter);
    };
    f.click(bill, bill.btnPayMoney);
    // 12 points a unit twice and 14 three times
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(),
             7 + 24 + 42);
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    QCOMPARE(f.ret.gridModel().rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Row 0 each time: after the first return, the history lists only the remaining line.
        f.ret.grd_History.currentRow = 0;
        f.ui.answers.push_back(true);
        f.click(f.ret, f.ret.btnReturn);
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("退货成功!"));
    }
    // Points, spend and stored value return to their starting 7, 3 and 1000.
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(), 7);
    QCOMPARE(f.money(QStringLiteral("SELECT User_MoneyAll FROM User_Info WHERE User_ID = ?"), {id}),
             BillFixture::m("3"));
    QCOMPARE(f.money(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {id}),
             BillFixture::m("1000"));
    // The header's amount, points, card and units all fall to zero.
    QCOMPARE(f.money(QStringLiteral("SELECT PriceAll FROM S_Sale")), Money());
    QCOMPARE(f.money(QStringLiteral("SELECT JiFenAll FROM S_Sale")), Money());
    QCOMPARE(f.money(QStringLiteral("SELECT FCardAll FROM S_Sale")), Money());
    QCOMPARE(f.scalar(QStringLiteral("SELECT NumAll FROM S_Sale")).toInt(), 0);
    // the inventory counters are back where they were as far as stock goes
    QCOMPARE(f.scalar(QStringLiteral("SELECT sum(Pro_AllCunNum) FROM Pro_Huo")).toInt(), 200);
    QCOMPARE(f.money(QStringLiteral("SELECT sum(Pro_AllSaleJinE) FROM Pro_Huo")), Money());
}

// Card sale of a counted product; the member update is made to fail.
void TestSaleReturn::failingStatementLeavesNothing() {
    ReturnFixture f;
    const qint64 tiao = f.product(QStringLiteral("T1"), QStringLiteral("紫砂壶"), QStringLiteral("60"));
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("10"));
    f.sale(id, "0", "100", {{"50", 2, 5, tiao, "60"}});
    f.ui.showScreen(f.ret, ShowMode::Modeless);
    f.find(QStringLiteral("8001"));
    // the member comes last, after the line, the sale and the article's counters
    f.failOn(QStringLiteral("User_Info"), QStringLiteral("UPDATE"));
    const QString before = f.snapshot();
    f.returnLine(f.details.first());
    QCOMPARE(f.ui.errors().size(), 1);
    // The error names the member-update step, then a newline and the database's text.
    QVERIFY(f.ui.errors().first().startsWith(QStringLiteral("更新个人资料时异常\n")));
    QVERIFY(f.ui.errors().first().contains(QStringLiteral("trigger refused the write")));
    QVERIFY(!f.ui.messages().contains(QStringLiteral("退货成功!")));
    // The line flag, negative copy, sale totals and counters are all undone along with the failed
    // member update.
    QCOMPARE(f.snapshot(), before);
}

VTR_TEST_MAIN(TestSaleReturn)
#include "tst_salereturn.moc"

/*
 * Tests how receipts are laid out from stored sales and how copies are printed. Each database test
 * builds an AppFixture, writes the sale header and detail rows the way a payment screen would
 * (addSale), then calls ReceiptBuilder::build with fixed payment inputs and the fixed time
 * kPrintedAt. The checks compare each line's y position and text. The later tests go through
 * ReceiptPrinter with a recording output, no output at all, or a PDF output, and check copy
 * counts, the error messages shown and the files written.
 */
#include "AppFixture.h"
#include "RecordingReceiptOutput.h"
#include "TestDatabase.h"
#include "base/DateText.h"
#include "base/UnreadableAmount.h"
#include "receipt/PdfReceiptOutput.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/ReceiptPrinter.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {
// One sale detail row: sort is written to ProSortID, price to both ProPrice and ProSalePrice,
// quantity to ProShuliang, remark to OrderOther.
struct Item {
    QString name;
    QString remark;
    int sort;
    QString price;
    int quantity;
};

using Rows = QList<QPair<int, QString>>; // y and text of each receipt line

// Builds n spaces, so expected lines can spell out padding by count.
QString sp(int n) {
    return QString(n, QLatin1Char(' '));
}

// Zero-pads a row id to eight digits, the same form add0(8, id) gives in the serial-number and
// item-code lines.
QString id8(qint64 id) {
    return QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
}

// Matches kTime: the builder is handed this instant, so the printed time line is fixed and does
// not depend on the clock.
const QDateTime kPrintedAt(QDate(2026, 3, 5), QTime(14, 7, 9));
const QString kTime = QStringLiteral("时间：2026-03-05 14:07:09");
const QString kClosingRule =
    QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");

// The sale rows a payment screen leaves: the header (with the sale's points) and its lines.
qint64 addSale(AppFixture& f, int memberId, int points, const QList<Item>& items) {
    // The header has PriceAll 0 and NumAll set to the number of items; only JiFenAll (points) and
    // UserID matter to the receipt checks.
    f.db().exec(
        QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate, "
                       "FBillNo) VALUES (?, 1, 0, 0, ?, ?, ?, 'T1')"),
        {memberId, points, items.size(), DateText::now()});
    // The new id is read back as max(SaleID), which holds only while no other sale is inserted at
    // the same moment.
    const qint64 saleId = f.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toLongLong();
    for (const Item& i : items) {
        f.db().exec(
            QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, "
                           "OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen) "
                           "VALUES (?, ?, 0, ?, 0, ?, ?, ?, ?, ?, 0)"),
            {saleId, memberId, i.sort, i.name, i.remark, i.price, i.price, i.quantity});
    }
    // The detail ids are not returned; tests find them with min(SaleDetailID), because the three
    // rows get consecutive ids.
    return saleId;
}

// Flattens a receipt to (y, text) pairs so a whole layout can be checked with one QCOMPARE that
// also prints the differing row.
Rows rows(const Receipt& r) {
    Rows out;
    for (const ReceiptLine& l : r.lines)
        out.append({l.y, l.text});
    return out;
}

// Keeps only lines at or below y, so receipts of different kinds can be compared from a common
// point on.
Rows rowsFrom(const Receipt& r, int y) {
    Rows out;
    for (const ReceiptLine& l : r.lines) {
        if (l.y >= y)
            out.append({l.y, l.text});
    }
    return out;
}

// Returns the first line printed at exactly y, or nullptr when none is there.
const ReceiptLine* lineAt(const Receipt& r, int y) {
    for (const ReceiptLine& l : r.lines) {
        if (l.y == y)
            return &l;
    }
    return nullptr;
}

// The card number is always "A001"; the printed 会员卡 line takes it from these inputs, not from the
// member row.
ReceiptInputs payment(const QString& due, const QString& cash, const QString& card, const QString& change) {
    return {QStringLiteral("A001"), due, cash, card, change};
}
} // namespace

class TestReceipt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void add0_data();
    void add0();
    void addKongge_data();
    void addKongge();
    void threeLineReceipt();
    void variants_data();
    void variants();
    void emptyFooterPutsTimeAfterPoints();
    void missingHeaderLeavesOutPoints();
    void pointsBeyondRangeRefuseTheReceipt();
    void amountBeyondRangeRefusesTheReceipt();
    void copies_data();
    void copies();
    void failedCopyDoesNotStopTheNext();
    void pdfReadsBack();
};

// add0 pads with leading zeros up to the width, leaves longer numbers whole, and stops at 20
// digits: width 25 with 5 gives 19 zeros and "5".
void TestReceipt::add0_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("result");
    QTest::newRow("8, 123") << 8 << qint64(123) << "00000123";
    QTest::newRow("3, 7") << 3 << qint64(7) << "007";
    QTest::newRow("longer than the width") << 3 << qint64(1234) << "1234";
    QTest::newRow("wider than 20") << 25 << qint64(5) << QString(19, QLatin1Char('0')) + QLatin1Char('5');
}

void TestReceipt::add0() {
    QFETCH(int, width);
    QFETCH(qint64, number);
    QFETCH(QString, result);
    QCOMPARE(ReceiptBuilder::add0(width, number), result);
}

// The expectations follow pad = width minus twice the text's GBK byte length, never below zero:
// "2" at 5 gives 5−2 = 3 spaces, "12.5" at 12 gives 12−8 = 4, "茶" (two GBK bytes) at 12 gives 12−4
// = 8, and a character GBK lacks counts one byte, so 6−2 = 4.
void TestReceipt::addKongge_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("5, 2") << 5 << "2"
                          << "   2";
    QTest::newRow("12, 12.5") << 12 << "12.5"
                              << "    12.5";
    QTest::newRow("5, 100: pad below zero") << 5 << "100"
                                            << "100";
    QTest::newRow("12, empty") << 12 << "" << sp(12);
    QTest::newRow("12, one Chinese character") << 12 << "茶" << sp(8) + QStringLiteral("茶");
    QTest::newRow("as long as the width") << 4 << "茶茶"
                                          << "茶茶";
    QTest::newRow("a character outside GBK counts one byte") << 6 << "😀" << sp(4) + QStringLiteral("😀");
}

void TestReceipt::addKongge() {
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(ReceiptBuilder::addKongge(width, text), result);
}

// Checks a full consumption receipt on 58 mm paper. The whitespace-only piaowei2 and the empty
// piaowei4/5 leave no line, and the remark "   " and the spaces around " 龙井 " are trimmed away.
// Lines are 30 apart, except 38 after the title, an extra 30 after the points block (578 to 638),
// and 300 before the final feed line.
void TestReceipt::threeLineReceipt() {
    AppFixture f;
    f.state.Biaoti = QStringLiteral("Vantrel茶楼");
    f.state.piaowei1 = QStringLiteral("谢谢惠顾");
    f.state.piaowei2 = QStringLiteral("   ");
    f.state.piaowei3 = QStringLiteral("欢迎再来");
    f.state.piaowei4.clear();
    f.state.piaowei5.clear();
    const int member = f.addMember(QStringLiteral("A001"), QStringLiteral("张三"), {{"User_Num", 120}});
    const qint64 sale =
        addSale(f, member, 15,
                {{QStringLiteral("铁观音"), QStringLiteral("少冰"), 3, QStringLiteral("12.5"), 3},
                 {QStringLiteral(" 龙井 "), QStringLiteral("   "), 2, QStringLiteral("12"), 3},
                 {QStringLiteral("瓜子"), QString(), 1, QStringLiteral("8.8"), 1}});
    // Item codes are the sort number followed by the detail id, so the test needs the first id to
    // predict all three codes.
    const qint64 first = f.scalar(QStringLiteral("SELECT min(SaleDetailID) FROM S_SaleDetail")).toLongLong();
    const Receipt r = ReceiptBuilder::build(
        f.db(), f.state, ReceiptKind::Consumption, 58, sale,
        payment(QStringLiteral("82.30"), QStringLiteral(" 50 "), QStringLiteral("32.3"), QStringLiteral("0")),
        kPrintedAt);
    const QString stars(32, QLatin1Char('*'));
    // The cashier number is MyAdminID zero-padded to three digits.
    const QString op = QStringLiteral("%1").arg(f.state.MyAdminID.toInt(), 3, 10, QLatin1Char('0'));
    // The column padding traces to addKongge: quantity "3" at width 5 gets 3 spaces, price "12.5"
    // at width 12 gets 4 and "12" gets 8, and amounts are price × quantity (12.5×3 = 37.5, 12×3 =
    // 36). On the payment lines the padding is 49 minus twice the value's length ("50" gives 45),
    // and 45 minus it after the three-character 总积分 ("120" gives 39).
    const Rows expected = {
        {0, stars},
        {30, QStringLiteral("Vantrel茶楼")},
        {68, stars},
        {98, QStringLiteral("流水号：2008") + id8(sale)},
        {128, QStringLiteral("会员卡：A001        收银员：") + op},
        {158, QStringLiteral("- - - - - - - - - - -  销   售  - - - - - - - - - - - -")},
        {188, QStringLiteral("编码/名称      数量    单  价    金  额")},
        {218, QStringLiteral("铁观音  (少冰)")},
        {248, QStringLiteral("3") + id8(first) + sp(7) + sp(3) + "3" + sp(4) + sp(4) + "12.5" + sp(5) +
                  sp(4) + "37.5"},
        {278, QStringLiteral("龙井")},
        {308, QStringLiteral("2") + id8(first + 1) + sp(7) + sp(3) + "3" + sp(4) + sp(8) + "12" + sp(5) +
                  sp(8) + "36"},
        {338, QStringLiteral("瓜子")},
        {368, QStringLiteral("1") + id8(first + 2) + sp(7) + sp(3) + "1" + sp(4) + sp(6) + "8.8" + sp(5) +
                  sp(6) + "8.8"},
        {398, kClosingRule},
        {428, QStringLiteral("总价格") + sp(32) + QStringLiteral("RMB 82.30")},
        {458, QStringLiteral("现金") + sp(45) + QStringLiteral("50")},
        {488, QStringLiteral("储值") + sp(41) + QStringLiteral("32.3")},
        {518, QStringLiteral("找零") + sp(47) + QStringLiteral("0")},
        {548, QStringLiteral("积分") + sp(45) + QStringLiteral("15")},
        {578, QStringLiteral("总积分") + sp(39) + QStringLiteral("120")},
        {638, QStringLiteral("谢谢惠顾")},
        {668, QStringLiteral("欢迎再来")},
        {698, kTime},
        {728, QStringLiteral("Vantrel会员管理软件提供技术支持")},
        {1028, sp(14) + QStringLiteral(".\r")},
    };
    // Cash " 50 " prints as "50", so payment inputs are trimmed. Points 15 come from the sale
    // header and 120 from the member's User_Num.
    QCOMPARE(rows(r), expected);
    // Only the last line is marked as a feed; its text is a padded dot ending in a carriage
    // return.
    QVERIFY(r.lines.back().feed);
    QCOMPARE(r.saleId, sale);
    QCOMPARE(r.paperMm, 58);

    // 楷体 for the star lines and the bold 12 point title, Arial Narrow 9 point after them
    for (const ReceiptLine& l : r.lines) {
        // The three lines at y 0, 30 and 68 are the star rules and the title between them.
        const bool star = l.y <= 68;
        QCOMPARE(l.face, star ? QStringLiteral("楷体") : QStringLiteral("Arial Narrow"));
        QCOMPARE(l.pointSize, l.y == 30 ? 12 : 9);
        QCOMPARE(l.bold, l.y == 30);
    }
}

// Each row gives a receipt kind, a paper width, the indent expected on header lines, and the
// expected lines from the total onward. For one sold line the closing rule sits at 278 and the
// total at 308.
void TestReceipt::variants_data() {
    QTest::addColumn<ReceiptKind>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("indent");
    QTest::addColumn<Rows>("tail"); // from "总价格" on, for a sale of one line (closing rule at 278)

    const QString total = QStringLiteral("总价格") + sp(32) + QStringLiteral("RMB 37.50");
    // Change 2.5 pads to 49−6 = 43 spaces. After the points there is a 60 gap (458 to 518) before
    // the footer line, then the time.
    const Rows paid = {{338, QStringLiteral("现金") + sp(45) + QStringLiteral("40")},
                       {368, QStringLiteral("储值") + sp(47) + QStringLiteral("0")},
                       {398, QStringLiteral("找零") + sp(43) + QStringLiteral("2.5")},
                       {428, QStringLiteral("积分") + sp(45) + QStringLiteral("37")},
                       {458, QStringLiteral("总积分") + sp(39) + QStringLiteral("237")},
                       {518, QStringLiteral("谢谢惠顾")},
                       {548, kTime}};
    // The 58 mm and 80 mm consumption receipts differ only in the support line's wording; neither
    // is indented.
    QTest::newRow("consumption, 58 mm") << ReceiptKind::Consumption << 58 << QString()
                                        << (Rows{{308, total}} + paid +
                                            Rows{{578, QStringLiteral("Vantrel会员管理软件提供技术支持")},
                                                 {878, sp(14) + QStringLiteral(".\r")}});
    QTest::newRow("consumption, 80 mm") << ReceiptKind::Consumption << 80 << QString()
                                        << (Rows{{308, total}} + paid +
                                            Rows{{578, QStringLiteral("技术支持:Vantrel会员管理软件 ")},
                                                 {878, sp(14) + QStringLiteral(".\r")}});
    // A sales bill has no payment lines and no piaowei footer. Its points lines use wider padding
    // (49 after 积分, 44 after 总积分), and its feed line comes 300 after the support line.
    QTest::newRow("sales bill, 58 mm")
        << ReceiptKind::SalesBill << 58 << QString()
        << Rows{{308, total},
                {338, QStringLiteral("积分") + sp(49) + QStringLiteral("37")},
                {368, QStringLiteral("总积分") + sp(44) + QStringLiteral("237")},
                {428, kTime},
                {458, QStringLiteral("Vantrel会员管理软件提供技术支持")},
                {758, sp(14) + QStringLiteral(".\r")}};
    // On 80 mm a sales bill indents the total, time and support line by 10 spaces and the points
    // lines by 8.
    QTest::newRow("sales bill, 80 mm")
        << ReceiptKind::SalesBill << 80 << sp(10)
        << Rows{{308, sp(10) + total},
                {338, sp(8) + QStringLiteral("积分") + sp(49) + QStringLiteral("37")},
                {368, sp(8) + QStringLiteral("总积分") + sp(44) + QStringLiteral("237")},
                {428, sp(10) + kTime},
                {458, sp(10) + QStringLiteral("技术支持:Vantrel会员管理软件 ")},
                {758, sp(14) + QStringLiteral(".\r")}};
}

// Runs each variant on the same one-line sale: 3 × 12.5 = 37.50 due, 40 cash, 2.5 change, 37
// points and a member total of 237.
void TestReceipt::variants() {
    QFETCH(ReceiptKind, kind);
    QFETCH(int, paper);
    QFETCH(QString, indent);
    QFETCH(Rows, tail);
    AppFixture f;
    f.state.Biaoti = QStringLiteral("Vantrel茶楼");
    f.state.piaowei1 = QStringLiteral("谢谢惠顾");
    f.state.piaowei2 = f.state.piaowei3 = f.state.piaowei4 = f.state.piaowei5 = QString();
    const int member = f.addMember(QStringLiteral("A001"), QStringLiteral("张三"), {{"User_Num", 237}});
    const qint64 sale =
        addSale(f, member, 37, {{QStringLiteral("铁观音"), QString(), 3, QStringLiteral("12.5"), 3}});
    const Receipt r = ReceiptBuilder::build(
        f.db(), f.state, kind, paper, sale,
        payment(QStringLiteral("37.50"), QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("2.5")),
        kPrintedAt);
    QCOMPARE(rowsFrom(r, 308), tail);
    QCOMPARE(r.paperMm, paper);

    // the title only on the consumption receipts
    const ReceiptLine* title = lineAt(r, 30);
    // Checks that the line at y 30 exists only on a consumption receipt.
    QCOMPARE(title != nullptr, kind == ReceiptKind::Consumption);
    // the header lines and the closing rule indented alike, the sold lines never
    const QString stars(32, QLatin1Char('*'));
    // The expected lines use the indent from variants_data. The item name at 218 and the item row
    // at 248 carry no indent, while the closing rule at 278 does.
    QCOMPARE(lineAt(r, 0)->text, indent + stars);
    QCOMPARE(lineAt(r, 68)->text, indent + stars);
    QCOMPARE(lineAt(r, 98)->text, indent + QStringLiteral("流水号：2008") + id8(sale));
    QVERIFY(lineAt(r, 128)->text.startsWith(indent + QStringLiteral("会员卡：A001")));
    QVERIFY(lineAt(r, 158)->text.startsWith(indent + QStringLiteral("- -")));
    QVERIFY(lineAt(r, 188)->text.startsWith(indent + QStringLiteral("编码")));
    QCOMPARE(lineAt(r, 218)->text, QStringLiteral("铁观音"));
    QVERIFY(lineAt(r, 248)->text.startsWith(QStringLiteral("3000")));
    QCOMPARE(lineAt(r, 278)->text, indent + kClosingRule);
}

// Sets every piaowei footer to spaces through the settings, and expects the builder to skip all
// five lines.
void TestReceipt::emptyFooterPutsTimeAfterPoints() {
    AppFixture f;
    for (const char* column : {"piaowei1", "piaowei2", "piaowei3", "piaowei4", "piaowei5"})
        f.setSetting(QLatin1String(column), QStringLiteral("  "));
    const int member = f.addMember(QStringLiteral("A001"), QStringLiteral("张三"), {{"User_Num", 5}});
    const qint64 sale = addSale(f, member, 5, {{QStringLiteral("茶"), QString(), 1, QStringLiteral("5"), 1}});
    const Receipt r = ReceiptBuilder::build(
        f.db(), f.state, ReceiptKind::Consumption, 58, sale,
        payment(QStringLiteral("5.00"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")),
        kPrintedAt);
    // closing rule 278: total 308, payment 338..398, points 428, member's points 458, time 518
    QCOMPARE(lineAt(r, 458)->text, QStringLiteral("总积分") + sp(43) + QStringLiteral("5"));
    // With no footer line, the time takes the first footer slot, 60 after the 总积分 line.
    QCOMPARE(lineAt(r, 518)->text, kTime);
    QCOMPARE(lineAt(r, 548)->text, QStringLiteral("Vantrel会员管理软件提供技术支持"));
}

// Removes the sale header but keeps its detail rows, so the receipt is built from the detail rows
// alone with no points figure.
void TestReceipt::missingHeaderLeavesOutPoints() {
    AppFixture f;
    f.setSetting(QStringLiteral("piaowei1"), QString());
    const int member = f.addMember(QStringLiteral("A001"), QStringLiteral("张三"), {{"User_Num", 99}});
    const qint64 sale = addSale(f, member, 5, {{QStringLiteral("茶"), QString(), 1, QStringLiteral("5"), 1}});
    // After the delete, the sale id is no longer in S_Sale, while its S_SaleDetail rows remain.
    f.db().exec(QStringLiteral("DELETE FROM S_Sale WHERE SaleID = ?"), {sale});
    const Receipt r = ReceiptBuilder::build(
        f.db(), f.state, ReceiptKind::Consumption, 58, sale,
        payment(QStringLiteral("5.00"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")),
        kPrintedAt);
    // after 找零 at 398 comes the time: no 积分, and member 0 has no 总积分
    QCOMPARE(lineAt(r, 398)->text, QStringLiteral("找零") + sp(47) + QStringLiteral("0"));
    // Without the points block the extra gap is gone too: the time follows 找零 by the usual 30.
    QCOMPARE(lineAt(r, 428)->text, kTime);
    for (const ReceiptLine& l : r.lines)
        QVERIFY2(!l.text.contains(QStringLiteral("积分")), qPrintable(l.text));
}

// Writes JiFenAll directly to a value far past any real points total, to check that the builder
// refuses it.
void TestReceipt::pointsBeyondRangeRefuseTheReceipt() {
    AppFixture f;
    const int member = f.addMember(QStringLiteral("A001"), QStringLiteral("张三"), {{"User_Num", 7}});
    const qint64 sale = addSale(f, member, 5, {{QStringLiteral("茶"), QString(), 1, QStringLiteral("5"), 1}});
    f.db().exec(QStringLiteral("UPDATE S_Sale SET JiFenAll = ? WHERE SaleID = ?"),
                {qlonglong(-999'999'999'999'999), sale}); // beyond money, within the server's column
    // a stored figure that cannot be read stops the receipt instead of printing it as 0
    QVERIFY_THROWS_EXCEPTION(
        UnreadableAmount,
        ReceiptBuilder::build(f.db(), f.state, ReceiptKind::SalesBill, 58, sale,
                              payment(QStringLiteral("5.00"), QStringLiteral("5"), QStringLiteral("0"),
                                      QStringLiteral("0")),
                              kPrintedAt));
}

// The line amount 99999999999999 × 99999 is about 1.0×10^19, past the signed 64-bit maximum of
// about 9.2×10^18, so the build must throw overflow_error rather than print a wrapped figure.
void TestReceipt::amountBeyondRangeRefusesTheReceipt() {
    AppFixture f;
    const int member = f.addMember(QStringLiteral("A001"), QStringLiteral("张三"), {});
    const qint64 sale = addSale(
        f, member, 0, {{QStringLiteral("茶"), QString(), 1, QStringLiteral("99999999999999"), 99999}});
    QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                             ReceiptBuilder::build(f.db(), f.state, ReceiptKind::Consumption, 58, sale,
                                                   payment(QStringLiteral("0"), QStringLiteral("0"),
                                                           QStringLiteral("0"), QStringLiteral("0")),
                                                   kPrintedAt));
}

// FPrintCount sets the number of copies and PrintYesOrNo switches printing on or off. PrintBig 2
// selects 80 mm and any other value 58 mm. Zero or negative counts print nothing, and paper 0 is
// unused when nothing prints.
void TestReceipt::copies_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("printYesOrNo");
    QTest::addColumn<int>("printBig");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("paper");
    QTest::newRow("two 80 mm") << 2 << 1 << 2 << 2 << 80;
    QTest::newRow("one 58 mm") << 1 << 1 << 1 << 1 << 58;
    QTest::newRow("PrintBig other than 2 is 58 mm") << 3 << 1 << 0 << 3 << 58;
    QTest::newRow("printing off") << 2 << 0 << 2 << 0 << 0;
    QTest::newRow("no copies") << 0 << 1 << 1 << 0 << 0;
    QTest::newRow("negative copies") << -1 << 1 << 1 << 0 << 0;
}

void TestReceipt::copies() {
    QFETCH(int, count);
    QFETCH(int, printYesOrNo);
    QFETCH(int, printBig);
    QFETCH(int, printed);
    QFETCH(int, paper);
    AppFixture f;
    // The raw reference is kept before ownership moves to the screens, so the test can still read
    // what was recorded.
    auto output = std::make_unique<RecordingReceiptOutput>();
    RecordingReceiptOutput& out = *output;
    f.screens.setReceiptOutput(std::move(output));
    f.setSetting(QStringLiteral("FPrintCount"), count);
    f.setSetting(QStringLiteral("PrintYesOrNo"), printYesOrNo);
    f.setSetting(QStringLiteral("PrintBig"), printBig);
    // Member 0 is written as the sale's user: a copy must still print with no member row behind
    // it.
    const qint64 sale = addSale(f, 0, 0, {{QStringLiteral("茶"), QString(), 1, QStringLiteral("5"), 1}});

    ReceiptPrinter printer(f.screens.context(), f.screens.receipts(), ReceiptKind::SalesBill);
    printer.inputs.cardNo = QStringLiteral("88");
    // printCopies returns the number of failed copies; here none fail and no message is shown.
    QCOMPARE(printer.printCopies(sale), 0);
    QCOMPARE(int(out.printed.size()), printed);
    for (const Receipt& r : out.printed) {
        QCOMPARE(r.paperMm, paper);
        QCOMPARE(r.saleId, sale);
        QCOMPARE(r.kind, ReceiptKind::SalesBill);
        // The card number 88 comes from printer.inputs; on 80 mm the sales-bill header lines carry
        // the 10-space indent.
        QVERIFY(lineAt(r, 128)->text.startsWith((paper == 80 ? sp(10) : QString()) +
                                                QStringLiteral("会员卡：88")));
    }
    QVERIFY(f.ui.messages().isEmpty());
}

// Copies are tried one by one: a failure is reported and counted, and the remaining copies still
// run.
void TestReceipt::failedCopyDoesNotStopTheNext() {
    AppFixture f;
    f.setSetting(QStringLiteral("FPrintCount"), 2);
    f.setSetting(QStringLiteral("PrintYesOrNo"), 1);
    const qint64 sale = addSale(f, 0, 0, {{QStringLiteral("茶"), QString(), 1, QStringLiteral("5"), 1}});
    ReceiptPrinter printer(f.screens.context(), f.screens.receipts(), ReceiptKind::Consumption);

    // no output plugged in: both copies fail, each one reported with the reason on a second line
    QCOMPARE(printer.printCopies(sale), 2);
    QCOMPARE(f.ui.messages().size(), 2);
    for (const QString& message : f.ui.messages()) {
        const QStringList lines = message.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], ReceiptPrinter::PrintErrorText);
        QVERIFY(!lines[1].isEmpty());
    }

    // Records are cleared between phases, so each message count covers only that phase.
    f.ui.clearRecords();
    auto output = std::make_unique<RecordingReceiptOutput>();
    RecordingReceiptOutput& out = *output;
    // The recording output fails its first attempt and succeeds on the second, so printing makes
    // two attempts and records one receipt.
    out.failures = {true, false};
    f.screens.setReceiptOutput(std::move(output));
    QCOMPARE(printer.printCopies(sale), 1);
    QCOMPARE(out.attempts, 2);
    QCOMPARE(int(out.printed.size()), 1);
    QCOMPARE(f.ui.messages(),
             QStringList({QStringLiteral("打印小票错误，请查看小票打印机设置！\nprinter out of paper")}));
    // A failed copy leaves the sale row in place.
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM S_Sale WHERE SaleID = ?"), {sale}).toInt(), 1);

    // a sale whose rows cannot be read fails its receipt the same way, and never throws at the caller
    f.ui.clearRecords();
    // execFixed runs the statement with no bound values; once the detail table is renamed, reading
    // the sale fails inside the builder.
    f.db().execFixed(QStringLiteral("ALTER TABLE S_SaleDetail RENAME TO S_SaleDetail_gone"));
    // Both copies fail and both are reported through messages; printCopies itself does not throw.
    QCOMPARE(printer.printCopies(sale), 2);
    QCOMPARE(f.ui.messages().size(), 2);
}

// Prints a consumption receipt to PDF on both paper widths and reads the text back with
// pdftotext's -layout mode. The test fails, rather than skips, when the tool is absent.
void TestReceipt::pdfReadsBack() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (package poppler-utils) is needed");
    AppFixture f;
    f.state.Biaoti = QStringLiteral("Vantrel茶楼");
    const int member = f.addMember(QStringLiteral("A001"), QStringLiteral("张三"), {{"User_Num", 120}});
    const qint64 sale =
        addSale(f, member, 15,
                {{QStringLiteral("铁观音"), QStringLiteral("少冰"), 3, QStringLiteral("12.5"), 3},
                 {QStringLiteral("奶茶😀"), QString(), 2, QStringLiteral("12"), 3}});
    QTemporaryDir dir;
    // Files go into a folder under a temporary directory that does not exist yet, so the output
    // must create it.
    auto output = std::make_unique<PdfReceiptOutput>(dir.filePath(QStringLiteral("receipts")));
    PdfReceiptOutput& pdf = *output;
    f.screens.setReceiptOutput(std::move(output));
    ReceiptPrinter printer(f.screens.context(), f.screens.receipts(), ReceiptKind::Consumption);
    printer.inputs =
        payment(QStringLiteral("73.50"), QStringLiteral("80"), QStringLiteral("0"), QStringLiteral("6.5"));

    for (const int paper : {58, 80}) {
        // print58 and print80 choose the paper width directly, without the copy-count settings.
        paper == 58 ? printer.print58(sale) : printer.print80(sale);
        const QString file = pdf.lastFile();
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        // pdftotext writes the page text to standard output ("-"), read here as UTF-8.
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& expected :
             {QStringLiteral("Vantrel茶楼"), QStringLiteral("流水号：2008") + id8(sale),
              QStringLiteral("会员卡：A001"), QStringLiteral("铁观音"), QStringLiteral("(少冰)"),
              QStringLiteral("37.5"), QStringLiteral("36"), QStringLiteral("RMB 73.50"),
              QStringLiteral("总积分"), QStringLiteral("120")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        }
        // order kept: header, lines, totals, support line
        QVERIFY(text.indexOf(QStringLiteral("流水号")) < text.indexOf(QStringLiteral("铁观音")));
        QVERIFY(text.indexOf(QStringLiteral("铁观音")) < text.indexOf(QStringLiteral("总价格")));
        QVERIFY(text.indexOf(QStringLiteral("总价格")) < text.indexOf(QStringLiteral("技术支持")));
    }
    // Two prints leave two files, so the second PDF did not replace the first.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("receipts"))).entryList(QDir::Files).size(), 2);
}

// Receipt text is laid out with fonts and painted into PDFs, which needs a QGuiApplication.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    // A nonzero code from TestDatabase::skipCode becomes the exit status, and no test is run.
    if (const int skip = TestDatabase::skipCode())
        return skip;
    TestReceipt tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_receipt.moc"

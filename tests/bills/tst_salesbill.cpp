/*
 * Tests the sales bill screen "TFrmThirdModel", which reads products and their categories from
 * another vendor's PType and PType_CateGory tables in a second database. SalesBillFixture builds
 * on BillFixture. It points the secondary connection at either an SQLite file in a temporary
 * directory or, on server runs, the same server, and it can fill the vendor tables. It opens the
 * database and swaps in a recording receipt output. Each test opens the screen and either confirms
 * a member card or takes a walk-in. It then scans or adds lines and pays through the modal payment
 * screen. Finally it checks messages, rows written, focus and the receipts captured by the
 * recorder.
 */
#include "BillFixture.h"
#include "RecordingReceiptOutput.h"
#include "ReprintCheck.h"
#include "TestMain.h"
#include "bills/BillPaymentScreen.h"
#include "reports/TFTongji.h"
#include "sales/TFrmGoodsQuery.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every text of a receipt, one line each.
QString receiptText(const Receipt& r) {
    // Joins every line's text with newlines, so a test can search the whole receipt with contains;
    // a receipt with no lines gives an empty string.
    QStringList lines;
    for (const ReceiptLine& l : r.lines)
        lines << l.text;
    return lines.join(QLatin1Char('\n'));
}

// The third-party front end: the other vendor's PType and PType_CateGory in a database of their
// own, an SQLite file (or, on the server run, a schema of the server reached as a second
// connection).
struct SalesBillFixture : BillFixture {
    // Ready creates both vendor tables. Missing leaves the second database absent: on the server
    // it is named "no_such_database", and as an SQLite file it is never created. WithoutTables
    // points at a database that lacks PType and PType_CateGory.
    enum class OtherDatabase { Ready, Missing, WithoutTables };
    // Holds other.db for the SQLite runs; the file lives only as long as the fixture.
    QTemporaryDir dir;
    // Non-owning pointer into the output handed to screens at construction; tests read printed,
    // attempts and failures through it.
    RecordingReceiptOutput* printer = nullptr;

    explicit SalesBillFixture(OtherDatabase other = OtherDatabase::Ready) : BillFixture("3") {
        // The config is edited as a copy and only applied by setConfig below, so the secondary
        // settings must all be in place before open is called.
        DbConfig c = db().config();
        if (t.isServer()) {
            c.secondaryKind = DbKind::Server;
            c.secondaryHost = c.host;
            c.secondaryPort = c.port;
            c.secondaryUser = c.user;
            c.secondaryPassword = c.password;
            // On the server the second connection reuses the till's own credentials, database and
            // schema, so vendor tables created by vendor() sit beside the till's tables; Missing
            // swaps in a database name that does not exist.
            c.secondaryDatabaseName =
                other == OtherDatabase::Missing ? QStringLiteral("no_such_database") : c.databaseName;
            c.secondarySchema = c.schema;
        } else {
            // Naming the file does not create it; only vendor() opening it does, which is how
            // Missing leaves no file behind.
            c.secondaryFile = dir.filePath(QStringLiteral("other.db"));
        }
        if (other == OtherDatabase::Ready)
            vendor({QStringLiteral(
                        "CREATE TABLE PType (TypeID INTEGER, UserCode TEXT, FullName TEXT, BarCode TEXT, "
                        "RetailPrice NUMERIC, Category INTEGER, Comment TEXT)"),
                    QStringLiteral("CREATE TABLE PType_CateGory (Code INTEGER, Name TEXT)")});
        else if (other == OtherDatabase::WithoutTables && !t.isServer())
            vendor({QStringLiteral("CREATE TABLE Other (x INTEGER)")});
        // open runs after setConfig so the secondary connection is made with the settings above.
        db().setConfig(c);
        db().open();
        auto output = std::make_unique<RecordingReceiptOutput>();
        // The raw pointer is taken before the move, because after std::move the unique_ptr is
        // empty.
        printer = output.get();
        screens.setReceiptOutput(std::move(output));
    }

    // Statements on the other vendor's database (written here, read-only for the till).
    void vendor(const QStringList& statements, const QVariantList& values = {}) {
        if (t.isServer()) {
            for (const QString& sql : statements) {
                // Statements without values go through execFixed, and those with values go through
                // exec with the bound list.
                if (values.isEmpty())
                    db().execFixed(sql);
                else
                    db().exec(sql, values);
            }
            return;
        }
        {
            // A separate connection name keeps this writer from replacing the till's own
            // connections; it is removed again after each call, so the name can be reused.
            QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vendor"));
            w.setDatabaseName(dir.filePath(QStringLiteral("other.db")));
            QVERIFY(w.open());
            for (const QString& sql : statements) {
                QSqlQuery q(w);
                q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                // A failing statement is reported with its own SQL text.
                QVERIFY2(q.exec(), qPrintable(sql));
            }
            w.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vendor"));
    }
    // UserCode is built from the id: 501 becomes "U501", which goodsSearch expects in the 编码
    // column. Tests pass categories as negatives such as -7, and then expect category code 7 to be
    // shown and saved.
    void product(int typeId, const QString& code, const QString& name, const QString& price, int category,
                 const QString& comment = {}) {
        vendor({QStringLiteral("INSERT INTO PType VALUES (?, ?, ?, ?, ?, ?, ?)")},
               {typeId, QStringLiteral("U%1").arg(typeId), name, code, price, category, comment});
    }
    void category(int code, const QString& name) {
        vendor({QStringLiteral("INSERT INTO PType_CateGory VALUES (?, ?)")}, {code, name});
    }
    // Registers the payment screen's handler before clicking, since the click opens that screen
    // modally and the handler runs while it is shown. The values are captured by copy, and
    // pressing Enter in edt_PayZero settles the payment. Card defaults to "0".
    void pay(BillEntryScreen& s, const QString& cash, const QString& card = QStringLiteral("0")) {
        ui.whileModal[QStringLiteral("TFrmThirdModelPayType")] = [=](ScreenModel& m) {
            auto& p = static_cast<BillPaymentScreen&>(m);
            p.edt_Card.text = card;
            p.edt_Cash.text = cash;
            p.fire(QStringLiteral("edt_PayZero"), ScreenModel::Event::Enter);
        };
        click(s, s.btnPayMoney);
    }
};
} // namespace

class TestSalesBill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanAndAddTheOtherVendorsProduct();
    void unknownBarCodeEmptiesTheBoxes();
    void confirmTexts_data();
    void confirmTexts();
    void unreadableSecondDatabase_data();
    void unreadableSecondDatabase();
    void receipts_data();
    void receipts();
    void printingFailureStillPrintsTheNextCopy();
    void twoBillsInARowCreditTheirOwnPoints();
    void paymentDifferences();
    void goodsSearch();
    void reprintEqualsTheOriginal_data();
    void reprintEqualsTheOriginal();
};

// Scans a vendor product for a member and adds two of it. It checks that the bar code's inventory
// record is left alone even though its id matches.
void TestSalesBill::scanAndAddTheOtherVendorsProduct() {
    SalesBillFixture f;
    f.category(7, QStringLiteral("红茶类"));
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("128.6"), -7,
              QStringLiteral("罐装"));
    // an inventory bar code whose id happens to be the vendor's product id: never touched here
    const qint64 tiao =
        f.BillFixture::product(QStringLiteral("X1"), QStringLiteral("库存"), QStringLiteral("1"));
    // Gives an inventory bar code the same id as the vendor's TypeID 501, so the final checks can
    // show that the sale still does not touch inventory.
    f.db().exec(QStringLiteral("UPDATE Pro_Tiao SET Pro_TiaoID = 501 WHERE Pro_TiaoID = ?"), {tiao});
    const int id =
        f.memberCard(QStringLiteral("80012345678901234567"), QStringLiteral("张三"), QStringLiteral("500"));
    BillEntryScreen& s = f.open("TFrmThirdModel");
    QCOMPARE(s.caption, QStringLiteral("销售"));
    QCOMPARE(s.edt_CardNo.maxLength, 20);
    QVERIFY(s.edt_CardNo.enabled);
    f.confirm(s, QStringLiteral("80012345678901234567"));
    f.scan(s, QStringLiteral("6907"));
    QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.lastMessage()));
    QCOMPARE(s.edt_ProdName.text, QStringLiteral("祁门红茶"));
    QCOMPARE(s.edt_Price.text, QStringLiteral("128.6"));
    QCOMPARE(s.edt_Brand.text, QStringLiteral("红茶类"));  // the category of code 7
    // The sort category comes from the till, not the vendor; the saved ProSortID of 1 below
    // matches it.
    QCOMPARE(s.edt_SortName.text, QStringLiteral("茶水")); // the till's first category
    QCOMPARE(s.edt_Memo.text, QStringLiteral("罐装"));
    // For price 128.6 the points box shows 12.8; twoBillsInARowCreditTheirOwnPoints shows the
    // stored per-unit points as 12.
    QCOMPARE(s.edt_JiFen.text, QStringLiteral("12.8"));
    // After a successful scan the focus moves to the add button.
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("btnJoinIn"));
    s.edt_Num.text = QStringLiteral("2");
    f.click(s, s.btnJoinIn);
    QSqlQuery q = f.db().exec(
        QStringLiteral("SELECT FTiaoID, BrandID, ProSortID, ProSalePrice, ProJiFen FROM S_Order"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 501);
    QCOMPARE(q.value(1).toInt(), 7);
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(Money::fromVariant(q.value(3)), BillFixture::m("128.6"));
    QCOMPARE(q.value(4).toInt(), 12);
    // Stock is read before payment so the same query afterwards can show it unchanged.
    const QString stockBefore =
        f.scalar(QStringLiteral("SELECT Pro_AllCunNum FROM Pro_Huo WHERE Pro_HuoID = "
                                "(SELECT PK.Pro_HuoID FROM Pro_Tiao PT JOIN Pro_Kuan PK ON "
                                "PT.Pro_KuanID = PK.Pro_KuanID WHERE PT.Pro_TiaoID = 501)"))
            .toString();
    // 300 cash covers 2 × 128.6 = 257.2.
    f.pay(s, QStringLiteral("300"));
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT UserID FROM S_Sale")).toInt(), id);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FTiaoID FROM S_SaleDetail")).toInt(), 501);
    // the line's id is the other vendor's: the inventory counters stay as they were
    QCOMPARE(f.scalar(QStringLiteral("SELECT sum(Pro_AllSaleNum) FROM Pro_Huo")).toInt(), 0);
    QCOMPARE(f.scalar(QStringLiteral(
                          "SELECT Pro_AllCunNum FROM Pro_Huo WHERE Pro_HuoID = (SELECT PK.Pro_HuoID FROM "
                          "Pro_Tiao PT JOIN Pro_Kuan PK ON PT.Pro_KuanID = PK.Pro_KuanID WHERE "
                          "PT.Pro_TiaoID = 501)"))
                 .toString(),
             stockBefore);
}

// A failed lookup clears the product boxes and resets price, discount price and quantity to their
// defaults. Focus returns to the bar code box, and adding afterwards writes no order line.
void TestSalesBill::unknownBarCodeEmptiesTheBoxes() {
    SalesBillFixture f;
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("128.6"), -7);
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.walkIn(s);
    f.scan(s, QStringLiteral("6907"));
    QCOMPARE(s.edt_ProdName.text, QStringLiteral("祁门红茶"));
    // The vendor category -7 has no PType_CateGory row with code 7 here, so the brand stays empty.
    QVERIFY(s.edt_Brand.text.isEmpty()); // no category 7 on file
    f.scan(s, QStringLiteral("0000"));
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("根据录入的产品条码,没有找到对应的产品!"));
    QVERIFY(s.edt_ProdName.text.isEmpty() && s.edt_SortName.text.isEmpty());
    QCOMPARE(s.edt_Price.text, QStringLiteral("0"));
    QCOMPARE(s.edt_DisCountPrice.text, QStringLiteral("0"));
    QCOMPARE(s.edt_Num.text, QStringLiteral("1"));
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("edt_ProdTiao"));
    f.click(s, s.btnJoinIn); // the typed bar code is looked up again: still nothing to add
    QCOMPARE(f.count(QStringLiteral("S_Order")), 0);
}

// Each row supplies extra member fields and the message expected when the card is confirmed.
void TestSalesBill::confirmTexts_data() {
    QTest::addColumn<QVariantMap>("member");
    QTest::addColumn<QString>("message");
    QTest::newRow("locked") << QVariantMap{{QStringLiteral("User_Stop"), 1}} << "该卡已被锁定!";
    QTest::newRow("expired") << QVariantMap{{QStringLiteral("User_Date"),
                                             QStringLiteral("2020-01-01 00:00:00")}}
                             << "该卡已过期!";
}

void TestSalesBill::confirmTexts() {
    QFETCH(QVariantMap, member);
    QFETCH(QString, message);
    SalesBillFixture f;
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("0"), member);
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.confirm(s, QStringLiteral("8001"));
    QCOMPARE(f.ui.lastMessage(), message);
    // A rejected card number is cleared from the box.
    QVERIFY(s.edt_CardNo.text.isEmpty());
}

void TestSalesBill::unreadableSecondDatabase_data() {
    QTest::addColumn<int>("other");
    QTest::newRow("missing") << int(SalesBillFixture::OtherDatabase::Missing);
    QTest::newRow("without its tables") << int(SalesBillFixture::OtherDatabase::WithoutTables);
}

// With an unreadable second database, a scan gives exactly one message naming both vendor tables.
// Adding gives a second message, and nothing is recorded as an error. The database snapshot taken
// before the scan must come out identical.
void TestSalesBill::unreadableSecondDatabase() {
    QFETCH(int, other);
    SalesBillFixture f{SalesBillFixture::OtherDatabase(other)};
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.walkIn(s);
    const QString before = f.snapshot();
    f.scan(s, QStringLiteral("6907"));
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY2(f.ui.lastMessage().startsWith(
                 QStringLiteral("读取第三方软件的产品资料(PType、PType_CateGory)时出错")),
             qPrintable(f.ui.lastMessage()));
    f.click(s, s.btnJoinIn);
    QCOMPARE(f.ui.messages().size(), 2);
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(f.snapshot(), before);
    // On SQLite the file exists only for WithoutTables; for Missing it is never made.
    if (!f.t.isServer())
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("other.db"))) ==
                (SalesBillFixture::OtherDatabase(other) !=
                 SalesBillFixture::OtherDatabase::Missing)); // never made
}

void TestSalesBill::receipts_data() {
    // print switches printing on or off, big selects the paper, and copies is the count. widths
    // lists the expected paper width of each captured receipt in order.
    QTest::addColumn<int>("print");
    QTest::addColumn<int>("big");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<int>>("widths");
    // From these rows, big 2 prints on 80 mm paper and big 1 on 58 mm; with printing off or zero
    // copies nothing is captured.
    QTest::newRow("two 80 mm copies") << 1 << 2 << 2 << QList<int>{80, 80};
    QTest::newRow("one 58 mm copy") << 1 << 1 << 1 << QList<int>{58};
    QTest::newRow("printing off") << 0 << 2 << 2 << QList<int>{};
    QTest::newRow("no copies") << 1 << 2 << 0 << QList<int>{};
}

void TestSalesBill::receipts() {
    QFETCH(int, print);
    QFETCH(int, big);
    QFETCH(int, copies);
    QFETCH(QList<int>, widths);
    SalesBillFixture f;
    f.setSetting(QStringLiteral("PrintYesOrNo"), print);
    f.setSetting(QStringLiteral("PrintBig"), big);
    f.setSetting(QStringLiteral("FPrintCount"), copies);
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("128.6"), -7);
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("500"));
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("6907"));
    // The whole 128.6 is paid by card, with no cash.
    f.pay(s, QStringLiteral("0"), QStringLiteral("128.6"));
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!")});
    const qint64 saleId = f.scalar(QStringLiteral("SELECT SaleID FROM S_Sale")).toLongLong();
    QList<int> printed;
    // Every captured copy must carry this sale's id and kind, the card number and the amount.
    for (const Receipt& r : f.printer->printed) {
        printed << r.paperMm;
        QCOMPARE(r.saleId, saleId);
        QCOMPARE(r.kind, ReceiptKind::SalesBill);
        QVERIFY(receiptText(r).contains(QStringLiteral("会员卡：8001")));
        QVERIFY(receiptText(r).contains(QStringLiteral("RMB 128.6")));
    }
    QCOMPARE(printed, widths);
}

// The first of two copies fails, the second still prints, and the sale is saved once. The error
// message comes before the success message.
void TestSalesBill::printingFailureStillPrintsTheNextCopy() {
    SalesBillFixture f;
    f.setSetting(QStringLiteral("PrintYesOrNo"), 1);
    f.setSetting(QStringLiteral("PrintBig"), 1);
    f.setSetting(QStringLiteral("FPrintCount"), 2);
    // Consumed per attempt in order: the first attempt fails, the second succeeds.
    f.printer->failures = {true, false};
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("20"), -7);
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.walkIn(s);
    f.addLine(s, QStringLiteral("6907"));
    f.pay(s, QStringLiteral("20"));
    QCOMPARE(f.printer->attempts, 2);
    QCOMPARE(f.printer->printed.size(), size_t(1));
    QCOMPARE(f.printer->printed[0].saleId,
             f.scalar(QStringLiteral("SELECT SaleID FROM S_Sale")).toLongLong());
    QVERIFY(
        receiptText(f.printer->printed[0]).contains(QStringLiteral("会员卡：        "))); // a walk-in sale
    QCOMPARE(f.ui.messages(),
             QStringList({QStringLiteral("打印小票错误，请查看小票打印机设置！\nprinter out of paper"),
                          QStringLiteral("收款结帐成功，请刷卡，操作下一位客户!")}));
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 1);
}

// Points are credited per bill. The first bill is 2 units at 12 points each, so JiFenAll is 24.
// The second is one 300 item giving 30. The member's User_Num ends at 24 + 30 = 54.
void TestSalesBill::twoBillsInARowCreditTheirOwnPoints() {
    SalesBillFixture f;
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("128.6"), -7);
    f.product(502, QStringLiteral("6908"), QStringLiteral("滇红"), QStringLiteral("300"), -7);
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("0"));
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("6907"), QStringLiteral("2"));
    f.pay(s, QStringLiteral("257.2"));
    // Paying resets the points label for the next customer.
    QCOMPARE(s.lblJiFen.text, QStringLiteral("0"));
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("6908"));
    QCOMPARE(s.lblJiFen.text, QStringLiteral("30"));
    f.pay(s, QStringLiteral("300"));
    QSqlQuery q = f.db().exec(QStringLiteral("SELECT JiFenAll FROM S_Sale ORDER BY SaleID"));
    QVERIFY(q.next());
    QCOMPARE(Money::fromVariant(q.value(0)), Money::fromYuan(24));
    QVERIFY(q.next());
    QCOMPARE(Money::fromVariant(q.value(0)), Money::fromYuan(30));
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ?"), {id}).toInt(), 54);
}

// Card payments are checked against the stored balance when paying, not when confirming. A walk-in
// sale is then booked to the member record whose card number equals the screen's retail number.
void TestSalesBill::paymentDifferences() {
    SalesBillFixture f;
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("88.5"), -7);
    const int id = f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("50"));
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("6907"));
    // The balance is lowered after the card is confirmed, so the 50 asked on the card exceeds the
    // 10 held even though 40 + 50 covers 88.5.
    f.db().exec(QStringLiteral("UPDATE User_Info SET User_ChuZhi = 10 WHERE User_ID = ?"), {id});
    f.pay(s, QStringLiteral("40"), QStringLiteral("50"));
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("储值卡内余额不足，请充值!"));
    QCOMPARE(f.count(QStringLiteral("S_Sale")), 0);
    // After the refusal the payment screen model still exists, and no sale has been written.
    QCOMPARE(f.screen<ScreenModel>("TFrmThirdModelPayType").caption, QStringLiteral("收付款方式"));
    // a walk-in customer is found by card number
    f.ui.closeScreen(s);
    f.open("TFrmThirdModel");
    f.walkIn(s);
    // Creates a member whose card number is the walk-in retail number shown on the screen, so the
    // sale's UserID can be matched to it.
    const int walkIn = f.memberCard(s.lbl_RetailNo.text, QStringLiteral("散客"));
    f.addLine(s, QStringLiteral("6907"));
    f.pay(s, QStringLiteral("100"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT UserID FROM S_Sale")).toInt(), walkIn);
}

// Opens the goods search from the bill in third-party mode and checks its brand list, grid columns
// and filters. Double-clicking a row hands the bar code back to the bill.
void TestSalesBill::goodsSearch() {
    SalesBillFixture f;
    f.category(7, QStringLiteral("红茶类"));
    f.category(8, QStringLiteral("绿茶类"));
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("128.6"), -7);
    f.product(502, QStringLiteral("6908"), QStringLiteral("50%红茶碎"), QStringLiteral("30"), -7);
    f.product(503, QStringLiteral("6909"), QStringLiteral("龙井"), QStringLiteral("300"), -8);
    BillEntryScreen& s = f.open("TFrmThirdModel");
    f.walkIn(s);
    auto& search = f.screen<TFrmGoodsQuery>("TFrmGoodsQuery");
    // Reads one grid column by its header caption, row by row, as the grid currently shows it.
    const auto column = [&search](const char* caption) {
        QStringList out;
        for (int r = 0; r < search.gridModel().rowCount(); ++r)
            out << search.gridModel().text(r, QString::fromUtf8(caption));
        return out;
    };
    // The checks run inside the modal handler because the search screen only holds its data while
    // it is shown by the click at the end.
    f.ui.whileModal[QStringLiteral("TFrmGoodsQuery")] = [&](ScreenModel&) {
        QCOMPARE(search.queryMode(), TFrmGoodsQuery::QueryMode::ThirdParty);
        // The brand list starts with an "all brands" entry followed by the vendor categories.
        QCOMPARE(search.cb_ProBrand.items, QStringList({"全部品牌", "红茶类", "绿茶类"}));
        QStringList captions;
        for (int c = 0; c < search.gridModel().columnCount(); ++c)
            captions << search.gridModel().headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions, QStringList({"序号", "编码", "产品名", "品牌", "条码"}));
        QCOMPARE(column("条码"), QStringList({"6907", "6908", "6909"}));
        QCOMPARE(column("编码"), QStringList({"U501", "U502", "U503"}));
        search.edt_ProCard.text = QStringLiteral("红茶"); // anywhere in the name
        search.fire(QStringLiteral("edt_ProCard"), ScreenModel::Event::Change);
        QCOMPARE(column("条码"), QStringList({"6907", "6908"}));
        search.edt_ProCard.text = QStringLiteral("50%");
        search.fire(QStringLiteral("edt_ProCard"), ScreenModel::Event::Change);
        // "50%" matches only the product whose name contains it, so the percent sign is matched
        // literally and does not act as a wildcard.
        QCOMPARE(column("条码"), QStringList({"6908"}));
        search.edt_ProCard.clear();
        PickList::selectText(search.cb_ProBrand, QStringLiteral("绿茶类"));
        search.fire(QStringLiteral("cb_ProBrand"), ScreenModel::Event::Change);
        QCOMPARE(column("条码"), QStringList({"6909"}));
        PickList::select(search.cb_ProSort, 1); // the category list plays no part
        search.fire(QStringLiteral("cb_ProSort"), ScreenModel::Event::Change);
        QCOMPARE(column("条码"), QStringList({"6909"}));
        search.grd_Goods.currentRow = 0;
        // Picking the first remaining row, 6909, closes the search and fills the bill.
        search.fire(QStringLiteral("grd_Goods"), ScreenModel::Event::DoubleClick);
    };
    f.click(s, s.btnQuery);
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(s.edt_ProdTiao.text, QStringLiteral("6909"));
    QCOMPARE(s.edt_ProdName.text, QStringLiteral("龙井")); // handed over and scanned
    QCOMPARE(s.edt_Brand.text, QStringLiteral("绿茶类"));
}

// A bill's receipt printed at payment, and again from the sales statistics' list of sales.
void TestSalesBill::reprintEqualsTheOriginal_data() {
    QTest::addColumn<bool>("walkIn");
    QTest::addColumn<int>("printBig");
    // walkIn chooses a walk-in sale or the member card 8001, and printBig picks 58 mm for 1 or 80
    // mm for 2.
    QTest::newRow("walk-in, 58 mm") << true << 1;
    QTest::newRow("walk-in, 80 mm") << true << 2;
    QTest::newRow("member, 80 mm") << false << 2;
}

// Prints one copy at payment and then reprints it from the statistics screen's list for today. It
// finds the reprint time in the reprinted lines and compares both receipts with compareReprint.
void TestSalesBill::reprintEqualsTheOriginal() {
    QFETCH(bool, walkIn);
    QFETCH(int, printBig);
    SalesBillFixture f;
    f.setSetting(QStringLiteral("PrintYesOrNo"), 1);
    f.setSetting(QStringLiteral("PrintBig"), printBig);
    f.setSetting(QStringLiteral("FPrintCount"), 1);
    f.product(501, QStringLiteral("6907"), QStringLiteral("祁门红茶"), QStringLiteral("128.6"), -7, QStringLiteral("罐装"));
    f.product(502, QStringLiteral("6908"), QStringLiteral("龙井"), QStringLiteral("20"), -7);
    f.memberCard(QStringLiteral("8001"), QStringLiteral("张三"), QStringLiteral("500"));
    BillEntryScreen& s = f.open("TFrmThirdModel");
    if (walkIn)
        f.walkIn(s);
    else
        f.confirm(s, QStringLiteral("8001"));
    f.addLine(s, QStringLiteral("6907"));
    f.addLine(s, QStringLiteral("6908"), QStringLiteral("3"));
    // 200 covers 128.6 + 3 × 20 = 188.6.
    f.pay(s, QStringLiteral("200"));
    QCOMPARE(f.printer->printed.size(), size_t(1));
    const Receipt original = f.printer->printed[0];

    // The statistics screen is built from the factory and shown modally, so its list reads the
    // sale just saved.
    std::unique_ptr<ScreenModel> made = f.screens.make(QStringLiteral("TFTongji"));
    auto& statistics = static_cast<TFTongji&>(*made);
    f.ui.showScreen(statistics, ShowMode::Modal);
    // Both ends of the range are today, so the single sale made above is the one row listed.
    statistics.dtpFrom.text = statistics.dtpTo.text = DateText::formatDate(QDate::currentDate());
    BillFixture::click(statistics, statistics.btnCount);
    QCOMPARE(statistics.list().rowCount(), 1);
    statistics.grdList.currentRow = 0;
    // Clearing earlier records means the empty message list below covers only the reprint.
    f.ui.clearRecords();
    BillFixture::click(statistics, statistics.btnReprint);
    QCOMPARE(f.ui.messages(), QStringList());
    QCOMPARE(f.printer->printed.size(), size_t(2));
    const Receipt& reprint = f.printer->printed[1];
    QDateTime at;
    for (const ReceiptLine& l : reprint.lines) {
        // The reprint time follows the three-character label "重打：", so mid(3) leaves just the date
        // text.
        if (l.text.trimmed().startsWith(QStringLiteral("重打：")))
            at = DateText::parse(l.text.trimmed().mid(3));
    }
    // The reprint time must be within two seconds of now; an unparsed or missing line leaves at
    // invalid and fails this check.
    QVERIFY(qAbs(at.secsTo(QDateTime::currentDateTime())) <= 2);
    compareReprint(original, reprint, at);
}

VTR_TEST_MAIN(TestSalesBill)
#include "tst_salesbill.moc"

/*
 * Tests the goods search screen TFrmGoodsQuery against the product tables it reads, for each value
 * of the SaoMaYes setting: " 1 " and "1" give the catalogue mode, "2" the inventory mode, and "0"
 * and "9" give Other. QueryFixture seeds rows with plain SQL and registers Opener screens that ask
 * the search for a code through their btnQuery click. openFrom puts a script in ui.whileModal for
 * the search and fires that click, so the script can filter and double-click rows before the test
 * checks what the opener received.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "db/Database.h"
#include "sales/TFrmGoodsQuery.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"

#include <QTest>

namespace {
// Stands in for a sales screen with a "手工" button: it asks the search for a code and takes the
// answer into its code field followed by its scan action.
class Opener : public ScreenModel {
public:
    // codeField names the field that receives the chosen code, so one class can stand in for
    // screens whose code fields are named differently, such as edtCode and edt_ProdTiao.
    Opener(const char* name, const char* codeField, AppFixture& f)
        : ScreenModel(QLatin1String(name), f.ui), code(this, QLatin1String(codeField)), f_(f) {
        // Each scan appends the field's current text, so scanned shows both whether a hand-over
        // happened and what value it carried.
        on(BtnScanCode, Event::Click, [this] { scanned << code.text; });
        on(btnQuery, Event::Click, [this] {
            // The search is looked up by screen name through the fixture's registry; the code is
            // written and the scan fired only when pickProductCode returns a value, so a search
            // closed without a choice leaves both the field and scanned as they were.
            if (const auto chosen =
                    f_.screens.as<GoodsPicker>(QStringLiteral("TFrmGoodsQuery"))->pickProductCode()) {
                code.text = *chosen;
                fire(BtnScanCode.name(), Event::Click);
            }
        });
    }
    Field code;
    Field BtnScanCode{this, "BtnScanCode"};
    Field btnQuery{this, "btnQuery"};
    // Filled only by the BtnScanCode handler above.
    QStringList scanned;

private:
    // The fixture passed in must outlive the Opener, because the btnQuery handler reaches the
    // search through it.
    AppFixture& f_;
};

struct QueryFixture : AppFixture {
    // Bound once when the fixture is built and used by column(), so every helper reads the grid of
    // this one search screen.
    TFrmGoodsQuery& search = screen<TFrmGoodsQuery>("TFrmGoodsQuery");
    // Non-owning; ownership of each Opener passes to screens in opener().
    std::vector<Opener*> openers;

    ~QueryFixture() {
        // Closes every opener this fixture made; they are still owned by screens, so closing is
        // all that happens here.
        for (Opener* o : openers)
            ui.closeScreen(*o);
    }
    Opener& opener(const char* name, const char* codeField) {
        // The reference is taken before the unique_ptr is moved into screens, which leaves it
        // empty; the Opener itself stays where it is.
        auto o = std::make_unique<Opener>(name, codeField, *this);
        Opener& ref = *o;
        screens.add(std::move(o));
        openers.push_back(&ref);
        return ref;
    }
    // Builds the table and column names from the stem, e.g. named("SL_Brand", "Brand", "可口")
    // inserts into SL_Brand (BrandName) and reads BrandID back by that name, giving the id that
    // product() and barCode() store.
    int named(const char* table, const char* stem, const QString& name) {
        const QString t = QLatin1String(table);
        const QString s = QLatin1String(stem);
        db().exec(QStringLiteral("INSERT INTO %1 (%2Name) VALUES (?)").arg(t, s), {name});
        return db().scalar(QStringLiteral("SELECT %2ID FROM %1 WHERE %2Name = ?").arg(t, s), {name}).toInt();
    }
    void product(const QString& card, const QString& name, int sort = 0, int brand = 0,
                 const char* show = "1") {
        // Pro2ShouJia is always 1; show "0" is how C3 is kept out of the catalogue lists in
        // catalogueSearch.
        db().exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2SortID, Pro2BrandID, Pro2Show, "
                                 "Pro2ShouJia) VALUES (?, ?, ?, ?, ?, 1)"),
                  {card, name, sort, brand, QLatin1String(show)});
    }
    // one bar code of the inventory application: article, style and bar code rows
    void barCode(const QString& tiao, const QString& huoName, int sort, int brand, int color, int size) {
        // Article, style and bar code rows get codes derived from the bar code, "H-" and "K-" plus
        // tiao, so every call must use a new bar code.
        db().exec(QStringLiteral("INSERT INTO Pro_Huo (Pro_HuoCard, Pro_HuoName, Pro_SordID, Pro_BrankID) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("H-") + tiao, huoName, sort, brand});
        // Takes the highest id as the row just inserted, which holds because this helper inserts
        // one article and reads it back before the next insert.
        const int huo = scalar(QStringLiteral("SELECT max(Pro_HuoID) FROM Pro_Huo")).toInt();
        db().exec(
            QStringLiteral("INSERT INTO Pro_Kuan (Pro_HuoID, Pro_KuanCard, Pro_KuanXing) VALUES (?, ?, ?)"),
            {huo, QStringLiteral("K-") + tiao, QStringLiteral("常规")});
        const int kuan = scalar(QStringLiteral("SELECT max(Pro_KuanID) FROM Pro_Kuan")).toInt();
        // A colour or size id of 0 leaves the grid's colour cell empty, as T2 and T4 show in
        // inventorySearch.
        db().exec(QStringLiteral("INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID, Pro_TiaoColorID, "
                                 "Pro_TiaoSizeID) VALUES (?, ?, ?, ?)"),
                  {tiao, kuan, color, size});
    }
    QStringList column(const QString& caption) const {
        QStringList out;
        // Reads the search's own grid model row by row, so the list is in the order the screen
        // shows and is empty when nothing matched.
        for (int r = 0; r < search.gridModel().rowCount(); ++r)
            out << search.gridModel().text(r, caption);
        return out;
    }
    // opens the search from this screen's 手工 button and runs the script while it is open
    void openFrom(Opener& o, const std::function<void(TFrmGoodsQuery&)>& script) {
        // The script is copied into the handler, so it stays usable after openFrom returns; tests
        // check its effects only once the fire below returns.
        ui.whileModal[QStringLiteral("TFrmGoodsQuery")] = [script](ScreenModel& m) {
            script(static_cast<TFrmGoodsQuery&>(m));
        };
        o.fire(QStringLiteral("btnQuery"), ScreenModel::Event::Click);
    }
    void choose(TFrmGoodsQuery& s, const QString& code) {
        // The catalogue grid is matched by 编码 and the other modes by 条码; indexOf gives -1 when the
        // code is not listed, and QVERIFY2 then fails with the code as its message.
        const int row = static_cast<int>(column(s.queryMode() == TFrmGoodsQuery::QueryMode::Catalogue
                                                    ? QStringLiteral("编码")
                                                    : QStringLiteral("条码"))
                                             .indexOf(code));
        QVERIFY2(row >= 0, qPrintable(code));
        // The row has to be current before the double-click, since the double-click is what takes
        // the selection.
        s.grd_Goods.currentRow = row;
        s.fire(QStringLiteral("grd_Goods"), ScreenModel::Event::DoubleClick);
    }
};
} // namespace

class TestGoodsQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueSearch_data();
    void catalogueSearch();
    void inventorySearch();
    void handsOverToTheOpenerOnly_data();
    void handsOverToTheOpenerOnly();
    void nobodyWaitingGetsNothing();
    void emptyResultKeepsTheSearchOpen();
    void otherModesListNothing_data();
    void otherModesListNothing();
};

// Each row gives the name text, category and brand to pick, and the catalogue codes expected
// afterwards; all rows share the eight products seeded in catalogueSearch.
void TestGoodsQuery::catalogueSearch_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QStringList>("codes");
    const QString allSorts = QStringLiteral("全部分类");
    const QString allBrands = QStringLiteral("全部品牌");
    QTest::newRow("for sale only") << "" << allSorts << allBrands
                                   << QStringList{"C1", "C2", "C4", "C5", "C6", "C7", "C8"};
    // C2 雪碧可乐 contains 可 but does not start with it, so only C1 is expected.
    QTest::newRow("name prefix, not containment") << "可" << allSorts << allBrands << QStringList{"C1"};
    QTest::newRow("typed with spaces") << "  可 " << allSorts << allBrands << QStringList{"C1"};
    // C5 500果汁 would match if % acted as a wildcard; only C4 may be listed.
    QTest::newRow("percent literal") << "50%" << allSorts << allBrands << QStringList{"C4"};
    // Likewise C8 axb茶 must not match an underscore typed as a wildcard.
    QTest::newRow("underscore literal") << "a_b" << allSorts << allBrands << QStringList{"C7"};
    QTest::newRow("apostrophe literal") << "O'N" << allSorts << allBrands << QStringList{"C6"};
    QTest::newRow("backslash") << "\\" << allSorts << allBrands << QStringList{};
    QTest::newRow("category") << ""
                              << "饮料" << allBrands << QStringList{"C1", "C2"};
    QTest::newRow("brand") << "" << allSorts << "可口" << QStringList{"C1"};
    QTest::newRow("category and name") << "雪"
                                       << "饮料" << allBrands << QStringList{"C2"};
    QTest::newRow("category and brand") << ""
                                        << "饮料"
                                        << "可口" << QStringList{"C1"};
}

void TestGoodsQuery::catalogueSearch() {
    QFETCH(QString, name);
    QFETCH(QString, sort);
    QFETCH(QString, brand);
    QFETCH(QStringList, codes);
    QueryFixture f;
    // The spaces around 1 must still select the catalogue mode, as checked below.
    f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral(" 1 "));
    const int drinks = f.named("SL_ProSort", "ProSort", QStringLiteral("饮料"));
    const int cola = f.named("SL_Brand", "Brand", QStringLiteral("可口"));
    f.product("C1", QStringLiteral("可乐"), drinks, cola);
    f.product("C2", QStringLiteral("雪碧可乐"), drinks);
    f.product("C3", QStringLiteral("可可"), 0, 0, "0");
    f.product("C4", QStringLiteral("50%果汁"));
    f.product("C5", QStringLiteral("500果汁"));
    f.product("C6", QStringLiteral("O'Neil"));
    f.product("C7", QStringLiteral("a_b茶"));
    f.product("C8", QStringLiteral("axb茶"));
    TFrmGoodsQuery& s = f.search;
    f.ui.showScreen(s, ShowMode::Modeless);
    QCOMPARE(s.queryMode(), TFrmGoodsQuery::QueryMode::Catalogue);
    // Only 饮料 and 可口 are added by this test; 茶水 and 本店 are already in the database, and each list
    // starts with its "all" item.
    QCOMPARE(s.cb_ProSort.items, QStringList({"全部分类", "茶水", "饮料"}));
    QCOMPARE(s.cb_ProBrand.items, QStringList({"全部品牌", "本店", "可口"}));
    QCOMPARE(s.cb_ProSort.text, QStringLiteral("全部分类"));
    QCOMPARE(s.gridModel().columnCount(), 5);
    // Eight products minus the hidden C3 leave seven rows.
    QCOMPARE(f.column(QStringLiteral("序号")).size(), 7);

    // each change filters at once; choosing the first items again removes their conditions
    s.edt_ProCard.text = name;
    s.fire(QStringLiteral("edt_ProCard"), ScreenModel::Event::Change);
    PickList::selectText(s.cb_ProSort, sort);
    s.fire(QStringLiteral("cb_ProSort"), ScreenModel::Event::Change);
    PickList::selectText(s.cb_ProBrand, brand);
    s.fire(QStringLiteral("cb_ProBrand"), ScreenModel::Event::Change);
    // None of the filters, including the apostrophe and backslash rows, may raise a message box.
    QVERIFY(f.ui.boxes.isEmpty());
    QCOMPARE(f.column(QStringLiteral("编码")), codes);
    // Firing only the brand change after all three filters are reset must bring back all seven
    // rows.
    s.edt_ProCard.clear();
    PickList::select(s.cb_ProSort, 0);
    PickList::select(s.cb_ProBrand, 0);
    s.fire(QStringLiteral("cb_ProBrand"), ScreenModel::Event::Change);
    QCOMPARE(f.column(QStringLiteral("序号")).size(), 7);
    f.ui.closeScreen(s);
}

void TestGoodsQuery::inventorySearch() {
    QueryFixture f;
    // Mode "2" makes the search list bar codes with their article, style, colour and size.
    f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("2"));
    const int shirts = f.named("SL_ProSort", "ProSort", QStringLiteral("衬衫"));
    const int brand = f.named("SL_Brand", "Brand", QStringLiteral("名牌"));
    const int red = f.named("SL_Color", "Color", QStringLiteral("红"));
    const int large = f.named("SL_Size", "Size", QStringLiteral("L"));
    f.barCode(QStringLiteral("T1"), QStringLiteral("长袖衬衫"), shirts, brand, red, large);
    f.barCode(QStringLiteral("T2"), QStringLiteral("短袖衬衫"), shirts, 0, 0, 0);
    f.barCode(QStringLiteral("T3"), QStringLiteral("长裤"), 0, brand, red, 0);
    f.barCode(QStringLiteral("T4"), QStringLiteral("长_袖"), 0, 0, 0, 0);
    Opener& sale = f.opener("TSale3Form", "edtCode");
    Opener& bill = f.opener("TFrmRetailInputBill", "edt_ProdTiao");
    f.ui.showScreen(bill, ShowMode::Modeless);
    f.openFrom(bill, [&](TFrmGoodsQuery& s) {
        QCOMPARE(s.queryMode(), TFrmGoodsQuery::QueryMode::Inventory);
        QStringList captions;
        for (int c = 0; c < s.gridModel().columnCount(); ++c)
            captions << s.gridModel().headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions,
                 QStringList({"货号", "货名", "款号", "款型", "类名", "品牌", "颜色", "尺码", "条码"}));
        QCOMPARE(f.column(QStringLiteral("条码")), QStringList({"T1", "T2", "T3", "T4"}));
        QCOMPARE(f.column(QStringLiteral("颜色")), QStringList({"红", "", "红", ""}));
        s.edt_ProCard.text = QStringLiteral("长");
        s.fire(QStringLiteral("edt_ProCard"), ScreenModel::Event::Change);
        // 长 matches T1 长袖衬衫, T3 长裤 and T4 长_袖 by their starts, but not T2 短袖衬衫.
        QCOMPARE(f.column(QStringLiteral("条码")), QStringList({"T1", "T3", "T4"}));
        // The underscore is taken literally, so 长_ leaves only T4.
        s.edt_ProCard.text = QStringLiteral("长_");
        s.fire(QStringLiteral("edt_ProCard"), ScreenModel::Event::Change);
        QCOMPARE(f.column(QStringLiteral("条码")), QStringList({"T4"}));
        // The name is changed without its own event, so the sort change that follows must read the
        // name again: 长 with 衬衫 leaves T1.
        s.edt_ProCard.text = QStringLiteral("长");
        PickList::selectText(s.cb_ProSort, QStringLiteral("衬衫"));
        s.fire(QStringLiteral("cb_ProSort"), ScreenModel::Event::Change);
        QCOMPARE(f.column(QStringLiteral("条码")), QStringList({"T1"}));
        // The sort is reset without an event; the brand change then filters with 长 and 名牌, giving
        // T1 and T3 but not T4, which has no brand.
        PickList::select(s.cb_ProSort, 0);
        PickList::selectText(s.cb_ProBrand, QStringLiteral("名牌"));
        s.fire(QStringLiteral("cb_ProBrand"), ScreenModel::Event::Change);
        QCOMPARE(f.column(QStringLiteral("条码")), QStringList({"T1", "T3"}));
        f.choose(s, QStringLiteral("T3"));
    });
    // The chosen row's bar code goes to the bill screen that asked, and sale, though registered,
    // gets nothing.
    QCOMPARE(bill.scanned, QStringList{"T3"}); // the bar code is what goes back
    QVERIFY(sale.scanned.isEmpty());
}

void TestGoodsQuery::handsOverToTheOpenerOnly_data() {
    QTest::addColumn<bool>("saleOpens");
    QTest::newRow("the scanning screen opens, the bill screen waits") << true;
    QTest::newRow("the bill screen opens, the scanning screen waits") << false;
}

void TestGoodsQuery::handsOverToTheOpenerOnly() {
    QFETCH(bool, saleOpens);
    QueryFixture f;
    f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("1"));
    f.product("6901", QStringLiteral("龙井"));
    f.product("6902", QStringLiteral("普洱"));
    Opener& sale = f.opener("TSale3Form", "edtCode");
    Opener& bill = f.opener("TFrmRetailInputBill", "edt_ProdTiao");
    Opener& opening = saleOpens ? sale : bill;
    Opener& other = saleOpens ? bill : sale;
    // The waiting screen is shown first and given text, so any hand-over to it would show as a
    // changed field or a scan.
    f.ui.showScreen(other, ShowMode::Modeless);
    other.code.text = QStringLiteral("untouched");
    f.ui.showScreen(opening, ShowMode::Modeless);
    f.openFrom(opening, [&](TFrmGoodsQuery& s) { f.choose(s, QStringLiteral("6902")); });
    QCOMPARE(opening.code.text, QStringLiteral("6902"));
    QCOMPARE(opening.scanned, QStringList{"6902"});
    QCOMPARE(other.code.text, QStringLiteral("untouched"));
    QVERIFY(other.scanned.isEmpty());
    // The choice closes the search, once.
    QCOMPARE(f.ui.closed.count(QStringLiteral("TFrmGoodsQuery")), 1);
    // closing emptied the name and the lists; they are built again at the next showing
    QVERIFY(f.search.edt_ProCard.text.isEmpty());
    QVERIFY(f.search.cb_ProSort.items.isEmpty() && f.search.cb_ProBrand.items.isEmpty());
}

void TestGoodsQuery::nobodyWaitingGetsNothing() {
    QueryFixture f;
    f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("1"));
    f.product("6901", QStringLiteral("龙井"));
    Opener& sale = f.opener("TSale3Form", "edtCode");
    f.ui.showScreen(sale, ShowMode::Modeless);
    // The same choose script as in openFrom, but registered directly, because no Opener fires
    // btnQuery here.
    f.ui.whileModal[QStringLiteral("TFrmGoodsQuery")] = [&](ScreenModel& m) {
        auto& s = static_cast<TFrmGoodsQuery&>(m);
        f.choose(s, QStringLiteral("6901"));
    };
    // With no pickProductCode call pending, the double-click still closes the search but no screen
    // receives the code.
    f.ui.showScreen(f.search, ShowMode::Modal); // shown without anyone asking
    QVERIFY(sale.code.text.isEmpty());
    QVERIFY(sale.scanned.isEmpty());
    QCOMPARE(f.ui.closed.count(QStringLiteral("TFrmGoodsQuery")), 1);
}

void TestGoodsQuery::emptyResultKeepsTheSearchOpen() {
    QueryFixture f;
    f.setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("1"));
    f.product("6901", QStringLiteral("龙井"));
    Opener& sale = f.opener("TSale3Form", "edtCode");
    f.ui.showScreen(sale, ShowMode::Modeless);
    bool stayedOpen = false;
    f.openFrom(sale, [&](TFrmGoodsQuery& s) {
        s.edt_ProCard.text = QStringLiteral("咖啡");
        s.fire(QStringLiteral("edt_ProCard"), ScreenModel::Event::Change);
        QCOMPARE(s.gridModel().rowCount(), 0);
        // A double-click on an empty grid must neither close the search nor send anything to the
        // opener.
        s.fire(QStringLiteral("grd_Goods"), ScreenModel::Event::DoubleClick);
        stayedOpen = f.ui.isScreenVisible(s);
    });
    QVERIFY(stayedOpen);
    QVERIFY(sale.scanned.isEmpty());
}

void TestGoodsQuery::otherModesListNothing_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("expected");
    // Both a known non-search mode and an unlisted value fall to Other.
    QTest::newRow("plain till") << "0" << int(TFrmGoodsQuery::QueryMode::Other);
    QTest::newRow("unknown mode") << "9" << int(TFrmGoodsQuery::QueryMode::Other);
    // the third-party front end reads the other vendor's products: see tst_salesbill
}

void TestGoodsQuery::otherModesListNothing() {
    QFETCH(QString, mode);
    QFETCH(int, expected);
    QueryFixture f;
    f.setSetting(QStringLiteral("SaoMaYes"), mode);
    f.product("6901", QStringLiteral("龙井"));
    Opener& third = f.opener("TFrmThirdModel", "edt_ProdTiao");
    f.ui.showScreen(third, ShowMode::Modeless);
    f.openFrom(third, [&](TFrmGoodsQuery& s) {
        QCOMPARE(int(s.queryMode()), expected);
        // The category list is filled as in the catalogue, but the brand list holds only its "all"
        // item and the grid stays empty, even after picking category 1.
        QCOMPARE(s.cb_ProSort.items, QStringList({"全部分类", "茶水"}));
        QCOMPARE(s.cb_ProBrand.items, QStringList{"全部品牌"});
        QCOMPARE(s.gridModel().rowCount(), 0);
        PickList::select(s.cb_ProSort, 1);
        s.fire(QStringLiteral("cb_ProSort"), ScreenModel::Event::Change);
        QCOMPARE(s.gridModel().rowCount(), 0);
    });
    // The Other mode must list nothing without reporting any error.
    QVERIFY(f.ui.errors().isEmpty());
}

VTR_TEST_MAIN(TestGoodsQuery)
#include "tst_goodsquery.moc"

/*
 * Tests the product catalogue screen TFPro2: listing and filtering products, showing one, adding,
 * modifying, validating input, filtering price keys, and a failing insert. CatalogueFixture writes
 * categories, brands, units and products straight into the database. open() builds and shows a new
 * screen, which the fixture owns and closes in its destructor. codes(), selectRow() and column()
 * read the grid codes, select a row by code and read stored columns back. editing() and browsing()
 * tell the two states apart by which fields are enabled and which buttons are visible. BtnAppend
 * and BtnModify enter editing; BtnPost, the cancel buttons or a row change return to browsing,
 * while a successful BtnPostAppend stays in adding.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/Money.h"
#include "db/Database.h"
#include "sales/TFPro2.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"
#include "shell/TMain.h"

#include <QTest>

namespace {
// Refusal shown by BtnPost when no product is selected to modify.
const QString kNothingToModify = QStringLiteral("没有选中要修改的产品，不能保存！");

struct CatalogueFixture : AppFixture {
    std::unique_ptr<TFPro2> screen;

    // Every test runs with SaoMaYes set to 1.
    CatalogueFixture() { setSetting(QStringLiteral("SaoMaYes"), QStringLiteral("1")); }
    // Closes the screen if one was opened, before the fixture goes away.
    ~CatalogueFixture() {
        if (screen)
            ui.closeScreen(*screen);
    }

    // Inserts a row into a lookup table whose columns are the stem followed by Name, Show and
    // Order, and returns the id found by name. show "0" keeps the entry out of the screen's
    // choices, and the tests expect a higher order to be offered first.
    int lookup(const char* table, const char* stem, const QString& name, const QString& show = "1",
               int order = 0) {
        const QString t = QLatin1String(table);
        const QString s = QLatin1String(stem);
        // %1 is the table and %2 the stem, set into the statement text; only the values are bound.
        db().exec(QStringLiteral("INSERT INTO %1 (%2Name, %2Show, %2Order) VALUES (?, ?, ?)").arg(t, s),
                  {name, show, order});
        return db().scalar(QStringLiteral("SELECT %2ID FROM %1 WHERE %2Name = ?").arg(t, s), {name}).toInt();
    }
    int sort(const QString& name, const QString& show = "1", int order = 0) {
        return lookup("SL_ProSort", "ProSort", name, show, order);
    }
    int brand(const QString& name, const QString& show = "1", int order = 0) {
        return lookup("SL_Brand", "Brand", name, show, order);
    }
    int unit(const QString& name, const QString& show = "1", int order = 0) {
        return lookup("SL_Danwei", "Danwei", name, show, order);
    }
    // a product written directly (test data)
    int product(const QString& card, const QString& name, const QVariantMap& columns = {}) {
        QVariantMap c{{"Pro2Card", card},    {"Pro2Name", name}, {"Pro2PinYing", "PY"},
                      {"Pro2ShouJia", "10"}, {"Pro2Show", "1"},  {"Pro2TejiaYes", "0"}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            c[it.key()] = it.value();
        // One placeholder per column.
        QStringList marks;
        for (int i = 0; i < c.size(); ++i)
            marks << QStringLiteral("?");
        // QVariantMap keeps its keys sorted, so keys() and values() come out in the same order and
        // each value binds to its own column.
        db().exec(QStringLiteral("INSERT INTO Pro2 (%1) VALUES (%2)")
                      .arg(c.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  c.values());
        // The largest Pro2ID, the row just written.
        return db().scalar(QStringLiteral("SELECT max(Pro2ID) FROM Pro2")).toInt();
    }

    // Replaces any earlier screen with a new one made by the factory for the name TFPro2; the
    // factory's base pointer is taken over and cast.
    TFPro2& open() {
        screen.reset(static_cast<TFPro2*>(screens.make(QStringLiteral("TFPro2")).release()));
        ui.showScreen(*screen, ShowMode::Modeless);
        ui.clearRecords();
        return *screen;
    }
    // Codes of the grid rows, in display order.
    QStringList codes() const {
        QStringList out;
        for (int r = 0; r < screen->gridModel().rowCount(); ++r)
            out << screen->gridModel().text(r, QStringLiteral("编码"));
        return out;
    }
    // Acts like a click on the row with that code: sets the current row and fires the grid's
    // RowChange handler. A code that is not listed fails the check.
    void selectRow(const QString& code) {
        const int row = static_cast<int>(codes().indexOf(code));
        QVERIFY2(row >= 0, qPrintable(code));
        screen->grdProducts.currentRow = row;
        screen->fire(QStringLiteral("grdProducts"), ScreenModel::Event::RowChange);
    }
    // Reads one column of the product with that card straight from the database.
    QVariant column(const QString& col, const QString& card) {
        return db().scalar(QStringLiteral("SELECT %1 FROM Pro2 WHERE Pro2Card = ?").arg(col), {card});
    }
};

// Editing means the code, category and for-sale fields are enabled and both mode buttons are
// hidden.
bool editing(const TFPro2& s) {
    return s.edtCode.enabled && s.cbSort.enabled && s.chkForSale.enabled && !s.BtnAppend.visible &&
           !s.BtnModify.visible;
}

// Browsing means the entry fields are disabled, the append and modify buttons are shown, and all
// four save and cancel buttons are hidden.
bool browsing(const TFPro2& s) {
    return !s.edtCode.enabled && !s.edtRetailPrice.enabled && !s.cbUnit.enabled &&
           !s.chkSpecialPrice.enabled && s.BtnAppend.visible && s.BtnModify.visible &&
           !s.BtnPostAppend.visible && !s.BtnCancelAppend.visible && !s.BtnPost.visible &&
           !s.BtnCancelModify.visible;
}

// Sets code, name and pinyin, then puts jin, shou and pifa into the purchase, retail and wholesale
// price fields, in that order.
void fill(TFPro2& s, const QString& code, const QString& name, const QString& pinyin, const QString& jin,
          const QString& shou, const QString& pifa) {
    s.edtCode.text = code;
    s.edtName.text = name;
    s.edtPinYin.text = pinyin;
    s.edtPurchasePrice.text = jin;
    s.edtRetailPrice.text = shou;
    s.edtWholesalePrice.text = pifa;
}
} // namespace

// Each slot builds its own CatalogueFixture and screen.
class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFreshFromTheMainWindow();
    void listsAndFilters_data();
    void listsAndFilters();
    void showingAProduct();
    void addingStoresExactlyAndStaysInAdding();
    void validation_data();
    void validation();
    void duplicateCodes();
    void modifyingKeepsTheGridFilter();
    void modifyOnAnEmptyGridIsRefused();
    void cancelAndCellClickReturnToBrowsing();
    void priceKeyFilter_data();
    void priceKeyFilter();
    void failingInsertLeavesNothing();
};

// Opens the screen twice from the main window, via the toolbar and the menu, and checks a fresh
// browsing screen each time.
void TestCatalogue::opensFreshFromTheMainWindow() {
    CatalogueFixture f;
    // Two categories with order 5 plus a hidden one; 茶水, which the expected lists also show, is
    // not added here.
    f.sort(QStringLiteral("绿茶"), "1", 5);
    f.sort(QStringLiteral("停用"), "0", 9);
    // The padded name is offered trimmed.
    f.sort(QStringLiteral(" 红茶 "), "1", 5);
    f.product("B", QStringLiteral("后加"));
    // A is not for sale, so it stays out of the default list.
    f.product("A", QStringLiteral("不卖"), {{"Pro2Show", "0"}});
    f.product("C", QStringLiteral("再加"));
    TMain& main = f.screens.main();
    QVERIFY(main.tbProducts.enabled);
    int openings = 0;
    // Runs during each modal showing. It ticks chkIncludeNotForSale before closing, so an unticked
    // box on the second opening shows that the screen was built anew.
    f.ui.whileModal[QStringLiteral("TFPro2")] = [&](ScreenModel& m) {
        auto& s = static_cast<TFPro2&>(m);
        ++openings;
        QCOMPARE(s.caption, QStringLiteral("产品管理"));
        QVERIFY(browsing(s));
        QVERIFY(!s.chkIncludeNotForSale.checked); // a fresh screen every time
        QVERIFY(s.btnExcel.enabled);
        QCOMPARE(s.cbSearchField.text, QStringLiteral("产品名"));
        QCOMPARE(s.cbSortFilter.text, QStringLiteral("全部分类"));
        QCOMPARE(s.cbBrandFilter.text, QStringLiteral("全部品牌"));
        // offered categories by their order descending, then id; trimmed
        QCOMPARE(s.cbSort.items, QStringList({"绿茶", "红茶", "茶水"}));
        QCOMPARE(s.cbSortFilter.items, QStringList({"全部分类", "绿茶", "红茶", "茶水"}));
        // 杯 is the only unit offered.
        QCOMPARE(s.cbUnit.items, QStringList{"杯"});
        QStringList codes;
        for (int r = 0; r < s.gridModel().rowCount(); ++r)
            codes << s.gridModel().text(r, QStringLiteral("编码"));
        QCOMPARE(codes, QStringList({"B", "C"}));
        // The grid's statement is kept in LSql, which stays hidden.
        QVERIFY(s.LSql.text.contains(QLatin1String("Pro2_View_All")));
        QVERIFY(!s.LSql.visible);
        s.chkIncludeNotForSale.checked = true;
        s.fire(QStringLiteral("BtnClose"), ScreenModel::Event::Click);
    };
    main.fire(QStringLiteral("tbProducts"), ScreenModel::Event::Click);
    main.fire(QStringLiteral("mnuProducts"), ScreenModel::Event::Click);
    QCOMPARE(openings, 2);
    // Both showings end through BtnClose.
    QCOMPARE(f.ui.closed.count(QStringLiteral("TFPro2")), 2);
}

// Rows give the search button, the search field, the text, whether not-for-sale products are
// included, the category and brand filters, and the codes expected in order.
void TestCatalogue::listsAndFilters_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("includeAll");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QStringList>("codes");
    const QString all = QStringLiteral("全部分类");
    const QString allBrands = QStringLiteral("全部品牌");
    const auto row = [&](const char* name, const char* button, const char* by, const QString& text,
                         bool includeAll, const QString& sort, const QString& brand,
                         const QStringList& codes) {
        QTest::newRow(name) << QString::fromLatin1(button) << QString::fromUtf8(by) << text << includeAll
                            << sort << brand << codes;
    };
    // The products for sale, in the order listsAndFilters writes them, which is also the order the
    // grid is expected to show.
    const QStringList forSale{"1201", "5120", "50%", "500", "A_B", "AXB", "O’K"};
    row("all for sale", "BtnAll", "产品名", "", false, all, allBrands, forSale);
    row("all, not for sale too", "BtnAll", "产品名", "", true, all, allBrands,
        {"1201", "5120", "3000", "50%", "500", "A_B", "AXB", "O’K"});
    // The special-price search lists 3000 too, although it is not for sale and the box is
    // unticked.
    row("special price, not for sale too", "BtnSpecialPrice", "产品名", "", false, all, allBrands,
        {"5120", "3000"});
    // 12 occurs only in 1201 and 5120.
    row("code contains", "BtnFind", "编码", "12", false, all, allBrands, {"1201", "5120"});
    // % and _ match only themselves: 50% does not find 500, and A_B does not find AXB.
    row("percent is literal", "BtnFind", "编码", "50%", false, all, allBrands, {"50%"});
    row("underscore is literal", "BtnFind", "编码", "A_B", false, all, allBrands, {"A_B"});
    // A lone backslash matches no code.
    row("backslash finds nothing", "BtnFind", "编码", "\\", false, all, allBrands, {});
    // 茶 occurs in four names; 龙井, 碧螺春, 普洱 and 可乐 lack it.
    row("name contains", "BtnFind", "产品名", "茶", false, all, allBrands, {"50%", "A_B", "AXB", "O’K"});
    // The text is trimmed, and its ASCII apostrophe is matched against the typographic one stored
    // in O’Neil茶.
    row("apostrophe searched as typographic", "BtnFind", "产品名", " O'Neil ", false, all, allBrands,
        {"O’K"});
    // Lower-case lj finds the stored LJ.
    row("pinyin in any case", "BtnFind", "拼音首字母", "lj", false, all, allBrands, {"1201"});
    // 可 matches only 可乐, which is not for sale.
    row("name not for sale hidden", "BtnFind", "产品名", "可", false, all, allBrands, {});
    row("name not for sale included", "BtnFind", "产品名", "可", true, all, allBrands, {"3000"});
    // 绿茶 holds 5120 and 3000; 3000 shows only because not-for-sale products are included.
    row("category", "BtnFind", "产品名", "", true, "绿茶", allBrands, {"5120", "3000"});
    row("category and brand", "BtnFind", "产品名", "", true, "绿茶", "名牌", {"5120"});
    // Of the codes containing 5, only 5120 has the brand 名牌.
    row("brand and code", "BtnFind", "编码", "5", false, all, "名牌", {"5120"});
}

void TestCatalogue::listsAndFilters() {
    QFETCH(QString, button);
    QFETCH(QString, by);
    QFETCH(QString, text);
    QFETCH(bool, includeAll);
    QFETCH(QString, sort);
    QFETCH(QString, brand);
    QFETCH(QStringList, codes);
    CatalogueFixture f;
    const int green = f.sort(QStringLiteral("绿茶"));
    const int famous = f.brand(QStringLiteral("名牌"));
    // Written in this order, which the expected code lists follow.
    f.product("1201", QStringLiteral("龙井"), {{"Pro2PinYing", "LJ"}});
    f.product("5120", QStringLiteral("碧螺春"),
              {{"Pro2SortID", green}, {"Pro2BrandID", famous}, {"Pro2TejiaYes", "1"}});
    f.product("3000", QStringLiteral("可乐"),
              {{"Pro2SortID", green}, {"Pro2Show", "0"}, {"Pro2TejiaYes", "1"}});
    f.product("50%", QStringLiteral("折扣茶"));
    f.product("500", QStringLiteral("普洱"));
    f.product("A_B", QStringLiteral("白茶"));
    f.product("AXB", QStringLiteral("黑茶"));
    // Both code and name use the typographic apostrophe ’.
    f.product("O’K", QStringLiteral("O’Neil茶"));
    TFPro2& s = f.open();
    s.edtSearchText.text = text;
    PickList::selectText(s.cbSearchField, by);
    PickList::selectText(s.cbSortFilter, sort);
    PickList::selectText(s.cbBrandFilter, brand);
    s.chkIncludeNotForSale.checked = includeAll;
    // Enters adding first, so each search is also checked to bring the screen back to browsing.
    s.fire(QStringLiteral("BtnAppend"), ScreenModel::Event::Click);
    s.fire(button, ScreenModel::Event::Click);
    QVERIFY(f.ui.boxes.isEmpty());
    QCOMPARE(f.codes(), codes);
    QVERIFY(browsing(s));
    // A search selects the first row, or none when the list is empty.
    QCOMPARE(s.grdProducts.currentRow, codes.isEmpty() ? -1 : 0);
}

void TestCatalogue::showingAProduct() {
    CatalogueFixture f;
    // A hidden category, so the screen cannot offer it when product 2 is shown.
    const int retired = f.sort(QStringLiteral("旧分类"), "0");
    const int famous = f.brand(QStringLiteral("名牌"));
    f.product("1", QStringLiteral("第一"));
    f.product("2", QStringLiteral("第二"),
              {{"Pro2SortID", retired},
               {"Pro2BrandID", famous},
               {"Pro2DanweiID", 1},
               {"Pro2PinYing", "DE"},
               {"Pro2JinJia", "3.5"},
               {"Pro2ShouJia", "12.3456"},
               {"Pro2Chandi", QStringLiteral("杭州")},
               {"Pro2Other", QStringLiteral("新茶")},
               {"Pro2TejiaYes", "1"}});
    TFPro2& s = f.open();
    // Selecting product 2 loads its fields into the editors.
    f.selectRow("2");
    QCOMPARE(s.edtCode.text, QStringLiteral("2"));
    QCOMPARE(s.edtName.text, QStringLiteral("第二"));
    QCOMPARE(s.edtPinYin.text, QStringLiteral("DE"));
    QCOMPARE(s.edtPurchasePrice.text, QStringLiteral("3.5"));
    QCOMPARE(s.edtRetailPrice.text, QStringLiteral("12.3456"));
    QCOMPARE(s.edtWholesalePrice.text, QString()); // no wholesale price
    QCOMPARE(s.edtOrigin.text, QStringLiteral("杭州"));
    QCOMPARE(s.edtRemark.text, QStringLiteral("新茶"));
    QCOMPARE(s.cbSort.text, QString()); // the category is no longer offered
    QCOMPARE(s.cbSort.itemIndex, -1);
    QCOMPARE(s.cbBrand.text, QStringLiteral("名牌"));
    // Unit id 1 is shown as 杯.
    QCOMPARE(s.cbUnit.text, QStringLiteral("杯"));
    QVERIFY(s.chkSpecialPrice.checked);
    QVERIFY(s.chkForSale.checked);
    QVERIFY(browsing(s));

    // saved again without choosing a category: none (0) is stored
    s.fire(QStringLiteral("BtnModify"), ScreenModel::Event::Click);
    // Modifying shows BtnPost and BtnCancelModify, not the append save.
    QVERIFY(editing(s) && s.BtnPost.visible && s.BtnCancelModify.visible && !s.BtnPostAppend.visible);
    s.fire(QStringLiteral("BtnPost"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{"修改成功！"});
    // With no category chosen, 0 is saved. The brand and the four-decimal price are saved
    // unchanged, and the missing wholesale price stays NULL.
    QCOMPARE(f.column("Pro2SortID", "2").toInt(), 0);
    QCOMPARE(f.column("Pro2BrandID", "2").toInt(), famous);
    QCOMPARE(Money::fromVariant(f.column("Pro2ShouJia", "2")), *Money::parse("12.3456"));
    QVERIFY(f.column("Pro2PifaJia", "2").isNull());
}

void TestCatalogue::addingStoresExactlyAndStaysInAdding() {
    CatalogueFixture f;
    // Order 3 puts 名牌 ahead of 本店 in the brand list.
    f.brand(QStringLiteral("名牌"), "1", 3);
    // Id of the unit, read as the first row of SL_Danwei.
    const int cup = f.scalar(QStringLiteral("SELECT DanweiID FROM SL_Danwei")).toInt();
    f.product("1", QStringLiteral("第一"));
    TFPro2& s = f.open();
    // Leftovers that BtnAppend must clear: a code, not for sale, and special price.
    s.edtCode.text = QStringLiteral("left over");
    s.chkForSale.checked = false;
    s.chkSpecialPrice.checked = true;
    s.fire(QStringLiteral("BtnAppend"), ScreenModel::Event::Click);
    QVERIFY(editing(s) && s.BtnPostAppend.visible && s.BtnCancelAppend.visible && !s.BtnPost.visible);
    QCOMPARE(s.edtCode.text, QString());
    QVERIFY(s.chkForSale.checked && !s.chkSpecialPrice.checked);
    // Defaults to 茶水 and to the highest-ordered brand.
    QCOMPARE(s.cbSort.text, QStringLiteral("茶水"));
    QCOMPARE(s.cbBrand.text, QStringLiteral("名牌")); // the higher order first

    // Padding, an ASCII apostrophe and a three-decimal retail price check what gets stored;
    // purchase and wholesale stay empty.
    fill(s, QStringLiteral(" 6901 "), QStringLiteral("it's tea"), QStringLiteral("IT"), QString(),
         QStringLiteral("12.345"), QString());
    s.edtOrigin.text = QStringLiteral(" 杭州 ");
    s.chkSpecialPrice.checked = true;
    // 本店 is brand id 1, as checked below.
    PickList::selectText(s.cbBrand, QStringLiteral("本店"));
    s.fire(QStringLiteral("BtnPostAppend"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{"添加成功！暂不销售的产品，只有选中上面的选择框才能显示。"});
    // Stored with the typographic apostrophe; the code and origin are trimmed, which is why the
    // lookup by 6901 finds the row.
    QCOMPARE(f.column("Pro2Name", "6901").toString(), QStringLiteral("it’s tea"));
    QCOMPARE(f.column("Pro2Chandi", "6901").toString(), QStringLiteral("杭州"));
    // Empty prices are stored as NULL.
    QVERIFY(f.column("Pro2JinJia", "6901").isNull());
    QVERIFY(f.column("Pro2PifaJia", "6901").isNull());
    QCOMPARE(Money::fromVariant(f.column("Pro2ShouJia", "6901")), *Money::parse("12.345"));
    QCOMPARE(f.column("Pro2TejiaYes", "6901").toString(), QStringLiteral("1"));
    QCOMPARE(f.column("Pro2Show", "6901").toString(), QStringLiteral("1"));
    // The default category 茶水 is stored as id 1.
    QCOMPARE(f.column("Pro2SortID", "6901").toInt(), 1);
    QCOMPARE(f.column("Pro2BrandID", "6901").toInt(), 1);
    QCOMPARE(f.column("Pro2DanweiID", "6901").toInt(), cup);
    // ready for the next product
    QVERIFY(editing(s) && s.BtnPostAppend.visible);
    QCOMPARE(s.edtCode.text, QString());
    QCOMPARE(s.edtRetailPrice.text, QString());
    // Fields are reset for the next product, and the grid lists the new code after 1.
    QVERIFY(s.chkForSale.checked && !s.chkSpecialPrice.checked);
    QCOMPARE(f.codes(), QStringList({"1", "6901"}));

    // a product not for sale is stored but not listed
    f.ui.clearRecords();
    fill(s, QStringLiteral("7000"), QStringLiteral("样品"), QStringLiteral("YP"), QStringLiteral("1"),
         QStringLiteral("2"), QStringLiteral("1.5"));
    // Not for sale: stored with Pro2Show 0 and kept out of the list.
    s.chkForSale.checked = false;
    s.fire(QStringLiteral("BtnPostAppend"), ScreenModel::Event::Click);
    // This save also gives exactly one message.
    QCOMPARE(f.ui.messages().size(), 1);
    QCOMPARE(f.column("Pro2Show", "7000").toString(), QStringLiteral("0"));
    QCOMPARE(Money::fromVariant(f.column("Pro2PifaJia", "7000")), *Money::parse("1.5"));
    QCOMPARE(f.codes(), QStringList({"1", "6901"}));
}

// Rows come from the cases table, once for adding and again for modifying where alsoModify is set.
void TestCatalogue::validation_data() {
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("jin");
    QTest::addColumn<QString>("shou");
    QTest::addColumn<QString>("pifa");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    struct Case {
        const char* name;
        const char *code, *pname, *pinyin, *jin, *shou, *pifa, *message, *focus;
        bool alsoModify; // the same checks run before a modification is saved
    };
    // The code error comes before all others: in code first, both the code and the name are empty
    // and the prices invalid, yet only the code error shows. Price text must be a plain number, so
    // a lone or double stop, a minus, letters and a fifteen-digit value are all refused.
    const Case cases[] = {
        {"code empty", "  ", "茶", "C", "", "5", "", "编码不能为空！", "edtCode", true},
        {"code first", "", "", "", ".", ".", "", "编码不能为空！", "edtCode", false},
        {"name empty", "N1", " ", "C", "", "5", "", "产品名不能为空！", "edtName", false},
        {"pinyin empty", "N1", "茶", "", "", "5", "", "拼音首字母不能为空！", "edtPinYin", true},
        {"retail empty", "N1", "茶", "C", "1", "  ", "", "零售价不能为空！", "edtRetailPrice", true},
        {"purchase lone stop", "N1", "茶", "C", ".", "5", "", "进货价必须是数字！", "edtPurchasePrice",
         false},
        {"retail lone stop", "N1", "茶", "C", "", ".", "", "零售价必须是数字！", "edtRetailPrice", true},
        {"wholesale lone stop", "N1", "茶", "C", "", "5", ".", "批发价必须是数字！", "edtWholesalePrice",
         true},
        {"retail two stops", "N1", "茶", "C", "", "1.2.3", "", "零售价必须是数字！", "edtRetailPrice", false},
        {"purchase pasted minus", "N1", "茶", "C", "-3", "5", "", "进货价必须是数字！", "edtPurchasePrice",
         false},
        {"wholesale letters", "N1", "茶", "C", "", "5", "12a", "批发价必须是数字！", "edtWholesalePrice",
         false},
        {"retail too large", "N1", "茶", "C", "", "123456789012345", "", "零售价必须是数字！",
         "edtRetailPrice", false},
    };
    // All adding rows come first, then the modifying ones.
    for (const bool modify : {false, true}) {
        for (const Case& c : cases) {
            if (modify && !c.alsoModify)
                continue;
            // Rows are named "add, <case>" or "modify, <case>".
            QTest::addRow("%s %s", modify ? "modify," : "add,", c.name)
                << modify << QString::fromUtf8(c.code) << QString::fromUtf8(c.pname)
                << QString::fromUtf8(c.pinyin) << QString::fromUtf8(c.jin) << QString::fromUtf8(c.shou)
                << QString::fromUtf8(c.pifa) << QString::fromUtf8(c.message) << QString::fromUtf8(c.focus);
        }
    }
}

void TestCatalogue::validation() {
    QFETCH(bool, modify);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, pinyin);
    QFETCH(QString, jin);
    QFETCH(QString, shou);
    QFETCH(QString, pifa);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    CatalogueFixture f;
    f.product("P1", QStringLiteral("原名"));
    TFPro2& s = f.open();
    // Enters adding or modifying with P1 as the only product.
    s.fire(modify ? QStringLiteral("BtnModify") : QStringLiteral("BtnAppend"), ScreenModel::Event::Click);
    // Takes any focus request already pending, so the read after the save returns only the request
    // the refusal makes.
    s.takeFocusRequest(nullptr);
    fill(s, code, name, pinyin, jin, shou, pifa);
    s.fire(modify ? QStringLiteral("BtnPost") : QStringLiteral("BtnPostAppend"), ScreenModel::Event::Click);
    // Exactly one message and no error: the refusal is a message, not a database failure.
    QCOMPARE(f.ui.messages(), QStringList{message});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(s.takeFocusRequest(nullptr), focus);
    // Nothing was written: still one product, still with its name.
    QCOMPARE(f.count(QStringLiteral("Pro2")), 1);
    QCOMPARE(f.column("Pro2Name", "P1").toString(), QStringLiteral("原名"));
    // The screen stays in the same editing mode so the input can be corrected.
    QVERIFY(editing(s));
    QCOMPARE(modify ? s.BtnPost.visible : s.BtnPostAppend.visible, true);
}

void TestCatalogue::duplicateCodes() {
    CatalogueFixture f;
    f.product("1201", QStringLiteral("龙井"));
    f.product("5120", QStringLiteral("碧螺春"));
    TFPro2& s = f.open();
    s.fire(QStringLiteral("BtnAppend"), ScreenModel::Event::Click);
    // The padded 1201 is still refused, so codes are compared after trimming.
    fill(s, QStringLiteral(" 1201 "), QStringLiteral("新茶"), QStringLiteral("XC"), QString(),
         QStringLiteral("1"), QString());
    s.fire(QStringLiteral("BtnPostAppend"), ScreenModel::Event::Click);
    // Adding and modifying refuse a duplicate with different texts.
    QCOMPARE(f.ui.messages(), QStringList{"此产品编码已经存在，不能重复，请换一个试试！"});
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("edtCode"));
    QCOMPARE(f.count(QStringLiteral("Pro2")), 2);
    QVERIFY(s.BtnPostAppend.visible);

    // modifying a product and keeping its own code is accepted
    s.fire(QStringLiteral("BtnCancelAppend"), ScreenModel::Event::Click);
    f.selectRow("1201");
    s.fire(QStringLiteral("BtnModify"), ScreenModel::Event::Click);
    s.edtName.text = QStringLiteral("西湖龙井");
    f.ui.clearRecords();
    // Saving a product under its own code is not a duplicate.
    s.fire(QStringLiteral("BtnPost"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{"修改成功！"});
    QCOMPARE(f.column("Pro2Name", "1201").toString(), QStringLiteral("西湖龙井"));

    // taking another product's code is refused
    f.selectRow("1201");
    s.fire(QStringLiteral("BtnModify"), ScreenModel::Event::Click);
    // 5120 belongs to the other product.
    s.edtCode.text = QStringLiteral("5120");
    s.edtName.text = QStringLiteral("改名");
    f.ui.clearRecords();
    s.fire(QStringLiteral("BtnPost"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{"这个编码已经存在，不能为重复，请换一个！"});
    QCOMPARE(s.takeFocusRequest(nullptr), QStringLiteral("edtCode"));
    // Neither product has changed.
    QCOMPARE(f.column("Pro2Name", "1201").toString(), QStringLiteral("西湖龙井"));
    QCOMPARE(f.column("Pro2Name", "5120").toString(), QStringLiteral("碧螺春"));
    QVERIFY(s.BtnPost.visible);
}

void TestCatalogue::modifyingKeepsTheGridFilter() {
    CatalogueFixture f;
    f.product("1201", QStringLiteral("龙井"));
    f.product("5120", QStringLiteral("碧螺春"));
    f.product("3000", QStringLiteral("普洱"));
    TFPro2& s = f.open();
    PickList::selectText(s.cbSearchField, QStringLiteral("编码"));
    s.edtSearchText.text = QStringLiteral("12");
    s.fire(QStringLiteral("BtnFind"), ScreenModel::Event::Click);
    // The search statement, expected back unchanged after saving.
    const QString statement = s.LSql.text;
    f.selectRow("5120");
    s.fire(QStringLiteral("BtnModify"), ScreenModel::Event::Click);
    QCOMPARE(s.edtName.text, QStringLiteral("碧螺春"));
    s.edtName.text = QStringLiteral("洞庭碧螺春");
    s.edtRetailPrice.text = QStringLiteral("88.8");
    // Not for sale, so repeating the search drops 5120.
    s.chkForSale.checked = false;
    s.fire(QStringLiteral("BtnPost"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{"修改成功！"});
    QVERIFY(browsing(s));
    QCOMPARE(s.LSql.text, statement);
    QCOMPARE(f.codes(), QStringList({"1201"})); // the same search again: the product left the sale list
    QCOMPARE(Money::fromVariant(f.column("Pro2ShouJia", "5120")), *Money::parse("88.8"));
    QCOMPARE(f.column("Pro2Name", "5120").toString(), QStringLiteral("洞庭碧螺春"));
    QCOMPARE(f.column("Pro2Show", "5120").toString(), QStringLiteral("0"));
    QCOMPARE(f.column("Pro2Name", "1201").toString(), QStringLiteral("龙井"));
}

void TestCatalogue::modifyOnAnEmptyGridIsRefused() {
    CatalogueFixture f;
    f.product("1201", QStringLiteral("龙井"));
    TFPro2& s = f.open();
    s.edtSearchText.text = QStringLiteral("没有这个");
    s.fire(QStringLiteral("BtnFind"), ScreenModel::Event::Click);
    QCOMPARE(s.gridModel().rowCount(), 0);
    // BtnModify enters editing even with no row to modify; the refusal comes only on save.
    s.fire(QStringLiteral("BtnModify"), ScreenModel::Event::Click);
    QVERIFY(editing(s) && s.BtnPost.visible);
    fill(s, QStringLiteral("1201"), QStringLiteral("改"), QStringLiteral("G"), QString(), QStringLiteral("1"),
         QString());
    s.fire(QStringLiteral("BtnPost"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{kNothingToModify});
    QCOMPARE(f.count(QStringLiteral("Pro2")), 1);
    QCOMPARE(f.column("Pro2Name", "1201").toString(), QStringLiteral("龙井"));
    QVERIFY(s.BtnPost.visible);
}

void TestCatalogue::cancelAndCellClickReturnToBrowsing() {
    CatalogueFixture f;
    f.product("1", QStringLiteral("第一"));
    f.product("2", QStringLiteral("第二"));
    TFPro2& s = f.open();
    s.fire(QStringLiteral("BtnAppend"), ScreenModel::Event::Click);
    s.edtName.text = QStringLiteral("打了一半");
    s.fire(QStringLiteral("BtnCancelAppend"), ScreenModel::Event::Click);
    QVERIFY(browsing(s));
    QCOMPARE(s.edtName.text, QStringLiteral("打了一半")); // cancelling keeps the text

    f.selectRow("1");
    s.fire(QStringLiteral("BtnModify"), ScreenModel::Event::Click);
    s.fire(QStringLiteral("BtnCancelModify"), ScreenModel::Event::Click);
    QVERIFY(browsing(s));

    // a click on another product abandons the edit in progress
    s.fire(QStringLiteral("BtnModify"), ScreenModel::Event::Click);
    s.edtName.text = QStringLiteral("不要了");
    // A row change while modifying drops the edit and loads product 2.
    f.selectRow("2");
    QVERIFY(browsing(s));
    QCOMPARE(s.edtName.text, QStringLiteral("第二"));
    // BtnPost fired while browsing has nothing to modify and is refused, so product 1 keeps its
    // name.
    s.fire(QStringLiteral("BtnPost"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{kNothingToModify});
    QCOMPARE(f.column("Pro2Name", "1").toString(), QStringLiteral("第一"));
    QVERIFY(f.ui.errors().isEmpty());
}

// Rows give the text already in a price field, the key typed, and whether that key is accepted.
void TestCatalogue::priceKeyFilter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit") << "" << QChar(u'7') << true;
    QTest::newRow("first full stop") << "12" << QChar(u'.') << true;
    QTest::newRow("second full stop") << "1.5" << QChar(u'.') << false;
    // A second stop is refused even when spaces surround the first.
    QTest::newRow("full stop after spaces") << " 3. " << QChar(u'.') << false;
    QTest::newRow("backspace") << "1.5" << QChar(u'\b') << true;
    QTest::newRow("letter") << "" << QChar(u'a') << false;
    QTest::newRow("minus") << "" << QChar(u'-') << false;
    QTest::newRow("comma") << "1" << QChar(u',') << false;
    // Only ASCII digits count; the full-width 5 is refused.
    QTest::newRow("full-width digit") << "" << QChar(u'５') << false;
}

void TestCatalogue::priceKeyFilter() {
    QFETCH(QString, text);
    QFETCH(QChar, key);
    QFETCH(bool, accepted);
    CatalogueFixture f;
    TFPro2& s = f.open();
    // All three price fields follow the same rule.
    for (Field* price : {&s.edtPurchasePrice, &s.edtRetailPrice, &s.edtWholesalePrice}) {
        price->text = text;
        QCOMPARE(price->accepts(key), accepted);
    }
    QVERIFY(s.edtCode.accepts(QChar(u'.')) && s.edtCode.accepts(QChar(u'a'))); // the code takes any key
}

// Makes every insert into Pro2 fail through a trigger, then saves a new product.
void TestCatalogue::failingInsertLeavesNothing() {
    CatalogueFixture f;
    // On a server, a PostgreSQL function and trigger; otherwise SQLite's RAISE(ABORT). Both fail
    // with the text pro2 is read-only.
    if (f.db().isServer()) {
        f.db().execFixed(QStringLiteral("CREATE FUNCTION refuse_pro2() RETURNS trigger AS $$ BEGIN RAISE "
                                        "EXCEPTION 'pro2 is read-only'; END $$ LANGUAGE plpgsql"));
        f.db().execFixed(QStringLiteral(
            "CREATE TRIGGER refuse_pro2 BEFORE INSERT ON Pro2 FOR EACH ROW EXECUTE FUNCTION refuse_pro2()"));
    } else {
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_pro2 BEFORE INSERT ON Pro2 "
                                        "BEGIN SELECT RAISE(ABORT, 'pro2 is read-only'); END"));
    }
    TFPro2& s = f.open();
    s.fire(QStringLiteral("BtnAppend"), ScreenModel::Event::Click);
    fill(s, QStringLiteral("9"), QStringLiteral("新"), QStringLiteral("X"), QString(), QStringLiteral("1"),
         QString());
    s.fire(QStringLiteral("BtnPostAppend"), ScreenModel::Event::Click);
    // The failure shows as one error carrying the trigger's text, with no success message.
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY(f.ui.errors().first().contains(QLatin1String("pro2 is read-only")));
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(f.count(QStringLiteral("Pro2")), 0);
    QVERIFY(s.BtnPostAppend.visible);
    QCOMPARE(s.edtName.text, QStringLiteral("新")); // the operator's input stays
    // No transaction is left open after the failure.
    QVERIFY(!f.db().inTransaction());
}

VTR_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

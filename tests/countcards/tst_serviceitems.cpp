/*
 * Drives the service-item screens through AppFixture as an operator would, by filling fields and
 * firing buttons, menu commands and grid events, and then checks the rows in TblServiceInfo and
 * TblAddCardCount and the messages and focus requests the UI recorded. The helpers in the
 * anonymous namespace save a service item through the define screen, give a member uses of an
 * item, and look up an item's id by its code. The picker tests set the filters inside a whileModal
 * handler, because that handler runs while TFrmQueryService is shown modally. Each test builds its
 * own AppFixture, so no data carries over from one test to the next.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "countcards/TFrmCountCardSale.h"
#include "countcards/TFrmModiServiceInfo.h"
#include "countcards/TFrmQueryService.h"
#include "countcards/TFrmServiceInfo.h"
#include "screen/SqlGridModel.h"
#include "shell/TMain.h"

#include <QTest>

class TestServiceItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defineValidations_data();
    void defineValidations();
    void codesAreUnique();
    void typedTextIsStoredAsTyped();
    void editChangesNameRemarkAndShowFlag();
    void menuOpensTheScreens();
    void pickerListsTheMembersShownItems_data();
    void pickerListsTheMembersShownItems();
    void pickerHandsTheCodeBackToTheConsumption();
};

namespace {
// Saves one item the way an operator does: it fills all four fields of the define screen and
// presses OK. Every field is set on each call, so a call without a memo clears any memo left from
// the call before.
void define(AppFixture& f, const QString& code, const QString& name, bool shown = true,
            const QString& memo = {}) {
    auto& s = f.screen<TFrmServiceInfo>("TFrmServiceInfo");
    s.edt_ServiceCard.text = code;
    s.edt_ServiceName.text = name;
    s.chkShow.checked = shown;
    s.edtMemo.text = memo;
    AppFixture::fire(s, s.btnOk);
}

// Gives a member uses of one item by inserting directly into TblAddCardCount, with FCount and
// FEnabledCount both set to the same number.
void loadUses(AppFixture& f, int member, int service, int uses) {
    f.db().exec(
        QStringLiteral(
            "INSERT INTO TblAddCardCount (FUserID, FServiceID, FCount, FEnabledCount) VALUES (?, ?, ?, ?)"),
        {member, service, uses, uses});
}

// Finds the item's id from its code. If no row matches, the invalid QVariant's toInt() gives 0.
int serviceId(AppFixture& f, const QString& code) {
    return f.scalar(QStringLiteral("SELECT FID FROM TblServiceInfo WHERE FServiceCard = ?"), {code}).toInt();
}
} // namespace

// A code or name made only of spaces counts as empty. Each row names the message expected and the
// field that should ask for focus.
void TestServiceItems::defineValidations_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no code") << "  "
                             << "洗头"
                             << "服务项目代码不能为空!"
                             << "edt_ServiceCard";
    QTest::newRow("no name") << "X01"
                             << " "
                             << "服务项目名称不能为空!"
                             << "edt_ServiceName";
}

void TestServiceItems::defineValidations() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    AppFixture f;
    auto& s = f.screen<TFrmServiceInfo>("TFrmServiceInfo");
    f.ui.showScreen(s, ShowMode::Modeless);
    // Takes away any focus request that showing the screen left behind, so the check below sees
    // only the request made by the refused save.
    s.takeFocusRequest(nullptr);
    define(f, code, name);
    QCOMPARE(f.ui.messages(), QStringList{message});
    QCOMPARE(s.takeFocusRequest(nullptr), focus);
    // A refused save writes nothing.
    QCOMPARE(f.count(QStringLiteral("TblServiceInfo")), 0);
}

void TestServiceItems::codesAreUnique() {
    AppFixture f;
    auto& s = f.screen<TFrmServiceInfo>("TFrmServiceInfo");
    f.ui.showScreen(s, ShowMode::Modeless);
    QCOMPARE(s.list().rowCount(), 0); // the empty list at show
    // A code with spaces around it, saved as not shown and with a memo.
    define(f, QStringLiteral(" A01 "), QStringLiteral("洗头"), false, QStringLiteral("半小时"));
    QCOMPARE(s.list().rowCount(), 1);
    // The code is stored trimmed: " A01 " becomes "A01".
    QCOMPARE(s.list().text(0, QStringLiteral("代码")), QStringLiteral("A01"));
    // The show column reads differently on the two backends. A server gives display text, while
    // the file database gives the raw 0.
    QCOMPARE(s.list().text(0, QStringLiteral("是否显示")),
             f.db().isServer() ? QStringLiteral("不显示") : QStringLiteral("0"));
    // A save resets the form: the code is emptied and the show box goes back to checked, ready for
    // the next item.
    QVERIFY(s.edt_ServiceCard.text.isEmpty());
    QVERIFY(s.chkShow.checked);

    // The same code with another name is refused with the duplicate message.
    define(f, QStringLiteral("A01"), QStringLiteral("按摩"));
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("定义的服务项目已存在, 不能重复定义!"));
    QCOMPARE(s.list().rowCount(), 0); // the grid shows the empty list until the next save
    bool selected = false;
    // After the duplicate is refused, focus goes back to the code field with its text selected.
    QCOMPARE(s.takeFocusRequest(&selected), QStringLiteral("edt_ServiceCard"));
    QVERIFY(selected);
    QCOMPARE(f.count(QStringLiteral("TblServiceInfo")), 1);

    define(f, QStringLiteral("A02"), QStringLiteral("洗头")); // a name may repeat
    QCOMPARE(s.list().rowCount(), 2);
    // The hidden flag from the first save is stored as 0.
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT FShowed FROM TblServiceInfo WHERE FServiceCard = 'A01'")).toInt(), 0);
}

void TestServiceItems::typedTextIsStoredAsTyped() {
    AppFixture f;
    auto& s = f.screen<TFrmServiceInfo>("TFrmServiceInfo");
    f.ui.showScreen(s, ShowMode::Modeless);
    // Apostrophes in the code, name and memo must round-trip unchanged. The duplicate check must
    // also match a code that contains a quote.
    define(f, QStringLiteral("O'1"), QStringLiteral("Tom's"), true, QStringLiteral("it's"));
    // This second save is refused, so the name from the first save is kept.
    define(f, QStringLiteral("O'1"), QStringLiteral("again"));
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("定义的服务项目已存在, 不能重复定义!"));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT FServiceName FROM TblServiceInfo WHERE FServiceCard = ?"), {"O'1"})
            .toString(),
        QStringLiteral("Tom's"));
    // Only one row exists, so no WHERE clause is needed.
    QCOMPARE(f.scalar(QStringLiteral("SELECT FMemo FROM TblServiceInfo")).toString(), QStringLiteral("it's"));
}

void TestServiceItems::editChangesNameRemarkAndShowFlag() {
    AppFixture f;
    auto& s = f.screen<TFrmServiceInfo>("TFrmServiceInfo");
    f.ui.showScreen(s, ShowMode::Modeless);
    define(f, QStringLiteral("B01"), QStringLiteral("足浴"), true, QStringLiteral("旧"));
    define(f, QStringLiteral("B02"), QStringLiteral("修脚"));
    // Rows are listed in the order they were saved, so row 1 is B02.
    s.grdServices.currentRow = 1;
    // Runs while the edit dialog is shown modally. It checks that the dialog was filled from the
    // selected row. It then tries a blank name, which must be refused while the dialog stays open,
    // and finally saves a name with an apostrophe, a two-line memo and an unchecked show box.
    f.ui.whileModal[QStringLiteral("TFrmModiServiceInfo")] = [&f](ScreenModel& m) {
        auto& e = static_cast<TFrmModiServiceInfo&>(m);
        QCOMPARE(e.edt_ServiceCode.text, QStringLiteral("B02"));
        QCOMPARE(e.lblTempServiceCode.text, QStringLiteral("B02"));
        QCOMPARE(e.edt_ServiceName.text, QStringLiteral("修脚"));
        QVERIFY(e.chkShow.checked);
        e.edt_ServiceName.text = QStringLiteral(" ");
        AppFixture::fire(e, e.btnOk);
        QCOMPARE(f.ui.lastMessage(), QStringLiteral("服务项目名称不能为空!"));
        e.edt_ServiceName.text = QStringLiteral("修脚'精");
        e.mmOther.text = QStringLiteral("新\n备注");
        e.chkShow.checked = false;
        AppFixture::fire(e, e.btnOk);
    };
    // Clears what was recorded so far, so that the shown and closed checks count only what the
    // double click caused.
    f.ui.clearRecords();
    s.fire(QStringLiteral("grdServices"), ScreenModel::Event::DoubleClick);
    QCOMPARE(f.ui.shown.size(), 1);
    QCOMPARE(f.ui.closed.count(QStringLiteral("TFrmModiServiceInfo")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT FServiceName FROM TblServiceInfo WHERE FServiceCard = 'B02'"))
                 .toString(),
             QStringLiteral("修脚'精"));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT FMemo FROM TblServiceInfo WHERE FServiceCard = 'B02'")).toString(),
        QStringLiteral("新\n备注"));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT FShowed FROM TblServiceInfo WHERE FServiceCard = 'B02'")).toInt(), 0);
    // The other row is left untouched.
    QCOMPARE(f.scalar(QStringLiteral("SELECT FServiceName FROM TblServiceInfo WHERE FServiceCard = 'B01'"))
                 .toString(),
             QStringLiteral("足浴"));
    QCOMPARE(s.list().rowCount(), 2); // the define screen shows the list again
}

void TestServiceItems::menuOpensTheScreens() {
    AppFixture f;
    TMain& main = f.screens.main();
    // Refreshes the commands' enabled state before it is read.
    main.refreshCommands();
    for (const char* command : {"tbCountCard", "mnuServiceItems", "mnuCountTopUp", "mnuCountSale",
                                "mnuCountQuery", "mnuCountStatistics", "mnuCountReturn"}) {
        QVERIFY2(main.field(QLatin1String(command))->enabled, command);
        main.fire(QLatin1String(command), ScreenModel::Event::Click);
    }
    QStringList opened;
    for (const auto& s : f.ui.shown)
        opened << s.screen;
    // The screens open in the order of the commands above, one per click: the toolbar button opens
    // TJiciForm and each menu item opens its own screen.
    QCOMPARE(opened, QStringList({"TJiciForm", "TFrmServiceInfo", "TFrmAddCardCount", "TFrmCountCardSale",
                                  "TFrmServiceInfoQuery", "TFrmCardCountStatics", "TFrmCardCountReturn"}));
}

// Member C1 has uses of S1, S_2, S%3 and the hidden H4. An empty card lists nothing. The "_" and
// "%" filters match only the code that contains that character, so they are not treated as LIKE
// wildcards. The "S" code filter combined with the name filter keeps only S1.
void TestServiceItems::pickerListsTheMembersShownItems_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("codeFilter");
    QTest::addColumn<QString>("nameFilter");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all shown items of the member") << "C1"
                                                   << ""
                                                   << "" << QStringList{"S1", "S_2", "S%3"};
    QTest::newRow("no member shown") << ""
                                     << ""
                                     << "" << QStringList{};
    QTest::newRow("code part") << "C1"
                               << "1"
                               << "" << QStringList{"S1"};
    QTest::newRow("underscore taken literally") << "C1"
                                                << "_"
                                                << "" << QStringList{"S_2"};
    QTest::newRow("percent taken literally") << "C1"
                                             << "%"
                                             << "" << QStringList{"S%3"};
    QTest::newRow("name part") << "C1"
                               << ""
                               << "修" << QStringList{"S_2"};
    QTest::newRow("apostrophe in name") << "C1"
                                        << ""
                                        << "'s" << QStringList{"S%3"};
    QTest::newRow("both filters") << "C1"
                                  << "S"
                                  << "洗" << QStringList{"S1"};
}

void TestServiceItems::pickerListsTheMembersShownItems() {
    QFETCH(QString, card);
    QFETCH(QString, codeFilter);
    QFETCH(QString, nameFilter);
    QFETCH(QStringList, codes);
    AppFixture f;
    const int m1 = f.addMember(QStringLiteral("C1"), QStringLiteral("甲"));
    const int m2 = f.addMember(QStringLiteral("C2"), QStringLiteral("乙"));
    define(f, QStringLiteral("S1"), QStringLiteral("洗头"));
    define(f, QStringLiteral("S_2"), QStringLiteral("修脚"));
    define(f, QStringLiteral("S%3"), QStringLiteral("Tom's"));
    // Hidden, so it must never be listed, even though C1 has uses of it.
    define(f, QStringLiteral("H4"), QStringLiteral("隐藏"), false);
    for (const char* code : {"S1", "S_2", "S%3", "H4"})
        loadUses(f, m1, serviceId(f, QLatin1String(code)), 5);
    // C2 also has uses of S1. S1 must still be listed only once for C1.
    loadUses(f, m2, serviceId(f, QStringLiteral("S1")), 5);
    auto& picker = f.screen<TFrmQueryService>("TFrmQueryService");
    QStringList listed;
    f.ui.whileModal[QStringLiteral("TFrmQueryService")] = [&](ScreenModel&) {
        picker.edtServiceCard.text = codeFilter;
        picker.edtServiceName.text = nameFilter;
        // The Change event on the name field runs the query with both filters.
        AppFixture::fire(picker, picker.edtServiceName, ScreenModel::Event::Change);
        for (int r = 0; r < picker.list().rowCount(); ++r)
            listed << picker.list().text(r, QStringLiteral("计次项目代码"));
    };
    // The handler never picks a row, so closing the picker returns no code.
    QCOMPARE(picker.pickServiceCode(card), std::nullopt); // closed without a choice
    QCOMPARE(listed, codes);
    // No error box appears, even for the quote and wildcard filters.
    QVERIFY(f.ui.errors().isEmpty());
}

void TestServiceItems::pickerHandsTheCodeBackToTheConsumption() {
    AppFixture f;
    const int m = f.addMember(QStringLiteral("C1"), QStringLiteral("甲"));
    define(f, QStringLiteral("S1"), QStringLiteral("洗头"));
    // Both items share one name, so the picked item must be told apart by its code.
    define(f, QStringLiteral("S2"), QStringLiteral("洗头")); // same name, another item
    loadUses(f, m, serviceId(f, QStringLiteral("S1")), 2);
    loadUses(f, m, serviceId(f, QStringLiteral("S2")), 7);
    auto& sale = f.screen<TFrmCountCardSale>("TFrmCountCardSale");
    f.ui.showScreen(sale, ShowMode::Modeless);
    sale.edtUserCard.text = QStringLiteral("C1");
    // Loads member C1 into the sale screen first, so that the picker lists that member's items.
    AppFixture::fire(sale, sale.btnOk);
    f.ui.whileModal[QStringLiteral("TFrmQueryService")] = [](ScreenModel& m) {
        auto& p = static_cast<TFrmQueryService&>(m);
        QCOMPARE(p.list().rowCount(), 2);
        // The code filter "2" leaves only S2, which is row 0 when the double click picks it.
        p.edtServiceCard.text = QStringLiteral("2");
        AppFixture::fire(p, p.edtServiceCard, ScreenModel::Event::Change);
        p.grdServices.currentRow = 0;
        p.fire(QStringLiteral("grdServices"), ScreenModel::Event::DoubleClick);
    };
    AppFixture::fire(sale, sale.btnQuery);
    QCOMPARE(sale.edtServiceCard.text, QStringLiteral("S2"));
    // The usable count comes from S2's own row (7), not from S1's (2).
    QCOMPARE(sale.edtEnabledCount.text, QStringLiteral("7"));
    // The sale count starts at 1 once an item is picked.
    QCOMPARE(sale.edtSaleCount.text, QStringLiteral("1"));
    auto& picker = f.screen<TFrmQueryService>("TFrmQueryService");
    QVERIFY(picker.edtServiceCard.text.isEmpty()); // emptied on closing
    // The picker is hidden again after it hands back the code.
    QVERIFY(!f.ui.isScreenVisible(picker));
}

VTR_TEST_MAIN(TestServiceItems)
#include "tst_serviceitems.moc"

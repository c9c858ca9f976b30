/*
 * Round-trips the hostile corpus through the till's own screens on one shared, logged-in database.
 * Each row types a corpus text or amount into a screen and fires its handlers. It then reads the
 * tables. A value that InputRefused::isStorable rejects must leave nothing written and show only
 * the refusal message. Any other value must be stored as its cleaned text and be found again by
 * the screens' own searches. Every row takes a fresh key from key(), so rows never meet on a card
 * or product code. Further tests cover receipt bytes for characters the printer cannot print, a
 * refused count-card remark that must undo the whole consumption, and the settings grid taking,
 * refusing or dropping a row.
 */
#include "../countcards/CountCardData.h"
#include "AppFixture.h"
#include "HostileCorpus.h"
#include "HostileUi.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Gbk.h"
#include "base/InputRefused.h"
#include "base/Money.h"
#include "base/TextRules.h"
#include "countcards/TFrmCountCardSale.h"
#include "countcards/TFrmServiceInfo.h"
#include "members/TAddMoney_Frm.h"
#include "members/TCreateCard.h"
#include "members/TFrmQueryUserInfo.h"
#include "members/TViewForm.h"
#include "receipt/EscPosEncoder.h"
#include "receipt/ReceiptBuilder.h"
#include "sales/TFPro2.h"
#include "sales/TPayType_Frm.h"
#include "sales/TSaleForm.h"
#include "screen/EditableListModel.h"
#include "screen/GridNavigator.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"
#include "shell/TOptionForm.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QTest>

namespace {
using Event = ScreenModel::Event;

// The only message expected whenever a text cannot be stored: no error box, no other message.
const QString kRefused = QStringLiteral("输入的内容含有无法保存的字符，请修改后再试！");

// A logged-in till whose questions are all answered yes.
struct HostileFixture : AppFixture {
    // A second UI whose yes/no, OK/cancel and text prompts all answer yes or the corpus text.
    // hostileScreens shares the fixture's database and login state with it, so screens reached
    // through on() answer their questions unattended, while f.screen uses the fixture's ordinary
    // UI.
    HostileUi hostile;
    AppScreens hostileScreens{t.unopened(), state, hostile};

    // Finds the screen by name among hostileScreens and casts it without a check, so the name must
    // belong to a screen of type T.
    template <class T> T& on(const char* name) {
        return static_cast<T&>(*hostileScreens.find(QLatin1String(name)));
    }
};

// What a line edit holds once the text is pasted into it.
QString pasted(const Field& f, const QString& text) {
    // Copies a line edit's length cap: a maxLength of 0 or below means no cap, otherwise maxLength
    // 10 keeps the first 10 characters.
    return f.maxLength > 0 ? text.left(f.maxLength) : text;
}

bool storable(const QString& text) {
    return InputRefused::isStorable(text);
}
} // namespace

// True if any cell, trimmed, equals text exactly. A null model gives false, because the row loop
// tests grid before reading rowCount.
bool listed(const QAbstractItemModel* grid, const QString& text) {
    for (int r = 0; grid && r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->index(r, c).data().toString().trimmed() == text)
                return true;
        }
    }
    return false;
}

// One till for all rows (a fresh database per row would take most of the run): each row works
// on a key of its own.
class TestHostileRoundTrip : public QObject {
    Q_OBJECT
    std::unique_ptr<HostileFixture> fixture_;
    int row_ = 0;
    // Prefix plus a counter raised before use, so successive calls give "H1", "P2", "S3". The keys
    // are unique across all tests and rows because row_ lives as long as the test object.
    QString key(const char* prefix) { return QLatin1String(prefix) + QString::number(++row_); }

private Q_SLOTS:
    // One fixture for the whole class, built before the first test and destroyed after the last;
    // the data rows depend on this sharing.
    void initTestCase() { fixture_ = std::make_unique<HostileFixture>(); }
    void cleanupTestCase() { fixture_.reset(); }
    void memberTexts_data() { HostileCorpus::addRows(HostileCorpus::texts()); }
    void memberTexts();
    void productName_data() { HostileCorpus::addRows(HostileCorpus::texts()); }
    void productName();
    void serviceName_data() { HostileCorpus::addRows(HostileCorpus::texts()); }
    void serviceName();
    void rechargeAmount_data() { HostileCorpus::addRows(HostileCorpus::amounts()); }
    void rechargeAmount();
    void paymentAmount_data() { HostileCorpus::addRows(HostileCorpus::amounts()); }
    void paymentAmount();
    void receiptOfEmojiProduct();
    void refusedRemarkLeavesTheConsumptionUnwritten();
    void storeNameInTheSettingsGrid_data() { HostileCorpus::addRows(HostileCorpus::texts()); }
    void storeNameInTheSettingsGrid();
    void blankNewGridRowIsDropped();
};

void TestHostileRoundTrip::memberTexts() {
    QFETCH(QString, text);
    HostileFixture& f = *fixture_;
    const QString card = key("H");
    TCreateCard& c = f.screen<TCreateCard>("TCreateCard");
    f.ui.showScreen(c, ShowMode::Modeless);
    f.ui.clearRecords();
    c.UserCard.text = card;
    // Each list gets both the index found for the item and its text, so the screen sees one
    // consistent choice of sex and birth date.
    for (const auto& [list, item] : {std::pair{&c.UserSex, QStringLiteral("女")},
                                     {&c.UserYear, QStringLiteral("1980")},
                                     {&c.UserMonth, QStringLiteral("1")},
                                     {&c.UserDay, QStringLiteral("5")}}) {
        list->itemIndex = list->items.indexOf(item);
        list->text = item;
    }
    // All three free-text fields get the hostile text, each cut to its own maxLength.
    c.UserName.text = pasted(c.UserName, text);
    c.UserAddress.text = pasted(c.UserAddress, text);
    c.UserOther.text = pasted(c.UserOther, text);
    AppFixture::fire(c, c.BtnOk);
    // Whatever the text, no error box may appear: a refused text must come out as a plain message.
    QVERIFY2(f.ui.errors().isEmpty(), qPrintable(f.ui.errors().join(QLatin1Char('\n'))));
    const QString byCard = QStringLiteral("SELECT %1 FROM User_Info WHERE User_Card = ?");
    // Refused: exactly the refusal message, and no User_Info row for this card.
    if (!storable(text)) {
        QCOMPARE(f.ui.messages(), QStringList{kRefused});
        QCOMPARE(f.scalar(byCard.arg(QStringLiteral("count(*)")), {card}).toInt(), 0);
        return;
    }
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("建卡成功！")});
    QSqlQuery q = f.db().exec(byCard.arg(QStringLiteral("User_Name, User_Address, User_Other")), {card});
    QVERIFY(q.next());
    // What the screen stores is expected to equal CleanText of what the field held after the cut,
    // not the raw corpus text.
    const QString name = CleanText(pasted(c.UserName, text));
    QCOMPARE(q.value(0).toString(), name);
    QCOMPARE(q.value(1).toString(), CleanText(pasted(c.UserAddress, text)));
    QCOMPARE(q.value(2).toString(), CleanText(pasted(c.UserOther, text)));

    // found again by the name as it went in, on the query screen and on the member view
    const QString typed = pasted(c.UserName, text);
    TFrmQueryUserInfo& query = f.screen<TFrmQueryUserInfo>("TFrmQueryUserInfo");
    f.ui.showScreen(query, ShowMode::Modeless);
    // The name is pasted again under the query field's own limit, which can differ from the create
    // screen's. Change runs the search that fills grdMembers.
    query.edtUserName.text = pasted(query.edtUserName, typed);
    AppFixture::fire(query, query.edtUserName, Event::Change);
    QVERIFY(f.ui.errors().isEmpty());
    QVERIFY(listed(query.grdMembers.model, card));

    TViewForm& view = f.screen<TViewForm>("TViewForm");
    f.ui.showScreen(view, ShowMode::Modeless);
    f.ui.clearRecords();
    view.edtName.text = pasted(view.edtName, typed);
    AppFixture::fire(view, view.btnFindByName);
    // On failure this prints the first box's text, which shows what the view said instead of
    // listing the card.
    QVERIFY2(f.ui.boxes.isEmpty(), qPrintable(f.ui.boxes.isEmpty() ? QString() : f.ui.boxes.first().text));
    QVERIFY(listed(view.grdResults.model, card));
}

void TestHostileRoundTrip::productName() {
    QFETCH(QString, text);
    HostileFixture& f = *fixture_;
    const QString code = key("P");
    // TFPro2 is made fresh for every row rather than found, so each row starts from a clean
    // screen; the unique_ptr destroys it when the row ends.
    std::unique_ptr<ScreenModel> made = f.screens.make(QStringLiteral("TFPro2"));
    auto& s = static_cast<TFPro2&>(*made);
    f.ui.showScreen(s, ShowMode::Modeless);
    // BtnAppend puts the screen into append mode before the fields are filled, and BtnPostAppend
    // then saves them.
    s.fire(QStringLiteral("BtnAppend"), Event::Click);
    f.ui.clearRecords();
    s.edtCode.text = code;
    s.edtName.text = pasted(s.edtName, text);
    s.edtPinYin.text = QStringLiteral("PY");
    s.edtRetailPrice.text = QStringLiteral("10");
    s.fire(QStringLiteral("BtnPostAppend"), Event::Click);
    QVERIFY2(f.ui.errors().isEmpty(), qPrintable(f.ui.errors().join(QLatin1Char('\n'))));
    // Read before the branch so both branches can use it; a null value means no product with this
    // code was written.
    const QVariant stored = f.scalar(QStringLiteral("SELECT Pro2Name FROM Pro2 WHERE Pro2Card = ?"), {code});
    if (!storable(text)) {
        QCOMPARE(f.ui.messages(), QStringList{kRefused});
        QVERIFY(stored.isNull());
        f.ui.closeScreen(s);
        return;
    }
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY(f.ui.lastMessage().startsWith(QStringLiteral("添加成功！")));
    QCOMPARE(stored.toString(), CleanText(pasted(s.edtName, text)));

    // Searches by product name, including products not for sale, with the text pasted under the
    // search box's own limit; the new code must then show in the grid.
    s.chkIncludeNotForSale.checked = true;
    PickList::selectText(s.cbSearchField, QStringLiteral("产品名"));
    s.edtSearchText.text = pasted(s.edtSearchText, text);
    f.ui.clearRecords();
    s.fire(QStringLiteral("BtnFind"), Event::Click);
    QVERIFY(f.ui.boxes.isEmpty());
    QVERIFY(listed(&s.gridModel(), code));
    f.ui.closeScreen(s);
}

void TestHostileRoundTrip::serviceName() {
    QFETCH(QString, text);
    HostileFixture& f = *fixture_;
    const QString code = key("S");
    auto& s = f.screen<TFrmServiceInfo>("TFrmServiceInfo");
    f.ui.showScreen(s, ShowMode::Modeless);
    f.ui.clearRecords();
    s.edt_ServiceCard.text = code;
    s.edt_ServiceName.text = pasted(s.edt_ServiceName, text);
    s.edtMemo.text = pasted(s.edtMemo, text);
    s.chkShow.checked = true;
    // Name and memo are kept as the fields hold them after the cut, because storability and the
    // expected values below go by these rather than the raw text.
    const QString name = s.edt_ServiceName.text;
    const QString memo = s.edtMemo.text;
    AppFixture::fire(s, s.btnOk);
    QVERIFY2(f.ui.errors().isEmpty(), qPrintable(f.ui.errors().join(QLatin1Char('\n'))));
    QSqlQuery q = f.db().exec(
        QStringLiteral("SELECT FServiceName, FMemo FROM TblServiceInfo WHERE FServiceCard = ?"), {code});
    // If either field cannot be stored, the whole service record is refused.
    if (!storable(name) || !storable(memo)) {
        QCOMPARE(f.ui.messages(), QStringList{kRefused});
        QVERIFY(!q.next());
        return;
    }
    QVERIFY(q.next());
    // Unlike member and product texts, service texts are expected stored trimmed only. The stored
    // name must also find this code again.
    QCOMPARE(q.value(0).toString(), name.trimmed());
    QCOMPARE(q.value(1).toString(), memo.trimmed());
    QCOMPARE(f.scalar(QStringLiteral("SELECT FServiceCard FROM TblServiceInfo WHERE FServiceName = ?"),
                      {name.trimmed()})
                 .toString(),
             code);
}

void TestHostileRoundTrip::rechargeAmount() {
    QFETCH(QString, text);
    HostileFixture& f = *fixture_;
    const QString card = key("R");
    // A member who starts with a stored value of 300. The outcome is judged from the tables, since
    // the corpus does not say which amounts the screen accepts.
    const int member = f.addMember(card, QStringLiteral("张三"), {{"User_ChuZhi", "300"}});
    auto& s = f.on<TAddMoney_Frm>("TAddMoney_Frm");
    HostileUi& ui = f.hostile;
    ui.showScreen(s, ShowMode::Modeless);
    s.edt_CardNo.text = card;
    // Enter on the card box loads the member before the amount is typed. Records are cleared after
    // it, so only the recharge's own messages are checked.
    s.fire(QStringLiteral("edt_CardNo"), Event::Enter);
    ui.clearRecords();
    s.edt_AddMoney.text = pasted(s.edt_AddMoney, text);
    s.fire(QStringLiteral("edt_AddMoney"), Event::Change);
    // The amount as the field holds it after its Change handler has run; the checks below parse
    // this, not the corpus text.
    const QString kept = s.edt_AddMoney.text;
    s.fire(QStringLiteral("BtnOk"), Event::Click);
    QVERIFY2(ui.errors().isEmpty(), qPrintable(ui.errors().join(QLatin1Char('\n'))));
    const Money balance = Money::fromVariant(
        f.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {member}));
    const QVariant bill =
        f.scalar(QStringLiteral("SELECT FAddMoney FROM TblAddMoney WHERE UserID = ?"), {member});
    // No recharge row: some message must explain the refusal, it must not be the success message,
    // and the balance stays at 300.
    if (bill.isNull()) {
        QVERIFY(!ui.messages().isEmpty());
        QVERIFY(!ui.messages().contains(QStringLiteral("充值成功!")));
        QCOMPARE(balance.toShortest(), QStringLiteral("300"));
        return;
    }
    // taken as typed: the amount the text says, to the last digit
    QVERIFY(ui.messages().contains(QStringLiteral("充值成功!")));
    // Recharged: the kept text must parse as money, the balance must be exactly 300 plus it, and
    // the bill must carry the same amount. For example, "12.5" gives a balance of 312.5.
    const std::optional<Money> amount = Money::parse(kept.trimmed());
    QVERIFY(amount);
    QCOMPARE(balance, Money::fromYuan(300) + *amount);
    QCOMPARE(Money::fromVariant(bill), *amount);
}

void TestHostileRoundTrip::paymentAmount() {
    QFETCH(QString, text);
    HostileFixture& f = *fixture_;
    const QString card = key("A");
    // A member valid for nine more days with 200 stored, under a point setting of 10, so the sale
    // screen accepts the card.
    f.setSetting(QStringLiteral("JifenSeting"), 10);
    const int member =
        f.addMember(card, QStringLiteral("甲"),
                    {{QStringLiteral("User_Date"), DateText::formatDate(QDate::currentDate().addDays(9))},
                     {QStringLiteral("User_ChuZhi"), QStringLiteral("200")}});
    auto& sale = f.on<TSaleForm>("TSaleForm");
    HostileUi& ui = f.hostile;
    ui.showScreen(sale, ShowMode::Modeless);
    sale.UserCard.text = card;
    // BtnOk loads the member; then one item at a price of 100 goes into the basket.
    sale.fire(QStringLiteral("BtnOk"), Event::Click);
    sale.EditProName.text = QStringLiteral("茶");
    sale.EditProPrice.text = QStringLiteral("100");
    sale.fire(QStringLiteral("EditProPrice"), Event::Change);
    sale.fire(QStringLiteral("BtnJoinBuy"), Event::Click);
    ui.clearRecords();
    QString kept;
    // The payment dialog is modal, so its steps are registered before BtnPayMoney opens it. The
    // cash is pasted, Change fires, the kept text is read, and Enter fires. BtnOk is clicked only
    // if Enter left the dialog open.
    ui.whileModal[QStringLiteral("TPayType_Frm")] = [&](ScreenModel& m) {
        auto& p = static_cast<TPayType_Frm&>(m);
        p.edt_Cash.text = pasted(p.edt_Cash, text);
        p.fire(QStringLiteral("edt_Cash"), Event::Change);
        kept = p.edt_Cash.text;
        p.fire(QStringLiteral("edt_Cash"), Event::Enter);
        if (ui.isScreenVisible(p))
            p.fire(QStringLiteral("BtnOk"), Event::Click);
    };
    sale.fire(QStringLiteral("BtnPayMoney"), Event::Click);
    QVERIFY2(ui.errors().isEmpty(), qPrintable(ui.errors().join(QLatin1Char('\n'))));
    const auto ofMember = [&](const char* table) {
        return f
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE UserID = ?").arg(QLatin1String(table)),
                    {member})
            .toInt();
    };
    const Money balance = Money::fromVariant(
        f.scalar(QStringLiteral("SELECT User_ChuZhi FROM User_Info WHERE User_ID = ?"), {member}));
    // Only cash is typed, so the stored value must stay at 200 whether or not the sale went
    // through.
    QCOMPARE(balance.toShortest(), QStringLiteral("200")); // cash only: the stored value stays
    // No sale: a message must show, no detail rows may exist, and the pending order stays as one
    // S_Order row. Cancelling then empties the shared sale screen for the next row.
    if (ofMember("S_Sale") == 0) {
        QVERIFY(!ui.messages().isEmpty());
        QCOMPARE(ofMember("S_SaleDetail"), 0);
        QCOMPARE(ofMember("S_Order"), 1);
        sale.fire(QStringLiteral("BtnCancelBuy"), Event::Click); // the customer leaves
        return;
    }
    QCOMPARE(ui.messages(), QStringList{QStringLiteral("收款结帐成功，请刷卡，操作下一位客户！")});
    // Paid: the cash must parse and cover the 100 due, the sale records 100 as cash, and the
    // pending order is gone.
    const std::optional<Money> cash = Money::parse(kept.trimmed());
    QVERIFY(cash && *cash >= Money::fromYuan(100));
    QCOMPARE(Money::fromVariant(
                 f.scalar(QStringLiteral("SELECT FCashAll FROM S_Sale WHERE UserID = ?"), {member})),
             Money::fromYuan(100));
    QCOMPARE(ofMember("S_Order"), 0);
}

void TestHostileRoundTrip::receiptOfEmojiProduct() {
    HostileFixture& f = *fixture_;
    const QString card = key("E");
    const int member = f.addMember(card, QStringLiteral("张三"));
    // The sale and its single detail line are written straight into the tables. The product name
    // and remark mix characters inside and outside the basic plane, and the receipt builder reads
    // them back from there.
    f.db().exec(QStringLiteral("INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, "
                               "SaleDate, FBillNo) VALUES (?, 1, 0, 12, 0, 1, ?, 'T1')"),
                {member, DateText::now()});
    const qint64 sale =
        f.scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale WHERE UserID = ?"), {member}).toLongLong();
    f.db().exec(QStringLiteral("INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, "
                               "ProName, OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen) "
                               "VALUES (?, ?, 0, 1, 0, ?, ?, 12, 12, 1, 0)"),
                {sale, member, QStringLiteral("茶😀𠀀☃"), QStringLiteral("少冰😀")});
    // For both paper widths, 58 and 80, some receipt line must begin with the name's first two
    // characters as stored.
    for (const int paper : {58, 80}) {
        const Receipt r = ReceiptBuilder::build(
            f.db(), f.state, ReceiptKind::Consumption, paper, sale,
            {card, QStringLiteral("12.00"), QStringLiteral("12"), QString(), QStringLiteral("0")},
            QDateTime::currentDateTime());
        bool listed = false;
        for (const ReceiptLine& l : r.lines)
            listed = listed || l.text.startsWith(QStringLiteral("茶😀"));
        QVERIFY(listed);
        // the printer gets GBK: each character it cannot print is a question mark
        const QByteArray bytes = EscPosEncoder::encode(r);
        // In the ESC/POS bytes, the first character is GBK-encoded and followed by at least two
        // question marks, and the remark shows in parentheses with a question mark before the
        // closing bracket.
        QVERIFY(bytes.contains(Gbk::encode(QStringLiteral("茶")) + "??"));
        QVERIFY(bytes.contains(Gbk::encode(QStringLiteral("(少冰")) + "?)"));
    }
}

// The remark goes in after the uses are taken and the bill number drawn: refusing it undoes both.
void TestHostileRoundTrip::refusedRemarkLeavesTheConsumptionUnwritten() {
    HostileFixture& f = *fixture_;
    const QString card = key("C");
    const int member = f.addMember(card, QStringLiteral("甲"));
    const QString code = key("X");
    // The member is given three uses of a newly defined service, so the sale itself would
    // otherwise succeed.
    CountCardData::loadUses(f, member, CountCardData::defineService(f, code, QStringLiteral("洗头")), 3);
    auto& s = f.screen<TFrmCountCardSale>("TFrmCountCardSale");
    f.ui.showScreen(s, ShowMode::Modeless);
    s.edtUserCard.text = card;
    AppFixture::fire(s, s.edtUserCard, Event::Enter);
    s.edtServiceCard.text = code;
    AppFixture::fire(s, s.edtServiceCard, Event::Enter);
    s.cbSalePerson.itemIndex = 0;
    s.cbStore.itemIndex = 0;
    // The remark holds a NUL character, so the refusal comes only after the uses and the bill
    // number have been handled.
    s.mmOther.text = QStringLiteral("备注") + QChar(0) + QStringLiteral("尾");
    // Taken just before the sale. After the refusal it must be identical, and no transaction may
    // be left open.
    const QString before = CountCardData::snapshot(f);
    f.ui.clearRecords();
    AppFixture::fire(s, s.btnSale);
    QCOMPARE(f.ui.messages(), QStringList{kRefused});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(CountCardData::snapshot(f), before);
    QVERIFY(!f.db().inTransaction());
}

// A cell of the settings grids: a text no column can hold is not taken; any other is written
// as the grid writes every typed text (trimmed, apostrophes full-width) and read back.
void TestHostileRoundTrip::storeNameInTheSettingsGrid() {
    QFETCH(QString, text);
    HostileFixture& f = *fixture_;
    // A store named after a fresh key, so this row's grid cell is found by name alone.
    const QString store = key("店");
    f.addStore(store);
    auto& form = f.screen<TOptionForm>("TOptionForm");
    // Closed and shown again so the grid reloads and holds the new store.
    f.ui.closeScreen(form);
    f.ui.showScreen(form, ShowMode::Modeless);
    f.ui.clearRecords();
    EditableListModel* m = form.listModel(TOptionForm::TabStore);
    const int c = m->columnOf(QStringLiteral("StoreName"));
    // Finds the row whose StoreName equals the new name; it stays -1 if the store is absent.
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->data(m->index(r, c)).toString() == store)
            row = r;
    }
    QVERIFY(row >= 0);
    const QString before = CountCardData::snapshot(f);
    // setData reports whether the model took the text, and this must agree with storability.
    const bool taken = m->setData(m->index(row, c), text);
    QCOMPARE(taken, storable(text));
    // Posting writes the edit. Afterwards the model must not be dirty, and exactly one store must
    // carry the expected name: the cleaned text if it was taken, otherwise the original name.
    form.navigator(TOptionForm::TabStore).post();
    QVERIFY2(f.ui.errors().isEmpty(), qPrintable(f.ui.errors().join(QLatin1Char('\n'))));
    QVERIFY(!m->isDirty());
    const QString expected = taken ? CleanText(text) : store;
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT count(*) FROM SL_Store WHERE StoreName = ?"), {expected}).toInt(), 1);
    // Whatever CountCardData::snapshot covers must be unchanged by a store-name edit.
    QCOMPARE(CountCardData::snapshot(f), before);
    f.ui.closeScreen(form);
}

void TestHostileRoundTrip::blankNewGridRowIsDropped() {
    HostileFixture& f = *fixture_;
    auto& form = f.screen<TOptionForm>("TOptionForm");
    f.ui.closeScreen(form);
    f.ui.showScreen(form, ShowMode::Modeless);
    f.ui.clearRecords();
    EditableListModel* m = form.listModel(TOptionForm::TabStore);
    // Row and store counts are taken before the insert. Posting an all-blank new row must remove
    // it from the model and write no store.
    const int rows = m->rowCount();
    const qint64 stores = f.count(QStringLiteral("SL_Store"));
    form.fire(QStringLiteral("gridStore_Insert"), Event::Click);
    QCOMPARE(m->rowCount(), rows + 1);
    form.fire(QStringLiteral("gridStore_Post"), Event::Click);
    QVERIFY2(f.ui.errors().isEmpty(), qPrintable(f.ui.errors().join(QLatin1Char('\n'))));
    QCOMPARE(m->rowCount(), rows);
    QVERIFY(!m->isDirty());
    QCOMPARE(f.count(QStringLiteral("SL_Store")), stores);
    f.ui.closeScreen(form);
}

VTR_TEST_MAIN(TestHostileRoundTrip)

#include "tst_hostile_roundtrip.moc"

/*
 * Sweeps every listed screen with the hostile corpus. layoutOf reads the screen's Qt view to sort
 * its fields into text entries, date entries and buttons to press. sweep types corpus inputs into
 * each entry, fires the entry's events and then every button, and hashes the tables with digest
 * before and after. Problems gather in problems_ across all screens and fail the test only at the
 * end, so one run reports them all; a program exit fails it at once. plantedWriteIsReported checks
 * the detector by planting a forbidden write.
 */
#include "HostileCorpus.h"
#include "HostileUi.h"
#include "TestDatabase.h"
#include "app/AppScreens.h"
#include "app/AppViews.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/ScreenModel.h"
#include "shell/TLoginForm.h"
#include "ui/QtUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <map>
#include <memory>

// Every text entry of every screen, found on the screen's own view, gets the hostile texts; after
// each, Enter and the leaving of the field fire, then the screen's buttons. Nothing may crash, no
// error box may show, and no table the screen does not write may change.
class TestHostileSweep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Cleared before each test so the planted test sees only its own problems; inputs_ is not
    // reset.
    void init() { problems_.clear(); }
    void everyTextEntry();
    void plantedWriteIsReported();

private:
    // A field to type into; date entries get the date corpus instead of the text corpus.
    struct Entry {
        QString field;
        bool date = false;
    };
    struct Layout {
        QList<Entry> entries;
        QStringList buttons;
    };
    static Layout layoutOf(QtUi& views, ScreenModel& screen);
    static std::map<QString, QByteArray> digest(Database& db);
    static bool logIn(TestDatabase& t, AppScreens& screens, HostileUi& ui);
    void sweep(ScreenModel& screen, const Layout& layout, Database& db, HostileUi& ui);

    QStringList problems_;
    int inputs_ = 0;
};

namespace {
// Swept in this order on one database, so each screen's writes stay for the screens after it.
const QStringList kScreens = {
    "TCreateCard",
    "TSale3Form",
    "TMemberForm",
    "TModiMemberInfo",
    "TViewForm",
    "TOptionForm",
    "TSaleForm",
    "TAddMoney_Frm",
    "TPayType_Frm",
    "TFrmGoodsQuery",
    "TFrmRetailInputBill",
    "TFrmPayType",
    "TFrmThirdModel",
    "TFrmThirdModelPayType",
    "TFrmBackupDatabase",
    "TFrmSaleReturn",
    "TCashForm",
    "TFrmExcelOption",
    "TFrmServiceInfo",
    "TFrmAddCardCount",
    "TFrmQueryUserInfo",
    "TFrmCountCardSale",
    "TFrmQueryService",
    "TFrmReturnDialog",
    "TFrmServiceInfoQuery",
    "TFrmCardCountStatics",
    "TFrmCardPwd",
    "TFrmModiServiceInfo",
    "TFrmCardCountReturn",
    "TJiciForm",
    "TFPro2",
    "TFTongji",
    "TModiPwdForm",
    "TAboutBox",
    "TLoginForm",
};

// Only these tables are hashed; a change to any other table goes unseen.
const QStringList kTables = {
    "admin",
    "DataSeting",
    "TblPrintSet",
    "User_Info",
    "User_Sex",
    "TblAddMoney",
    "User_Cash",
    "SL_Store",
    "SL_DaoGou",
    "SL_ProSort",
    "SL_Brand",
    "SL_Danwei",
    "SL_Zhekou",
    "SL_Color",
    "SL_Size",
    "Pro2",
    "Pro_Huo",
    "Pro_Kuan",
    "Pro_Tiao",
    "S_Order",
    "S_Sale",
    "S_SaleDetail",
    "S_SaleStock",
    "TblServiceInfo",
    "TblAddCardCount",
    "TblAddCardCountHistory",
    "TblCardCountSale",
    "TblCardCountSaleHistory",
    "TblCardCountReturn",
};

// The tables each screen writes (with the screens it opens); every other table must stay as it was.
const std::map<QString, QStringList> kWrites = {
    {"TCreateCard", {"User_Info"}},
    {"TModiMemberInfo", {"User_Info"}},
    {"TAddMoney_Frm", {"TblAddMoney", "User_Info"}},
    {"TCashForm", {"User_Cash", "User_Info"}},
    {"TFPro2", {"Pro2"}},
    {"TFrmServiceInfo", {"TblServiceInfo"}},
    {"TFrmModiServiceInfo", {"TblServiceInfo"}},
    {"TFrmAddCardCount", {"TblAddCardCount", "TblAddCardCountHistory", "User_Info"}},
    {"TFrmCountCardSale", {"TblAddCardCount", "TblCardCountSale", "TblCardCountSaleHistory"}},
    {"TFrmCardCountReturn",
     {"TblAddCardCount", "TblCardCountReturn", "TblCardCountSale", "TblCardCountSaleHistory"}},
    {"TModiPwdForm", {"admin"}},
    {"TOptionForm", {"DataSeting"}},
    {"TSaleForm", {"S_Order", "S_Sale", "S_SaleDetail", "User_Info"}},
    {"TSale3Form", {"S_Order", "S_Sale", "S_SaleDetail", "User_Info"}},
    {"TPayType_Frm", {"S_Order", "S_Sale", "S_SaleDetail", "User_Info"}},
    {"TFrmRetailInputBill", {"S_Order", "S_Sale", "S_SaleDetail", "User_Info", "Pro_Huo", "S_SaleStock"}},
    {"TFrmThirdModel", {"S_Order", "S_Sale", "S_SaleDetail", "User_Info", "Pro_Huo", "S_SaleStock"}},
    {"TFrmPayType", {"S_Order", "S_Sale", "S_SaleDetail", "User_Info", "Pro_Huo", "S_SaleStock"}},
    {"TFrmThirdModelPayType", {"S_Order", "S_Sale", "S_SaleDetail", "User_Info", "Pro_Huo", "S_SaleStock"}},
    {"TFrmSaleReturn", {"S_Sale", "S_SaleDetail", "User_Info", "Pro_Huo", "S_SaleStock"}},
    {"TFrmReturnDialog", {"S_Sale", "S_SaleDetail", "User_Info", "Pro_Huo", "S_SaleStock"}},
};

// The screens' own conversion errors, shown in the error box as the till always has: no database error.
bool conversionError(const QString& text) {
    // Matches the whole message, from a quoted value to the fixed ending. DotMatchesEverything
    // lets the quoted value span line breaks, which corpus texts may hold.
    static const QRegularExpression own(QStringLiteral("^'.*'不是有效的整数!$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    return own.match(text).hasMatch();
}

// Buttons whose work is to leave, delete or undo: not part of what is checked here.
bool leavesOrDeletes(const QString& caption) {
    // A caption containing any of these words marks a button that is never pressed.
    for (const char* word : {"删除", "退出", "关闭", "返回", "取消", "注销", "还原", "恢复"}) {
        if (caption.contains(QString::fromUtf8(word)))
            return true;
    }
    return false;
}
} // namespace

TestHostileSweep::Layout TestHostileSweep::layoutOf(QtUi& views, ScreenModel& screen) {
    Layout layout;
    // With no view for the screen the layout is empty: the screen is shown, but nothing is typed
    // or pressed.
    QWidget* view = views.viewFor(screen);
    if (!view)
        return layout;
    for (Field* f : screen.fields()) {
        // A field is looked up first as a widget and then as an action with the same object name;
        // a field with neither is skipped.
        QObject* w = view->findChild<QWidget*>(f->name());
        if (!w)
            w = view->findChild<QAction*>(f->name());
        if (!w)
            continue;
        // Line edits, plain and rich text edits, and editable combos take free text; QDateTimeEdit
        // fields are flagged as dates.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
            layout.entries.append({f->name(), false});
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
            layout.entries.append({f->name(), false});
        } else if (qobject_cast<QDateTimeEdit*>(w)) {
            layout.entries.append({f->name(), true});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A button is pressed only if it has a click handler, is not checkable, and its
            // caption has none of the leave or delete words.
            if (screen.hasHandler(f->name(), ScreenModel::Event::Click) && !button->isCheckable() &&
                !leavesOrDeletes(button->text()))
                layout.buttons << f->name();
        } else if (auto* action = qobject_cast<QAction*>(w)) {
            if (screen.hasHandler(f->name(), ScreenModel::Event::Click) && !leavesOrDeletes(action->text()))
                layout.buttons << f->name();
        }
    }
    // The view is deleted once read; only the field names gathered from it are kept.
    delete view;
    return layout;
}

std::map<QString, QByteArray> TestHostileSweep::digest(Database& db) {
    std::map<QString, QByteArray> d;
    for (const QString& table : kTables) {
        // Each row's values become strings joined by 0x1f. The rows are sorted, so query order
        // does not matter, then joined by 0x1e and hashed with SHA-1. Equal hashes mean the same
        // rows as strings.
        QSqlQuery q = db.select(QStringLiteral("SELECT * FROM ") + table);
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c)
                values << q.value(c).toString();
            rows << values.join(QChar(0x1f));
        }
        rows.sort();
        d[table] = QCryptographicHash::hash(rows.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha1);
    }
    return d;
}

void TestHostileSweep::sweep(ScreenModel& screen, const Layout& layout, Database& db, HostileUi& ui) {
    const QString name = screen.screenName();
    // A screen missing from kWrites may change no table at all.
    const auto writes = kWrites.find(name);
    const QStringList allowed = writes == kWrites.end() ? QStringList() : writes->second;
    const QList<HostileCorpus::Input> corpus = HostileCorpus::all();
    const QList<HostileCorpus::Input> dates = HostileCorpus::dates();
    ui.showScreen(screen, ShowMode::Modeless);
    // One digest before all entries and one after, so a write by any input on any field counts
    // against this screen.
    const auto before = digest(db);
    for (int e = 0; e < layout.entries.size(); ++e) {
        const Entry& entry = layout.entries.at(e);
        // a third of the corpus per field, a different third on the next field
        QList<HostileCorpus::Input> inputs;
        if (entry.date) {
            inputs = dates;
        } else {
            // The field index shifts the split. With e = 0, inputs 0, 3, 6 are used; with e = 1,
            // inputs 2, 5, 8; with e = 2, inputs 1, 4, 7. Three neighbouring fields together cover
            // the whole corpus.
            for (int i = 0; i < corpus.size(); ++i) {
                if ((i + e) % 3 == 0)
                    inputs << corpus.at(i);
            }
        }
        for (const HostileCorpus::Input& input : inputs) {
            Field* f = screen.field(entry.field);
            // Types the input again each time it is called, because a handler may have changed or
            // cleared the field. A disabled or read-only field is left alone, and type returns
            // false.
            const auto type = [&] {
                if (!f->enabled || f->readOnly)
                    return false;
                f->text = f->maxLength > 0 ? input.text.left(f->maxLength) : input.text;
                return true;
            };
            ui.clearRecords();
            // Any text prompt the screen opens is answered with this same input.
            ui.promptAnswer = input.text;
            ++inputs_;
            // Change and Enter fire only if the field took the text. Then the text is typed again
            // and Exit fires, and every button is clicked with the text typed anew before each
            // click.
            if (type()) {
                screen.fire(entry.field, ScreenModel::Event::Change);
                screen.fire(entry.field, ScreenModel::Event::Enter);
            }
            if (type())
                screen.fire(entry.field, ScreenModel::Event::Exit);
            for (const QString& button : layout.buttons) {
                type();
                screen.fire(button, ScreenModel::Event::Click);
            }
            // A button may have closed the screen, so it is shown again for the next input.
            if (!ui.isScreenVisible(screen))
                ui.showScreen(screen, ShowMode::Modeless);
            // Any error box other than the screens' own integer-conversion message is a problem,
            // cut to 200 characters.
            for (const QString& error : ui.errors())
                if (!conversionError(error))
                    problems_ << QStringLiteral("%1.%2 [%3]: error box: %4")
                                     .arg(name, entry.field, QLatin1String(input.tag), error.left(200));
            // A handler that leaves a transaction open is recorded against this field and input.
            if (db.inTransaction())
                problems_ << QStringLiteral("%1.%2 [%3]: a transaction left open")
                                 .arg(name, entry.field, QLatin1String(input.tag));
            // the third failed login ends the program, as it should; no other screen may
            if (ui.exitCode && name == QLatin1String("TLoginForm"))
                ui.exitCode.reset();
            // Any other screen ending the program fails the test at once; QFAIL returns only from
            // sweep, which is why everyTextEntry checks currentTestFailed.
            if (ui.exitCode)
                QFAIL(qPrintable(name + QStringLiteral(" ended the program")));
        }
    }
    const auto after = digest(db);
    // A table whose hash changed and is not in the allowed list is reported by name, once per
    // screen.
    for (const auto& [table, hash] : before) {
        if (after.at(table) != hash && !allowed.contains(table))
            problems_ << QStringLiteral("%1: %2 changed").arg(name, table);
    }
    ui.closeScreen(screen);
}

bool TestHostileSweep::logIn(TestDatabase& t, AppScreens& screens, HostileUi& ui) {
    ui.showScreen(screens.login(), ShowMode::Modeless);
    // Logs in as the configured default operator. Records are cleared so login messages do not
    // count in the sweep, and the result is what the login screen reports.
    screens.login().edtUserName.text = t.config().defaultOperatorName;
    screens.login().edtUserPWD.text = t.config().defaultOperatorPassword;
    screens.login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    ui.closeScreen(screens.login());
    ui.clearRecords();
    return screens.login().loggedIn();
}

void TestHostileSweep::everyTextEntry() {
    TestDatabase t;
    HostileUi ui;
    LoginState state;
    AppScreens screens(t.unopened(), state, ui);
    QVERIFY(logIn(t, screens, ui));
    QVERIFY(!state.MyAdminID.isEmpty());

    Database& db = t.db();
    // Seeds a member, a product and a service so screens that look things up by card or code find
    // data to work on.
    db.exec(QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Date, User_Num, User_MoneyAll, "
                           "User_ChuZhi) VALUES ('8001', '王小明', '2099-01-01', 100, 500, 300)"));
    db.exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2PinYing, Pro2JinJia, Pro2ShouJia, "
                           "Pro2Show, Pro2SortID, Pro2BrandID, Pro2DanweiID) "
                           "VALUES ('6901001', '龙井', 'LJ', 10, 20, '1', 1, 1, 1)"));
    db.exec(QStringLiteral("INSERT INTO TblServiceInfo (FServiceCard, FServiceName, FShowed, FMemo) "
                           "VALUES ('X01', '足浴', 1, '')"));

    QtUi views;
    registerAppViews(views);
    QStringList found;
    for (const QString& name : kScreens) {
        std::unique_ptr<ScreenModel> made;
        // Screens the app holds are found; the others are made here and destroyed when made is
        // replaced on the next pass.
        ScreenModel* screen = screens.find(name);
        if (!screen) {
            made = screens.make(name);
            screen = made.get();
        }
        QVERIFY2(screen, qPrintable(name));
        const Layout layout = layoutOf(views, *screen);
        for (const Entry& e : layout.entries)
            found << name + QLatin1Char('.') + e.field;
        sweep(*screen, layout, db, ui);
        // Stops once sweep has failed, since QFAIL there returns only from sweep.
        if (QTest::currentTestFailed())
            return;
    }
    // When the database is not a server, the SQLite file must still pass integrity_check after the
    // whole sweep.
    if (!db.isServer()) {
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    // the views were read: a line edit, a memo and a date picker among what was found
    for (const char* entry :
         {"TCreateCard.UserName", "TFrmCountCardSale.mmOther", "TFrmCardCountStatics.BeginDate"})
        QVERIFY2(found.contains(QLatin1String(entry)), entry);
    qInfo("%d text entries, %d inputs", int(found.size()), inputs_);
    // The same problem can recur for many inputs, so duplicates are dropped. Each remaining one is
    // printed before the single failing check.
    problems_.removeDuplicates();
    for (const QString& p : std::as_const(problems_))
        qWarning("%s", qPrintable(p));
    QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("%1 problems").arg(problems_.size())));
}

// The sweep's detector itself: the recharge screen, swept with its card box only, while every
// message it shows also writes a redemption (a table it must never touch), is reported.
void TestHostileSweep::plantedWriteIsReported() {
    // After every message it shows, this UI runs plant, which writes the forbidden row.
    struct PlantingUi : HostileUi {
        std::function<void()> plant;
        void showMessage(const QString& text, const QString& title) override {
            HostileUi::showMessage(text, title);
            if (plant)
                plant();
        }
    };
    TestDatabase t;
    PlantingUi ui;
    LoginState state;
    AppScreens screens(t.unopened(), state, ui);
    QVERIFY(logIn(t, screens, ui));
    Database& db = t.db();
    int planted = 0;
    // Each message inserts a User_Cash row, a table the recharge screen is not allowed to write.
    ui.plant = [&] {
        db.exec(QStringLiteral("INSERT INTO User_Cash (UserID, CashNum, CashOther) VALUES (0, 1, ?)"),
                {QStringLiteral("planted")});
        ++planted;
    };
    QtUi views;
    registerAppViews(views);
    ScreenModel* screen = screens.find(QStringLiteral("TAddMoney_Frm"));
    QVERIFY(screen);
    Layout layout = layoutOf(views, *screen);
    // Only the card box and BtnCard are kept, and both must have been found in the view for the
    // check to mean anything.
    layout.entries.removeIf([](const Entry& e) { return e.field != QLatin1String("edt_CardNo"); });
    layout.buttons.removeIf([](const QString& b) { return b != QLatin1String("BtnCard"); });
    QCOMPARE(layout.entries.size(), 1);
    QCOMPARE(layout.buttons.size(), 1);
    sweep(*screen, layout, db, ui);
    // planted > 0 shows that a message did fire the write, and the problems must then name
    // User_Cash for this screen.
    QVERIFY(planted > 0);
    QVERIFY2(problems_.contains(QStringLiteral("TAddMoney_Frm: User_Cash changed")),
             qPrintable(problems_.join(QLatin1Char('\n'))));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A nonzero code from TestDatabase::skipCode is returned as the exit status before any test
    // runs.
    if (const int skip = TestDatabase::skipCode())
        return skip;
    TestHostileSweep tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_hostile_sweep.moc"

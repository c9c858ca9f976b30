/*
 * Logs in once for the whole run, then opens every registered window offscreen and walks it with
 * the Tab key. The walk checks reading order, that no stop is hidden, disabled or read-only, that
 * every field and button is reached, and that focused buttons draw a frame. A second data-driven
 * test types cashier key sequences on two screens and checks where the focus lands, the field
 * texts and any message box. openings() is the one list of screens with the steps run before and
 * after a screen is shown; everyViewIsWalked ties that list to the registered views. open() and
 * leave() bracket every row. A 50 ms timer accepts each message box and records its text in
 * messages_, which open() clears.
 */
#include "ScreenSteps.h"
#include "ShowcaseData.h"
#include "TestDatabase.h"
#include "app/Application.h"
#include "base/DateText.h"
#include "shell/TFrmImport.h"
#include "shell/TLoginForm.h"
#include "shell/TMain.h"
#include "shell/Tmorvane.h"
#include "shop/PaymentScreen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace ScreenSteps;
using Steps = QList<Step>;
// Registering the list type lets Steps be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Steps)

// The Tab key through every window on real widgets, offscreen, as a cashier who never takes the
// mouse uses it: from the first field, Tab after Tab, it goes through the window in the order it
// reads (a frame's widgets together, each frame top to bottom and left to right), never stops
// where nothing can be typed, reaches every field and every button, and a button with the focus
// shows it. Then the keys of the consumption and card-creation screens, one table of cases.
class TestGuiTabOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyViewIsWalked();
    void tabFollowsTheWindow_data();
    void tabFollowsTheWindow();
    void cashierKeys_data();
    void cashierKeys();

private:
    // One row of the walk: which screen to open, the steps run on its model before it is shown,
    // and the steps run after.
    struct Opening {
        const char* screen;
        Steps before; // run before the screen is shown (what its opener hands over)
        Steps steps;  // run after: what the operator typed and pressed
    };
    // Rebuilt on each call, so the date steps use the date of the current run.
    static QList<Opening> openings();
    // The screen's window shown after the steps, active, its focus where the screen put it.
    QWidget* open(const QString& screen, const Steps& before, const Steps& steps);
    // Hides the window (the main window stays) and gives the main window the keyboard back.
    void leave(QWidget* view);

    // Held by pointer so they are built in initTestCase, after QApplication exists, and torn down
    // in cleanupTestCase in a fixed order.
    std::unique_ptr<TestDatabase> t_;
    std::unique_ptr<Application> app_;
    // Replaced at every open(), so a made screen lives only until the next row opens.
    std::unique_ptr<ScreenModel> made_; // a screen made for this opening only
    // Fires every 50 ms for the whole run to accept message boxes the steps or keys set off.
    QTimer closer_;
    // Texts of the message boxes accepted since the last open(); cashierKeys compares it with the
    // expected message.
    QStringList messages_;
};

namespace {

// A widget inside one that is a single stop as a whole (a grid's cells, a list's entry, a date's field).
bool isInsideWhole(const QWidget* w, const QWidget* window) {
    // Only the ancestors up to the window are checked, never w itself, so a combo box counts as a
    // stop while the line edit inside it does not.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QMenuBar*>(p))
            return true;
    }
    return false;
}

// Widgets that take no typing are never read-only here, so buttons and combo boxes return false.
bool isReadOnly(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly();
    return false;
}

// A combo box counts as taking typing whether or not it is editable, since isReadOnly never
// returns true for one.
bool isTypedInto(const QWidget* w) {
    return (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QComboBox*>(w)) &&
           !isReadOnly(w);
}

// What Tab must reach for a widget: a radio button's group, whose checked button is the stop (the
// arrow keys choose within it), or the widget itself.
const QObject* stopOf(const QWidget* w) {
    // Checkable buttons in an exclusive QButtonGroup share the group as their stop. Auto-exclusive
    // ones share their parent, which is how Qt groups them. Check boxes and plain buttons are
    // their own stop.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) {
        if (b->group() && b->group()->exclusive())
            return b->group();
        if (b->autoExclusive())
            return b->parentWidget();
    }
    return w;
}

// Used only in fault messages. Without an object name it falls back to the class name, plus the
// caption for a button.
QString nameOf(const QWidget* w) {
    if (!w)
        return QStringLiteral("(nothing)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        name += QStringLiteral(" \"%1\"").arg(b->text());
    return name;
}

// Where b stands against a on the screen, compared as the children of their closest common parent
// (two frames, or two widgets of one frame): b must not lie wholly above a, nor beside it on the
// left. An empty string when b may follow a.
QString outOfOrder(QWidget* a, QWidget* b) {
    // Both ancestor chains are built root first, so equal indices compare widgets at the same
    // depth.
    QList<QWidget*> upA;
    QList<QWidget*> upB;
    for (QWidget* w = a; w; w = w->parentWidget())
        upA.prepend(w);
    for (QWidget* w = b; w; w = w->parentWidget())
        upB.prepend(w);
    qsizetype i = 0;
    // After the loop, upA[i] and upB[i] are the first differing ancestors, siblings under the
    // closest common parent.
    while (i < upA.size() && i < upB.size() && upA.at(i) == upB.at(i))
        ++i;
    // For example, if a is a frame and b a widget inside it, a's chain runs out first and b may
    // follow.
    if (i == upA.size() || i == upB.size())
        return {}; // one holds the other
    // Both geometries are in the common parent's coordinates, so they can be compared directly.
    const QRect ra = upA.at(i)->geometry();
    const QRect rb = upB.at(i)->geometry();
    // Take a at x 200..299, y 10..29. A b at x 0..99, y 15..34 shares a row (15 ≤ 29 and 10 ≤ 34)
    // and ends left of 200, so it is out of order. The same b at y 40..59 is not above and not on
    // a's row, so it may follow: a new row starts on the left.
    const bool above = rb.bottom() < ra.top();
    const bool sameRow = rb.top() <= ra.bottom() && ra.top() <= rb.bottom();
    const bool left = sameRow && rb.right() < ra.left();
    if (!above && !left)
        return {};
    return QStringLiteral("%1 after %2: %3 lies %4 %5")
        .arg(nameOf(b), nameOf(a), nameOf(upB.at(i)),
             above ? QStringLiteral("above") : QStringLiteral("left of"), nameOf(upA.at(i)));
}

// The share of the pixels along the edge, two deep, that differ between two looks of a widget.
double edgeChange(const QImage& a, const QImage& b) {
    // Images of different sizes, or a null one, count as fully changed, so the focus-frame check
    // raises no fault for them.
    if (a.size() != b.size() || a.isNull())
        return 1;
    int edge = 0;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Only pixels within two of the border count: a 10×10 grab skips its 6×6 interior and
            // compares 64 edge pixels.
            if (x >= 2 && y >= 2 && x < a.width() - 2 && y < a.height() - 2)
                continue;
            ++edge;
            if (a.pixel(x, y) != b.pixel(x, y))
                ++changed;
        }
    }
    // The ternary only guards the division; any image that reaches this line has edge pixels.
    return edge ? double(changed) / edge : 0;
}

// Widgets without a text here give a placeholder, so a field=text comparison against them fails
// instead of matching empty text.
QString textOf(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return QStringLiteral("(no text)");
}

// A step that hands a payment screen an order with the given amount due and fixed card, stored
// value and store. The cast is unchecked, so it belongs only to payment screens, and it sits in
// the steps run before shown().
Step order(const char* amountDue) {
    return [=](ScreenModel& m) {
        PaymentOrder o;
        o.amountDue = QLatin1String(amountDue);
        o.cardNo = QStringLiteral("8001");
        o.storedValue = QStringLiteral("500");
        o.storeName = QStringLiteral("总店");
        static_cast<PaymentScreen&>(m).setOrder(o);
    };
}

} // namespace

void TestGuiTabOrder::initTestCase() {
    // Fills the test database and sets two DataSeting values, then closes the test's own
    // connection before the Application is built on the same configuration.
    t_ = std::make_unique<TestDatabase>();
    ShowcaseData::fill(t_->db());
    t_->db().exec(QStringLiteral("UPDATE DataSeting SET CashSeting = 100, JifenSeting = 10"));
    t_->db().close();
    app_ = std::make_unique<Application>(t_->config());
    // Only QMessageBox is accepted; any other modal dialog is left alone. Each box's text is kept,
    // so rows can check which messages appeared and that no others did.
    connect(&closer_, &QTimer::timeout, this, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages_ << box->text();
            box->accept();
        }
    });
    closer_.start(50);

    AppScreens& s = app_->screens();
    // Logs in through the login model as in the startup test, so the main window is visible and
    // active before any row runs.
    app_->ui().showScreen(s.login(), ShowMode::Modeless);
    s.login().edtUserName.text = t_->config().defaultOperatorName;
    s.login().edtUserPWD.text = t_->config().defaultOperatorPassword;
    s.login().fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    QVERIFY(!app_->state().MyAdminID.isEmpty());
    QTRY_VERIFY(app_->ui().viewFor(s.main())->isVisible());
    app_->state().MyUserID = QStringLiteral("1"); // the member the member-details screen opens
}

void TestGuiTabOrder::cleanupTestCase() {
    // The timer stops first so it cannot fire during teardown. The made screen goes before the
    // application that made it, and the database last.
    closer_.stop();
    made_.reset();
    app_.reset();
    t_.reset();
}

QList<TestGuiTabOrder::Opening> TestGuiTabOrder::openings() {
    const QString yearAgo = DateText::formatDate(QDate::currentDate().addYears(-1));
    const QString monthAgo = DateText::formatDate(QDate::currentDate().addDays(-30));
    const QString today = DateText::formatDate(QDate::currentDate());
    // a member file read and checked: the preview, the column lists and the problems filled
    const auto importFile = [](ScreenModel& m) {
        // Static, so the directory and the file outlive this step and the import screen can still
        // read them.
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("members.csv"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("卡号,姓名,性别\n9001,周晓梅,女\n9002,,男\n").toUtf8());
        f.close();
        static_cast<TFrmImport&>(m).openFile(path);
        static_cast<TFrmImport&>(m).BtnCheckClick();
    };
    // With the splash timer off, the splash stays up while it is walked instead of moving on to
    // the login.
    const auto noSplashTimer = [](ScreenModel& m) { static_cast<Tmorvane&>(m).tmrSplashEnabled = false; };
    const auto serviceCode = [](ScreenModel& m) {
        m.field(QStringLiteral("edt_ServiceCode"))->text = QStringLiteral("X01");
    };
    const auto chosenBackup = [](ScreenModel& m) {
        m.field(QStringLiteral("edt_RestoreFile"))->text =
            QStringLiteral("/media/usb/VTR_Backup_20261212_220000");
        m.field(QStringLiteral("lbl_Contents"))->text = QStringLiteral("会员：3 人");
        m.field(QStringLiteral("btnOk"))->enabled = true;
    };
    // Types the card number into the given field and presses the given button; it is the same card
    // number the order step uses.
    const auto memberCard = [](const char* field, const char* button) {
        return Steps{type(field, QStringLiteral("8001")), press(button)};
    };
    // Must name each registered view exactly once, since everyViewIsWalked compares the sorted
    // names with registeredViews().
    return {
        {"Tmorvane", {noSplashTimer}, {}},
        {"TMain", {}, {}},
        {"TLoginForm", {}, {}},
        {"TAboutBox", {}, {}},
        {"TOptionForm", {}, {}},
        {"TModiPwdForm", {}, {}},
        {"TFrmBackupDatabase", {}, {}},
        {"TFrmRestoreDatabase", {}, {chosenBackup}},
        {"TFrmCardPwd", {}, {}},
        {"TFPro2", {}, {}},
        {"TFrmGoodsQuery",
         {},
         {type("edt_ProCard", QStringLiteral("茶")), press("edt_ProCard", ScreenModel::Event::Change)}},
        {"TFrmRetailInputBill", {}, memberCard("edt_CardNo", "btnok")},
        {"TFrmPayType", {order("256.00")}, {}},
        {"TFrmThirdModel", {}, memberCard("edt_CardNo", "btnok")},
        {"TFrmThirdModelPayType", {order("256.00")}, {}},
        {"TFrmSaleReturn", {}, memberCard("edt_CardNo", "btnOk")},
        {"TFrmReturnDialog", {}, {}},
        {"TAddMoney_Frm", {}, memberCard("edt_CardNo", "BtnCard")},
        {"TCashForm", {}, memberCard("edtCardNo", "BtnMember")},
        {"TCreateCard", {}, {}},
        {"TMemberForm", {}, {}},
        {"TFrmBirthdays", {}, {}},
        {"TModiMemberInfo", {}, {}},
        {"TSale3Form",
         {},
         memberCard("UserCard", "BtnOk")
             << type("edtCode", QStringLiteral("6901003")) << press("BtnScanCode")},
        {"TSaleForm",
         {},
         memberCard("UserCard", "BtnOk") << type("EditProName", QStringLiteral("西湖龙井"))
                                         << type("EditProPrice", QStringLiteral("68.5"))
                                         << press("EditProPrice", ScreenModel::Event::Change)},
        {"TPayType_Frm",
         {order("149.00")},
         {type("edt_Cash", QStringLiteral("100")), press("edt_Cash", ScreenModel::Event::Change)}},
        {"TViewForm", {}, memberCard("edtCardNo", "btnFindByCard")},
        {"TFrmQueryUserInfo",
         {},
         {type("edtUserCard", QStringLiteral("80")), press("edtUserCard", ScreenModel::Event::Change)}},
        {"TFrmExcelOption", {}, {}},
        {"TFTongji", {}, {type("dtpFrom", yearAgo), press("btnCount")}},
        {"TFrmReconciliation", {}, {type("dtpFrom", monthAgo), press("btnCount")}},
        {"TFrmAddCardCount", {}, memberCard("edtUserCard", "btnScan")},
        {"TFrmCardCountReturn", {}, memberCard("edtUserInfo", "btnOk")},
        {"TFrmCardCountStatics",
         {},
         {type("BeginDate", monthAgo), type("EndDate", today), press("btnStatics")}},
        {"TFrmCountCardSale",
         {},
         memberCard("edtUserCard", "btnOk")
             << type("edtServiceCard", QStringLiteral("X01")) << press("btnScan")},
        {"TFrmModiServiceInfo", {serviceCode}, {}},
        {"TFrmQueryService", {}, {}},
        {"TFrmServiceInfo", {}, {}},
        {"TFrmServiceInfoQuery", {}, memberCard("edt_UserCard", "btnResult")},
        {"TJiciForm", {}, {}},
        {"TFrmImport", {}, {importFile}},
        {"TFrmShiftClose", {}, {}},
        {"TFrmDayClose", {}, {}},
        {"TFrmShiftList", {}, {}},
    };
}

QWidget* TestGuiTabOrder::open(const QString& screen, const Steps& before, const Steps& steps) {
    AppScreens& s = app_->screens();
    // Drops the screen made for the previous row before looking up the next.
    made_.reset();
    // A screen the application already holds is used as it is; otherwise one is made for this row
    // and owned by made_.
    ScreenModel* model = s.find(screen);
    if (!model) {
        made_ = s.make(screen);
        model = made_.get();
    }
    // A null return means the screen or its view could not be had, which the calling row reports
    // as a failure.
    if (!model)
        return nullptr;
    QWidget* view = app_->ui().viewFor(*model);
    if (!view)
        return nullptr;
    // A window already visible is only raised and activated: none of its steps run and shown() is
    // not called again.
    if (!view->isVisible()) { // the main window is, since the login
        // Order matters: the before steps set what shown() reads, and the after steps act on the
        // screen as shown() left it.
        for (const Step& step : before)
            step(*model);
        model->shown();
        for (const Step& step : steps)
            step(*model);
        model->run([] {}); // the view shows the fields as the steps left them
        view->show();
    }
    view->raise();
    view->activateWindow();
    // qWaitFor polls with its default timeout; a window that never becomes active returns null.
    if (!QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }))
        return nullptr;
    QCoreApplication::processEvents();
    // Messages set off by opening are dropped, so messages_ holds only what the keys of a row
    // cause.
    messages_.clear();
    return view;
}

void TestGuiTabOrder::leave(QWidget* view) {
    QWidget* main = app_->ui().viewFor(app_->screens().main());
    // The main window is never hidden, since every other window is opened over it.
    if (view != main)
        view->hide();
    main->activateWindow();
    // Only a warning: the row being left has already passed or failed.
    if (!QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }))
        qWarning("the main window did not take the keyboard back");
}

void TestGuiTabOrder::everyViewIsWalked() {
    QStringList walked;
    for (const Opening& o : openings())
        walked << QLatin1String(o.screen);
    // Sorted, so the order of openings() does not matter as long as registeredViews() lists the
    // same names in the same sorted order.
    walked.sort();
    QCOMPARE(walked, app_->ui().registeredViews());
}

void TestGuiTabOrder::tabFollowsTheWindow_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Steps>("steps");
    for (const Opening& o : openings())
        QTest::newRow(o.screen) << QString::fromLatin1(o.screen) << o.before << o.steps;
}

void TestGuiTabOrder::tabFollowsTheWindow() {
    QFETCH(QString, screen);
    QFETCH(Steps, before);
    QFETCH(Steps, steps);
    QWidget* view = open(screen, before, steps);
    QVERIFY2(view, qPrintable(screen + QStringLiteral(": not shown and active")));
    // The guard runs leave() on any exit, including the early return of a failed QVERIFY, so the
    // next row starts from the main window.
    const auto left = qScopeGuard([this, view] { leave(view); });

    // what Tab must reach: every button and every field that takes typing, in sight and enabled
    QList<QWidget*> mustReach;
    // w->window() == view leaves out widgets of other top-level windows, and isInsideWhole leaves
    // out the inner parts of single stops.
    for (QWidget* w : view->findChildren<QWidget*>()) {
        if (w->window() == view && w->isVisible() && w->isEnabled() && !isInsideWhole(w, view) &&
            (qobject_cast<QAbstractButton*>(w) || isTypedInto(w)))
            mustReach << w;
    }
    QWidget* first = nullptr;
    // The first widget after the window in the focus chain that takes Tab, is visible and enabled,
    // and does not hand its focus to a proxy.
    for (QWidget* w = view->nextInFocusChain(); w != view; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy()) {
            first = w;
            break;
        }
    }
    // A window with no Tab stop passes only when nothing in it must be reached.
    if (!first) {
        QVERIFY2(mustReach.isEmpty(),
                 qPrintable(nameOf(mustReach.value(0)) + QStringLiteral(" out of reach")));
        return;
    }

    // The focus is set with a Tab reason, as if Tab had just arrived here.
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), first);
    QStringList faults;
    QList<QWidget*> visited{first};
    QWidget* at = first;
    int stay = 0;
    bool cameRound = false;
    // The walk ends after a full circle, at ten faults, or after 400 presses, so a chain that
    // loops elsewhere cannot run forever.
    for (int presses = 0; presses < 400 && !cameRound && faults.size() < 10; ++presses) {
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != view) {
            faults << QStringLiteral("Tab from %1 left the window for %2").arg(nameOf(at), nameOf(now));
            break;
        }
        // A spin box may keep the focus for up to four extra presses while Tab moves through its
        // sections; a fifth stay falls through and is reported as stuck.
        if (now == at && qobject_cast<QAbstractSpinBox*>(at) && ++stay < 5)
            continue; // a date field goes through its sections first
        stay = 0;
        // Coming back to the first stop means the full circle is done.
        if (now == first) {
            cameRound = true;
            break;
        }
        // Returning to any stop other than the first means the chain loops without passing the
        // first stop again.
        if (now == at || visited.contains(now)) {
            faults << QStringLiteral("Tab from %1 goes to %2, never back to %3")
                          .arg(nameOf(at), nameOf(now), nameOf(first));
            break;
        }
        // An out-of-order step is recorded, but the walk goes on to find the rest.
        if (const QString fault = outOfOrder(at, now); !fault.isEmpty())
            faults << fault;
        visited << now;
        at = now;
    }
    if (!cameRound && faults.isEmpty())
        faults << QStringLiteral("Tab never came back to %1").arg(nameOf(first));
    QSet<const QObject*> reached;
    for (QWidget* w : visited) {
        // Reached is kept per stop, so a radio group counts as reached when any of its buttons was
        // visited.
        reached << stopOf(w);
        if (!w->isVisible() || !w->isEnabled() || isReadOnly(w))
            faults << QStringLiteral("Tab stopped on %1, %2")
                          .arg(nameOf(w), !w->isVisible()   ? QStringLiteral("hidden")
                                          : !w->isEnabled() ? QStringLiteral("disabled")
                                                            : QStringLiteral("read-only"));
    }
    for (QWidget* w : mustReach) {
        if (!reached.contains(stopOf(w)))
            faults << QStringLiteral("%1 out of reach").arg(nameOf(w));
    }
    // each button as Tab leaves it, and again without the focus
    for (QWidget* w : visited) {
        if (!qobject_cast<QAbstractButton*>(w))
            continue;
        // Each visited button is grabbed with the focus and again without it; fewer than half of
        // the edge pixels changing counts as no visible focus frame.
        w->setFocus(Qt::TabFocusReason);
        const QImage focused = w->grab().toImage();
        w->clearFocus();
        if (edgeChange(focused, w->grab().toImage()) < 0.5)
            faults << QStringLiteral("%1 shows no focus frame").arg(nameOf(w));
    }
    QStringList walk;
    for (QWidget* w : visited)
        walk << nameOf(w);
    // The walk, listed stop by stop, is added to the message so the order can be read from a
    // failure.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\nwalk: ") +
                                          walk.join(QStringLiteral(" > "))));

    QCoreApplication::processEvents(); // what leaving the fields set off
}

void TestGuiTabOrder::cashierKeys_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("readOnly"); // read-only when the keys start
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("keys"); // <Tab>, <Shift+Tab>, <Ctrl+Tab>, <Space>, or a character typed
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("texts"); // field=text
    QTest::addColumn<QString>("message");

    // Adds one case; an empty message means no message box may appear.
    const auto row = [](const char* name, const char* screen, const Steps& before, const Steps& steps,
                        const QStringList& readOnly, const char* from, const char* keys, const char* focus,
                        const QStringList& texts, const char* message = "") {
        QTest::newRow(name) << QString::fromUtf8(screen) << before << steps << readOnly
                            << QString::fromUtf8(from) << QString::fromUtf8(keys) << QString::fromUtf8(focus)
                            << texts << QString::fromUtf8(message);
    };
    // Opens the member by card, then enters a product name and price and fires Change on the
    // price, filling the line before the keys start.
    const Steps product{type("UserCard", QStringLiteral("8001")), press("BtnOk"),
                        type("EditProName", QStringLiteral("西湖龙井")),
                        type("EditProPrice", QStringLiteral("68.5")),
                        press("EditProPrice", ScreenModel::Event::Change)};
    // The discounted price and points fields expected to be read-only when the keys start.
    const QStringList prices{QStringLiteral("EditProSalePrice"), QStringLiteral("EditProJIfen")};
    // the settings let the operator change the discounted price (read as the screen opens)
    LoginState& state = app_->state();
    // priceOpen runs before shown(), which reads the setting. priceShut comes first in the after
    // steps, so the setting is back at 0 once the screen is open and later rows start with it
    // shut.
    const Steps priceOpen{[&state](ScreenModel&) { state.JinEModiYesOrNo = 1; }};
    const Steps priceShut{[&state](ScreenModel&) { state.JinEModiYesOrNo = 0; }};

    row("消费: a 2 after Tab from 折扣 is the 数量", "TSaleForm", {}, product, prices, "ComboBoxDiscount",
        "<Tab>2", "EditProShuliang", {QStringLiteral("EditProShuliang=2")});
    row("消费: Shift+Tab from 数量 back to 折扣", "TSaleForm", {}, product, prices, "EditProShuliang",
        "<Shift+Tab>", "ComboBoxDiscount", {});
    // Here only the points field is read-only. "<Tab>70<Tab>3" moves to the discounted price,
    // types 70, then moves on to the quantity and types 3.
    row("消费: 打折价 open to changes is a stop again, 积分 still not", "TSaleForm", priceOpen,
        priceShut + product, {QStringLiteral("EditProJIfen")}, "ComboBoxDiscount", "<Tab>70<Tab>3",
        "EditProShuliang", {QStringLiteral("EditProSalePrice=70"), QStringLiteral("EditProShuliang=3")});
    // UserLikeColor is expected empty, showing the typed text landed in the address field and not
    // the next one.
    row("建卡: Tab from 文化程度 to 详细地址", "TCreateCard", {}, {}, {}, "UserWenhua", "<Tab>Lane 8",
        "UserAddress", {QStringLiteral("UserAddress=Lane 8"), QStringLiteral("UserLikeColor=")});
    row("建卡: Tab in 备注 moves on to 确定", "TCreateCard", {}, {}, {}, "UserOther", "x<Tab>", "BtnOk",
        {QStringLiteral("UserOther=x")});
    // Ctrl+Tab is taken by the remarks field as a tab character instead of moving the focus,
    // giving "x", a tab, then "y".
    row("建卡: Ctrl+Tab in 备注 writes a tab", "TCreateCard", {}, {}, {}, "UserOther", "x<Ctrl+Tab>y",
        "UserOther", {QStringLiteral("UserOther=x\ty")});
    // Space clicks the confirm button with the card number empty. The screen shows that message,
    // which the timer accepts, and puts the focus on the card field.
    row("建卡: Space on 确定 checks, and the screen sends the focus to 卡号", "TCreateCard", {}, {}, {},
        "UserOther", "<Tab><Space>", "UserCard", {}, "卡号不能为空！");
}

void TestGuiTabOrder::cashierKeys() {
    QFETCH(QString, screen);
    QFETCH(Steps, before);
    QFETCH(Steps, steps);
    QFETCH(QStringList, readOnly);
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QWidget* view = open(screen, before, steps);
    QVERIFY(view);
    const auto left = qScopeGuard([this, view] { leave(view); });
    // Checks that the preconditions of the row hold: each listed field is shown, enabled and
    // read-only before any key.
    for (const QString& name : readOnly) {
        auto* passed = view->findChild<QWidget*>(name);
        QVERIFY2(passed && passed->isVisible() && passed->isEnabled() && isReadOnly(passed),
                 qPrintable(name));
    }
    auto* start = view->findChild<QWidget*>(from);
    QVERIFY(start);
    // Unlike a Tab reason, a mouse reason does not make a line edit select its text, so typed
    // characters add to what is there.
    start->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);

    // Each "<name>" is one key press; every other character is typed on its own. For "x<Tab>", the
    // x goes into UserOther, then Tab is pressed there.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The target is read again before every key, because the previous key may have moved the
        // focus.
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, qPrintable(keys.left(i)));
        if (keys.at(i) == QLatin1Char('<')) {
            const qsizetype end = keys.indexOf(QLatin1Char('>'), i);
            const QString key = keys.mid(i + 1, end - i - 1);
            i = end;
            if (key == QLatin1String("Tab"))
                QTest::keyClick(target, Qt::Key_Tab);
            else if (key == QLatin1String("Shift+Tab"))
                QTest::keyClick(target, Qt::Key_Tab, Qt::ShiftModifier);
            else if (key == QLatin1String("Ctrl+Tab"))
                QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
            else if (key == QLatin1String("Space"))
                QTest::keyClick(target, Qt::Key_Space);
            else
                QFAIL(qPrintable(QStringLiteral("no key ") + key));
        } else {
            QTest::keyClicks(target, keys.mid(i, 1));
        }
    }
    // QTRY gives the closer timer time to accept the box and record its text.
    if (!message.isEmpty())
        QTRY_COMPARE(messages_, QStringList{message});
    // the window's own focus: after a message box the window system gives the window the keyboard back
    QTRY_COMPARE(nameOf(view->focusWidget()), focus);
    for (const QString& pair : texts) {
        // The name ends at the first '=' and the text is the rest of the pair, so "UserOther=x\ty"
        // compares UserOther with x, a tab and y.
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        auto* field = view->findChild<QWidget*>(name);
        QVERIFY2(field, qPrintable(name));
        QCOMPARE(textOf(field), pair.section(QLatin1Char('='), 1));
    }
    QCoreApplication::processEvents();
    // After pending events, exactly the expected message, or none, must have appeared.
    QCOMPARE(messages_, message.isEmpty() ? QStringList() : QStringList{message});
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Windows are hidden between rows; without this, hiding the last visible one would end the
    // event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    TestGuiTabOrder tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gui_taborder.moc"

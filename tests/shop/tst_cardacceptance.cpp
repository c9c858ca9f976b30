/*
 * Checks when a member card is taken, both through each screen that accepts a card and through
 * CardAcceptance::check directly. everyScreen adds one member K1 with a single flaw per case,
 * answers the card password prompt through whileModal, types the card into the screen's field and
 * clicks its lookup button. It then compares the refusal message, how many prompts appeared and,
 * where present, the card label. rule adds members on card R1 and checks the reason and the member
 * that check returns.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "members/TFrmCardPwd.h"
#include "shop/CardAcceptance.h"
#include "shop/CardPassword.h"

#include <QDateTime>
#include <QTest>

// One rule decides whether a member card may be used; each screen that takes a card keeps its own
// words for each refusal, and its own choice of which checks apply.
namespace {
// The cases everyScreen covers: three flaws of the card itself and a wrong password typed at the
// prompt.
enum class CardCase { Locked, Expired, UnreadableExpiry, WrongPassword };

// Where a screen takes a card: the box the card is typed into and the button that looks it up.
struct CardEntry {
    const char* screen;
    const char* cardField;
    const char* button;
};
// Every screen named in everyScreen_data needs a row here, or entry() aborts the run.
const CardEntry kEntries[] = {
    {"TSaleForm", "UserCard", "BtnOk"},
    {"TSale3Form", "UserCard", "BtnOk"},
    {"TFrmRetailInputBill", "edt_CardNo", "btnok"},
    {"TFrmThirdModel", "edt_CardNo", "btnok"},
    {"TCashForm", "edtCardNo", "BtnMember"},
    {"TAddMoney_Frm", "edt_CardNo", "BtnCard"},
    {"TFrmAddCardCount", "edtUserCard", "btnScan"},
    {"TFrmCountCardSale", "edtUserCard", "btnOk"},
    {"TFrmCardCountReturn", "edtUserInfo", "btnOk"},
    {"TFrmSaleReturn", "edt_CardNo", "btnOk"},
};

// Linear lookup by screen name; an unknown name calls qFatal instead of returning.
const CardEntry& entry(const QString& screen) {
    for (const CardEntry& e : kEntries) {
        if (screen == QLatin1String(e.screen))
            return e;
    }
    qFatal("no card entry for %s", qPrintable(screen));
}
} // namespace

class TestCardAcceptance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyScreen_data();
    void everyScreen();
    void rule_data();
    void rule();
};

void TestCardAcceptance::everyScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("cardCase");
    QTest::addColumn<QString>("message"); // empty: the card is taken
    QTest::addColumn<bool>("asksPassword");

    // For each screen, the message expected in each case; an empty string means the screen takes
    // the card in that case.
    const struct {
        const char* screen;
        const char* locked;
        const char* expired;
        const char* unreadable;
        const char* wrongPassword;
        bool asks;
    } screens[] = {
        {"TSaleForm", "该用户已被锁定!", "该卡已过期!", "该卡的有效日期无法识别!",
         "录入的卡密码不正确, 请重新录入!", true},
        {"TSale3Form", "该用户已被锁定!", "该卡已过期!", "该卡的有效日期无法识别!", "录入的卡密码不正确!",
         true},
        {"TFrmRetailInputBill", "该用户已被锁定!", "该卡已过期", "该卡的有效日期无法识别",
         "录入的卡密码不正确,请重新录入!", true},
        {"TFrmThirdModel", "该卡已被锁定!", "该卡已过期!", "该卡的有效日期无法识别!",
         "录入的卡密码不正确,请重新录入!", true},
        // points redemption asks the password but takes a locked or expired card
        {"TCashForm", "", "", "", "录入的卡密码不正确!", true},
        // these only look the member up
        {"TAddMoney_Frm", "", "", "", "", false},
        {"TFrmAddCardCount", "", "", "", "", false},
        {"TFrmCountCardSale", "", "", "", "", false},
        {"TFrmCardCountReturn", "", "", "", "", false},
        {"TFrmSaleReturn", "", "", "", "", false},
    };
    for (const auto& s : screens) {
        const auto row = [&](const char* name, CardCase c, const char* message, bool asks) {
            QTest::addRow("%s, %s", s.screen, name)
                << QString::fromLatin1(s.screen) << int(c) << QString::fromUtf8(message) << asks;
        };
        // A prompt is expected only if the screen asks for passwords and has not already refused
        // the card: TSaleForm refuses a locked card, so no prompt, while TCashForm takes it ("")
        // and still prompts.
        row("locked", CardCase::Locked, s.locked, s.asks && !*s.locked);
        row("expired", CardCase::Expired, s.expired, s.asks && !*s.expired);
        row("unreadable expiry", CardCase::UnreadableExpiry, s.unreadable, s.asks && !*s.unreadable);
        // A wrong password can only be noticed at the prompt, so the prompt is expected whenever
        // the screen asks, whatever the screen then does with the answer.
        row("wrong password", CardCase::WrongPassword, s.wrongPassword, s.asks);
    }
}

void TestCardAcceptance::everyScreen() {
    QFETCH(QString, screen);
    QFETCH(int, cardCase);
    QFETCH(QString, message);
    QFETCH(bool, asksPassword);
    AppFixture f;
    // Set before any screen is shown; rule() leaves it unset, and there no prompt may appear.
    f.setSetting(QStringLiteral("FEnabledCard"), 1);
    const QDateTime now = QDateTime::currentDateTime();
    // The starting member is good: expiry 30 days ahead, not stopped, stored password 1234. Each
    // case below changes one column only.
    QVariantMap columns{
        {QStringLiteral("User_Date"), now.addDays(30).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("User_Num"), 1000},
        {QStringLiteral("User_CardPWD"), CardPassword::stored(QStringLiteral("1234"))}};
    switch (CardCase(cardCase)) {
    case CardCase::Locked:
        columns[QStringLiteral("User_Stop")] = 1;
        break;
    case CardCase::Expired:
        columns[QStringLiteral("User_Date")] =
            now.addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case CardCase::UnreadableExpiry:
        columns[QStringLiteral("User_Date")] = QVariant(); // no date on file
        break;
    case CardCase::WrongPassword:
        break;
    }
    f.addMember(QStringLiteral("K1"), QStringLiteral("卡主"), columns);
    // the password given is right, but for the wrong-password case
    const QString answer =
        CardCase(cardCase) == CardCase::WrongPassword ? QStringLiteral("9999") : QStringLiteral("1234");
    int prompts = 0;
    // Each prompt is counted, answered with the case's password and confirmed with OK, so a screen
    // that prompts twice fails the count check.
    f.ui.whileModal[QStringLiteral("TFrmCardPwd")] = [&](ScreenModel& m) {
        ++prompts;
        auto& prompt = static_cast<TFrmCardPwd&>(m);
        prompt.edtCardPwd.text = answer;
        AppFixture::fire(prompt, prompt.btnOk);
    };

    const CardEntry& e = entry(screen);
    ScreenModel& s = *f.screens.find(screen);
    f.ui.showScreen(s, ShowMode::Modeless);
    // Drops what showing the screen recorded; only the click's messages are compared.
    f.ui.clearRecords();
    s.field(QLatin1String(e.cardField))->text = QStringLiteral("K1");
    s.fire(QLatin1String(e.button), ScreenModel::Event::Click);

    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(prompts, asksPassword ? 1 : 0);
    // Only screens that have lbl_CardNo check it: it shows K1 when the card is taken and is empty
    // after a refusal.
    if (const Field* shown = s.field(QStringLiteral("lbl_CardNo")))
        QCOMPARE(shown->text, message.isEmpty() ? QStringLiteral("K1") : QString());
}

void TestCardAcceptance::rule_data() {
    QTest::addColumn<QVariant>("expiry");
    QTest::addColumn<int>("stop");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("reason");
    const QString future = QStringLiteral("2999-01-01");
    using R = CardAcceptance::Reason;
    QTest::newRow("valid") << QVariant(future) << 0 << false << 1 << int(R::Accepted);
    QTest::newRow("unknown") << QVariant(future) << 0 << false << 0 << int(R::Unknown);
    // Without requireSingleMember, two members on one card is accepted and the first one is used;
    // with it the result is Duplicate.
    QTest::newRow("two members, first taken") << QVariant(future) << 0 << false << 2 << int(R::Accepted);
    QTest::newRow("two members, one asked for") << QVariant(future) << 0 << true << 2 << int(R::Duplicate);
    // The card is both stopped and long expired, and the reason is Locked, so the lock is checked
    // before the expiry.
    QTest::newRow("locked before expired")
        << QVariant(QStringLiteral("2000-01-01")) << 1 << false << 1 << int(R::Locked);
    // A date with no time means midnight at the start of that day.
    QTest::newRow("expired at midnight of a past day")
        << QVariant(QStringLiteral("2000-01-01")) << 0 << false << 1 << int(R::Expired);
    QTest::newRow("no expiry") << QVariant() << 0 << false << 1 << int(R::ExpiryUnreadable);
    QTest::newRow("empty expiry") << QVariant(QString()) << 0 << false << 1 << int(R::ExpiryUnreadable);
    QTest::newRow("expiry not a date")
        << QVariant(QStringLiteral("明年")) << 0 << false << 1 << int(R::ExpiryUnreadable);
}

void TestCardAcceptance::rule() {
    QFETCH(QVariant, expiry);
    QFETCH(int, stop);
    QFETCH(bool, single);
    QFETCH(int, members);
    QFETCH(int, reason);
    AppFixture f;
    // On the server, text that is not an ISO date and empty text are skipped; the null QVariant
    // row still runs there.
    if (f.t.isServer() && expiry.typeId() == QMetaType::QString && !expiry.toString().isEmpty() &&
        !QDate::fromString(expiry.toString(), Qt::ISODate).isValid())
        QSKIP("the server keeps only dates in User_Date");
    if (f.t.isServer() && expiry.typeId() == QMetaType::QString && expiry.toString().isEmpty())
        QSKIP("the server keeps only dates in User_Date");
    // The first id is kept to check that check returns the earliest member added, not just any of
    // them.
    int first = 0;
    for (int i = 0; i < members; ++i) {
        const int id =
            f.addMember(QStringLiteral("R1"), QStringLiteral("甲%1").arg(i),
                        {{QStringLiteral("User_Date"), expiry}, {QStringLiteral("User_Stop"), stop}});
        if (i == 0)
            first = id;
    }
    CardAcceptance::Rules rules;
    rules.requireSingleMember = single;
    const CardAcceptance::Result r = CardAcceptance::check(f.screens.context(), QStringLiteral("R1"), rules);
    QCOMPARE(int(r.reason), reason);
    // A member is returned whenever one is on file, including when the card is refused.
    QCOMPARE(r.member.has_value(), members > 0);
    if (r.member)
        QCOMPARE(int(r.member->id), first); // the first member on file
    QVERIFY(f.ui.shown.isEmpty());          // card passwords are off: nothing asked
}

VTR_TEST_MAIN(TestCardAcceptance)
#include "tst_cardacceptance.moc"

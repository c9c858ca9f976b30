/*
 * Checks CardPassword::matches against hashed, plain and empty stored values, and the TFrmCardPwd
 * prompt that asks for a card password on a modal screen. The prompt tests register a whileModal
 * handler on the fixture's ui that runs while askCardPassword waits. The handler types and presses
 * a button, so the returned value and the screen's state afterwards can be compared.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "members/TFrmCardPwd.h"
#include "shop/CardPassword.h"

#include <QTest>

class TestCardPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matching_data();
    void matching();
    void promptHandsBackTheTypedPassword();
    void promptClosedGivesNoAnswer();
};

void TestCardPassword::matching_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    // stored() trims before hashing: " 8866 " matches both "8866" and " 8866  ", so typed text is
    // trimmed as well. Matching is case-sensitive.
    const QString hashed = CardPassword::stored(QStringLiteral(" 8866 "));
    QTest::newRow("same") << hashed << "8866" << true;
    QTest::newRow("typed with spaces") << hashed << " 8866  " << true;
    QTest::newRow("other") << hashed << "8867" << false;
    QTest::newRow("case") << CardPassword::stored(QStringLiteral("Ab")) << "ab" << false;
    QTest::newRow("empty answer to a password") << hashed << "" << false;
    // An empty stored value means the card has no password, and only an empty answer matches it.
    QTest::newRow("no password, empty answer") << ""
                                               << "" << true;
    QTest::newRow("no password, any answer") << ""
                                             << "1" << false;
    // A stored value that is not hashed is compared as plain text after trimming both sides.
    QTest::newRow("plain stored with spaces") << "1234  "
                                              << "1234" << true;
    QTest::newRow("plain stored, other") << "1234"
                                         << "12345" << false;
}

void TestCardPassword::matching() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(CardPassword::matches(stored, typed), matches);
    QVERIFY(!stored.contains(QLatin1String("8866"))); // never in the clear
}

void TestCardPassword::promptHandsBackTheTypedPassword() {
    AppFixture f;
    auto& prompt = f.screen<TFrmCardPwd>("TFrmCardPwd");
    f.ui.whileModal[QStringLiteral("TFrmCardPwd")] = [](ScreenModel& m) {
        auto& p = static_cast<TFrmCardPwd&>(m);
        QVERIFY(p.edtCardPwd.text.isEmpty()); // cleared at every showing
        p.edtCardPwd.text = QStringLiteral(" 42 ");
        AppFixture::fire(p, p.btnOk);
    };
    // Text left in the field beforehand must be gone when the handler runs. The answer comes back
    // trimmed, the screen is closed once, and the field is emptied afterwards.
    prompt.edtCardPwd.text = QStringLiteral("left over");
    QCOMPARE(prompt.askCardPassword(), std::optional<QString>(QStringLiteral("42")));
    QCOMPARE(f.ui.closed.count(QStringLiteral("TFrmCardPwd")), 1);
    QVERIFY(prompt.edtCardPwd.text.isEmpty()); // the password does not stay behind
}

void TestCardPassword::promptClosedGivesNoAnswer() {
    AppFixture f;
    auto& prompt = f.screen<TFrmCardPwd>("TFrmCardPwd");
    f.ui.whileModal[QStringLiteral("TFrmCardPwd")] = [](ScreenModel& m) {
        auto& p = static_cast<TFrmCardPwd&>(m);
        p.edtCardPwd.text = QStringLiteral("1");
        // Closing gives no answer even though text was typed.
        AppFixture::fire(p, p.btnClose);
    };
    QCOMPARE(prompt.askCardPassword(), std::nullopt);
    QVERIFY(!f.ui.isScreenVisible(prompt));
}

VTR_TEST_MAIN(TestCardPassword)
#include "tst_cardpassword.moc"

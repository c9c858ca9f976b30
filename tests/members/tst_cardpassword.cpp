#include "AppFixture.h"
#include "TestMain.h"
#include "members/TFrmCardPwd.h"
#include "shop/CardPassword.h"

#include <QTest>

namespace {
// a screen that asks for a card password, as the consumption and redemption screens do
class AskingScreen : public ScreenModel {
public:
    AskingScreen(const char* name, UiPort& ui) : ScreenModel(QLatin1String(name), ui) {}
    Field lbl_CardPwdFlag{this, "lbl_CardPwdFlag"};
    Field lbl_CardPwd{this, "lbl_CardPwd"};
};
} // namespace

class TestCardPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matching_data();
    void matching();
    void promptAnswersEveryWaitingCaller();
    void promptWithoutCallerStaysOpen();
};

void TestCardPassword::matching_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    const QString hashed = CardPassword::stored(QStringLiteral(" 8866 "));
    QTest::newRow("same") << hashed << "8866" << true;
    QTest::newRow("typed with spaces") << hashed << " 8866  " << true;
    QTest::newRow("other") << hashed << "8867" << false;
    QTest::newRow("case") << CardPassword::stored(QStringLiteral("Ab")) << "ab" << false;
    QTest::newRow("empty answer to a password") << hashed << "" << false;
    QTest::newRow("no password, empty answer") << ""
                                               << "" << true;
    QTest::newRow("no password, any answer") << ""
                                             << "1" << false;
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

void TestCardPassword::promptAnswersEveryWaitingCaller() {
    AppFixture f;
    // the calling screen of the build, or a stand-in where it is not built yet
    const auto caller = [&f](const char* name) -> ScreenModel& {
        if (ScreenModel* built = f.screens.find(QLatin1String(name)))
            return *built;
        auto stand = std::make_unique<AskingScreen>(name, f.ui);
        ScreenModel& ref = *stand;
        f.screens.add(std::move(stand));
        return ref;
    };
    Field& saleFlag = *caller("TSale3Form").field(QStringLiteral("lbl_CardPwdFlag"));
    Field& salePassword = *caller("TSale3Form").field(QStringLiteral("lbl_CardPwd"));
    Field& cashFlag = *caller("TCashForm").field(QStringLiteral("lbl_CardPwdFlag"));
    Field& cashPassword = *caller("TCashForm").field(QStringLiteral("lbl_CardPwd"));
    saleFlag.text = QStringLiteral("0");
    cashFlag.text = QStringLiteral("1");
    auto& prompt = f.screen<TFrmCardPwd>("TFrmCardPwd");
    f.ui.whileModal[QStringLiteral("TFrmCardPwd")] = [](ScreenModel& m) {
        auto& p = static_cast<TFrmCardPwd&>(m);
        QVERIFY(p.edtCardPwd.text.isEmpty()); // cleared at every showing
        p.edtCardPwd.text = QStringLiteral(" 42 ");
        AppFixture::fire(p, p.btnOk);
    };
    prompt.edtCardPwd.text = QStringLiteral("left over");
    f.ui.showScreen(prompt, ShowMode::Modal);
    QCOMPARE(cashPassword.text, QStringLiteral("42"));
    QCOMPARE(salePassword.text, QString());
    QCOMPARE(f.ui.closed.count(QStringLiteral("TFrmCardPwd")), 1);
}

void TestCardPassword::promptWithoutCallerStaysOpen() {
    AppFixture f;
    auto& prompt = f.screen<TFrmCardPwd>("TFrmCardPwd");
    f.ui.showScreen(prompt, ShowMode::Modeless);
    prompt.edtCardPwd.text = QStringLiteral("1");
    AppFixture::fire(prompt, prompt.btnOk);
    QVERIFY(f.ui.isScreenVisible(prompt));
    AppFixture::fire(prompt, prompt.btnClose);
    QVERIFY(!f.ui.isScreenVisible(prompt));
}

VTR_TEST_MAIN(TestCardPassword)
#include "tst_cardpassword.moc"

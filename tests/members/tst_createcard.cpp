/*
 * Drives the TCreateCard screen, which registers a new member card, and checks its validation, the
 * User_Info row it writes and the field state it leaves. CardFixture opens the screen as the main
 * window does, firing tbCreateCard after setting FEnabledCard, which decides whether the two card
 * password fields are enabled and checked. Tests fill controls with fill and pick, press BtnOk,
 * then compare recorded messages, the focus request and database columns. A refusal is expected to
 * give one message, one focus target, no row and untouched fields. A success writes one row,
 * clears most fields and leaves the screen open.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "base/PasswordHash.h"
#include "base/ShellTexts.h"
#include "db/Database.h"
#include "members/TCreateCard.h"
#include "shell/TMain.h"
#include "shop/CardPassword.h"

#include <QDateTime>
#include <QTest>

namespace {
struct CardFixture : AppFixture {
    // Bound during member initialization, after the AppFixture base is built, so the screen exists
    // before the constructor body fires the toolbar click.
    TCreateCard& card = screen<TCreateCard>("TCreateCard");

    explicit CardFixture(int enabledCard = 0) {
        // The setting must be in place before the click, because showing the screen reads it to
        // enable or disable the password fields. The records from showing are then cleared, so
        // tests see only their own messages.
        setSetting(QStringLiteral("FEnabledCard"), enabledCard);
        screens.main().fire(QStringLiteral("tbCreateCard"), ScreenModel::Event::Click);
        ui.clearRecords();
    }
    // chooses the list entry that reads text, as the operator does
    static void pick(Field& list, const QString& text) {
        // itemIndex is -1 when text is not in the list. That is allowed only for empty text,
        // meaning no selection; any other missing entry fails and names the field and text.
        list.itemIndex = list.items.indexOf(text);
        QVERIFY2(list.itemIndex >= 0 || text.isEmpty(), qPrintable(list.name() + QLatin1Char(' ') + text));
        list.text = text;
    }
    void fill(const QString& cardNo, const QString& name,
              const QString& birthday = QStringLiteral("1980-1-5")) {
        card.UserCard.text = cardNo;
        card.UserName.text = name;
        pick(card.UserSex, QStringLiteral("女"));
        // QString::split on an empty string yields a single element, so parts.at(1) would be out
        // of range; three empty parts are used instead. "1980-1-" splits into "1980", "1" and "",
        // leaving the day unpicked.
        const QStringList parts =
            birthday.isEmpty() ? QStringList{"", "", ""} : birthday.split(QLatin1Char('-'));
        pick(card.UserYear, parts.at(0));
        pick(card.UserMonth, parts.at(1));
        pick(card.UserDay, parts.at(2));
    }
    void ok() { fire(card, card.BtnOk); }
    QString focus() { return card.takeFocusRequest(nullptr); }
    QVariant column(const QString& cardNo, const char* column) {
        // The column name is spliced into the SQL text because it cannot be bound; the card number
        // is passed as a bound parameter.
        return scalar(
            QStringLiteral("SELECT %1 FROM User_Info WHERE User_Card = ?").arg(QLatin1String(column)),
            {cardNo});
    }
};

QString tomorrow() {
    // Tomorrow is the earliest expiry the screen accepts, formatted the way the expiry field holds
    // dates.
    return DateText::formatDate(QDate::currentDate().addDays(1));
}
} // namespace

class TestCreateCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showPreparesTheScreen_data();
    void showPreparesTheScreen();
    void validation_data();
    void validation();
    void createsTheMemberAndStaysOpen();
    void passwordsOffAreNeitherCheckedNorWritten();
    void sameCard_data();
    void sameCard();
    void secondMemberWithoutBirthday();
    void databaseFailureLeavesNoMember();
    void cancelClearsAndCloses();
};

void TestCreateCard::showPreparesTheScreen_data() {
    QTest::addColumn<int>("enabledCard");
    QTest::addColumn<bool>("passwordsEnabled");
    QTest::newRow("card passwords off") << 0 << false;
    QTest::newRow("card passwords on") << 1 << true;
}

// The first showing sets these defaults: no sex chosen, the year list at index 20 (1959), month
// and day at their first entries, and expiry at 2999-01-01. The three captions come from
// ShellTexts with a full-width colon, and focus starts on UserCard.
void TestCreateCard::showPreparesTheScreen() {
    QFETCH(int, enabledCard);
    QFETCH(bool, passwordsEnabled);
    CardFixture f(enabledCard);
    QVERIFY(f.ui.isShown(QStringLiteral("TCreateCard")));
    TCreateCard& c = f.card;
    QCOMPARE(c.edt_FirstPwd.enabled, passwordsEnabled);
    QCOMPARE(c.edt_ConfirmPwd.enabled, passwordsEnabled);
    QCOMPARE(c.UserSex.items, QStringList({"", "男", "女"}));
    QCOMPARE(c.UserSex.itemIndex, 0);
    QCOMPARE(c.UserYear.itemIndex, 20);
    QCOMPARE(c.UserYear.text, QStringLiteral("1959"));
    QCOMPARE(c.UserMonth.itemIndex, 0);
    QCOMPARE(c.UserDay.itemIndex, 0);
    QCOMPARE(c.UserDay.items.last(), QStringLiteral("31"));
    QCOMPARE(c.dtp_CardDate.text, QStringLiteral("2999-01-01"));
    QCOMPARE(c.lbl_LikeColor.text, ShellTexts::MemberFieldCaption1 + QStringLiteral("："));
    QCOMPARE(c.lbl_Size.text, ShellTexts::MemberFieldCaption2 + QStringLiteral("："));
    QCOMPARE(c.lbl_Yaowei.text, ShellTexts::MemberFieldCaption3 + QStringLiteral("："));
    QCOMPARE(f.focus(), QStringLiteral("UserCard"));

    // showing again resets the selections, the remark and the expiry, and keeps the other fields
    c.UserName.text = QStringLiteral("张三");
    // Closing and showing again must bring back the defaults for remark, year and expiry while
    // keeping the name, and must not append the sex entries a second time.
    c.UserOther.text = QStringLiteral("remark");
    c.dtp_CardDate.text = tomorrow();
    CardFixture::pick(c.UserYear, QStringLiteral("1980"));
    f.ui.closeScreen(c);
    f.ui.showScreen(c, ShowMode::Modeless);
    QCOMPARE(c.UserName.text, QStringLiteral("张三"));
    QVERIFY(c.UserOther.text.isEmpty());
    QCOMPARE(c.UserYear.text, QStringLiteral("1959"));
    QCOMPARE(c.dtp_CardDate.text, QStringLiteral("2999-01-01"));
    QCOMPARE(c.UserSex.items.size(), 3); // filled once
}

void TestCreateCard::validation_data() {
    QTest::addColumn<int>("enabledCard");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("birthday"); // year-month-day as picked, "" parts empty
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString later = tomorrow();
    const QString today = DateText::formatDate(QDate::currentDate());
    // A card number of spaces counts as empty, so the text is trimmed before the check.
    QTest::newRow("card empty") << 0 << "   "
                                << "张三"
                                << "男"
                                << "1980-1-5" << later << ""
                                << ""
                                << "卡号不能为空！"
                                << "UserCard";
    QTest::newRow("name empty") << 0 << "A1"
                                << " "
                                << "男"
                                << "1980-1-5" << later << ""
                                << ""
                                << "姓名不能为空！"
                                << "UserName";
    QTest::newRow("sex empty") << 0 << "A1"
                               << "张三"
                               << ""
                               << "1980-1-5" << later << ""
                               << ""
                               << "请选择性别！"
                               << "UserSex";
    // This row also has a partial birthday, yet the password message is expected, so the password
    // checks run before the birthday check. A lone space counts as empty.
    QTest::newRow("password empty") << 1 << "A1"
                                    << "张三"
                                    << "男"
                                    << "1980--" << later << " "
                                    << "1"
                                    << "卡密码不能为空!"
                                    << "edt_FirstPwd";
    QTest::newRow("confirmation empty") << 1 << "A1"
                                        << "张三"
                                        << "男"
                                        << "1980-1-5" << later << "1"
                                        << ""
                                        << "确认密码不能为空!"
                                        << "edt_ConfirmPwd";
    // A partly picked birthday sends focus to UserYear, while a day that does not exist in the
    // month (rows below) sends it to UserDay.
    QTest::newRow("birthday partly given") << 0 << "A1"
                                           << "张三"
                                           << "男"
                                           << "1980-1-" << later << ""
                                           << ""
                                           << "出生日期的格式不对，请重试"
                                           << "UserYear";
    QTest::newRow("31 in a 30-day month") << 0 << "A1"
                                          << "张三"
                                          << "男"
                                          << "1980-4-31" << later << ""
                                          << ""
                                          << "出生日期的格式不对，请重试"
                                          << "UserDay";
    // 1959 is not a leap year, so 29 February is refused.
    QTest::newRow("29 February of a common year") << 0 << "A1"
                                                  << "张三"
                                                  << "男"
                                                  << "1959-2-29" << later << ""
                                                  << ""
                                                  << "出生日期的格式不对，请重试"
                                                  << "UserDay";
    // An expiry equal to today is refused; it must be later than the creation date.
    QTest::newRow("expiry today") << 0 << "A1"
                                  << "张三"
                                  << "男"
                                  << "1980-1-5" << today << ""
                                  << ""
                                  << "有效日期不能小于建卡当前日期!"
                                  << "dtp_CardDate";
    // The passwords differ here as well, but the expiry message is expected, so expiry is checked
    // before the passwords are compared.
    QTest::newRow("expiry past") << 1 << "A1"
                                 << "张三"
                                 << "男"
                                 << "1980-1-5"
                                 << "2001-05-06"
                                 << "1"
                                 << "2"
                                 << "有效日期不能小于建卡当前日期!"
                                 << "dtp_CardDate";
    // A birthday left wholly empty is accepted, so only the case-sensitive password mismatch is
    // reported.
    QTest::newRow("passwords differ") << 1 << "A1"
                                      << "张三"
                                      << "男"
                                      << "--" << later << "abc"
                                      << "abC"
                                      << "两次输入的卡密码不一致!"
                                      << "edt_ConfirmPwd";
}

void TestCreateCard::validation() {
    QFETCH(int, enabledCard);
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, birthday);
    QFETCH(QString, expiry);
    QFETCH(QString, first);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    CardFixture f(enabledCard);
    f.fill(card, name, birthday);
    // fill always picks the same sex entry, so the row's sex is picked after it; an empty one
    // leaves no selection.
    CardFixture::pick(f.card.UserSex, sex);
    f.card.dtp_CardDate.text = expiry;
    f.card.edt_FirstPwd.text = first;
    f.card.edt_ConfirmPwd.text = confirm;
    f.ok();
    QCOMPARE(f.ui.messages(), QStringList{message});
    QCOMPARE(f.focus(), focus);
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);
    QCOMPARE(f.card.UserName.text, name); // nothing cleared
}

void TestCreateCard::createsTheMemberAndStaysOpen() {
    CardFixture f(1);
    TCreateCard& c = f.card;
    // Surrounding spaces are trimmed, and the row is stored under VIP-001.
    f.fill(QStringLiteral(" VIP-001 "), QStringLiteral("李四"), QStringLiteral("1980-1-5"));
    c.UserTel.text = QStringLiteral("0571-1234");
    c.UserMobi.text = QStringLiteral("13800000001");
    c.UserAddress.text = QStringLiteral("西湖路1号");
    c.UserWork.text = QStringLiteral("教师");
    c.UserWenhua.text = QStringLiteral("本科");
    c.UserLikeColor.text = QStringLiteral("清淡");
    c.UserSize.text = QStringLiteral("绿茶");
    c.UserYaowei.text = QStringLiteral("龙井");
    c.UserOther.text = QStringLiteral(" 常客 ");
    // An expiry carrying a time part is parsed and stored as that date and time.
    c.dtp_CardDate.text = QStringLiteral("2030-06-30 00:00:00");
    c.chk_CardStop.checked = true;
    // These differ only in spaces and are taken as equal after trimming.
    c.edt_FirstPwd.text = QStringLiteral("8866 ");
    c.edt_ConfirmPwd.text = QStringLiteral(" 8866");
    f.ok();
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("建卡成功！")});
    QCOMPARE(f.focus(), QStringLiteral("UserCard"));
    QVERIFY(f.ui.isShown(QStringLiteral("TCreateCard"))); // open for the next card

    const QString no = QStringLiteral("VIP-001");
    QCOMPARE(f.count(QStringLiteral("User_Info")), 1);
    QCOMPARE(f.column(no, "User_Name").toString(), QStringLiteral("李四"));
    QCOMPARE(f.column(no, "User_Sex").toString(), QStringLiteral("女"));
    // The birthday is stored as the picked parts joined with hyphens, without zero padding.
    QCOMPARE(f.column(no, "User_Brithday").toString(), QStringLiteral("1980-1-5"));
    QCOMPARE(f.column(no, "User_Tel").toString(), QStringLiteral("0571-1234"));
    QCOMPARE(f.column(no, "User_Mobi").toString(), QStringLiteral("13800000001"));
    QCOMPARE(f.column(no, "User_Address").toString(), QStringLiteral("西湖路1号"));
    QCOMPARE(f.column(no, "User_Work").toString(), QStringLiteral("教师"));
    QCOMPARE(f.column(no, "User_Wenhua").toString(), QStringLiteral("本科"));
    QCOMPARE(f.column(no, "User_LikeColor").toString(), QStringLiteral("清淡"));
    QCOMPARE(f.column(no, "User_Size").toString(), QStringLiteral("绿茶"));
    QCOMPARE(f.column(no, "User_Yaowei").toString(), QStringLiteral("龙井"));
    QCOMPARE(f.column(no, "User_Other").toString(), QStringLiteral("常客"));
    QCOMPARE(DateText::parse(f.column(no, "User_Date")), QDateTime(QDate(2030, 6, 30), QTime(0, 0)));
    QCOMPARE(f.column(no, "User_Stop").toInt(), 1);
    // A new member starts with User_Xiaofei "y", a zero User_Num and User_ChuZhi, and
    // User_InputDate set at creation.
    QCOMPARE(f.column(no, "User_Xiaofei").toString(), QStringLiteral("y"));
    QCOMPARE(f.column(no, "User_Num").toInt(), 0);
    QVERIFY(Money::fromVariant(f.column(no, "User_ChuZhi")).isZero());
    QVERIFY(DateText::parse(f.column(no, "User_InputDate")).isValid());
    const QString stored = f.column(no, "User_CardPWD").toString();
    QVERIFY(!stored.contains(QLatin1String("8866")));
    // The password is kept hashed, and matching the plain text against it succeeds.
    QVERIFY(PasswordHash::looksHashed(stored));
    QVERIFY(CardPassword::matches(stored, QStringLiteral("8866")));

    // cleared for the next card; the birth date, expiry and lock stay
    for (const Field* fld :
         {&c.UserCard, &c.UserName, &c.UserTel, &c.UserMobi, &c.UserAddress, &c.UserWork, &c.UserLikeColor,
          &c.UserSize, &c.UserYaowei, &c.UserWenhua, &c.UserOther, &c.edt_FirstPwd, &c.edt_ConfirmPwd})
        QVERIFY2(fld->text.isEmpty(), qPrintable(fld->name()));
    // After a success the sex has no selection (-1), unlike the index 0 set when the screen is
    // shown.
    QCOMPARE(c.UserSex.itemIndex, -1);
    QCOMPARE(c.UserYear.text, QStringLiteral("1980"));
    QCOMPARE(c.UserDay.text, QStringLiteral("5"));
    QCOMPARE(c.dtp_CardDate.text.left(10), QStringLiteral("2030-06-30"));
    QVERIFY(c.chk_CardStop.checked);
}

void TestCreateCard::passwordsOffAreNeitherCheckedNorWritten() {
    CardFixture f(0);
    f.fill(QStringLiteral("A100"), QStringLiteral("王五"));
    f.card.edt_FirstPwd.text = QStringLiteral("1");
    // With FEnabledCard 0 the password fields are neither compared nor stored, so creation
    // succeeds and User_CardPWD stays empty.
    f.card.edt_ConfirmPwd.text = QStringLiteral("2"); // would differ; the fields are off
    f.ok();
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("建卡成功！")});
    QVERIFY(f.column(QStringLiteral("A100"), "User_CardPWD").toString().isEmpty());
}

void TestCreateCard::sameCard_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // how the typed card is kept when it is new
    QTest::newRow("trailing spaces") << "A001"
                                     << "A001   "
                                     << "A001";
    // A card typed with a plain apostrophe is stored with the typographic one, so the two forms
    // count as the same card.
    QTest::newRow("apostrophe") << "O’Neil"
                                << "O'Neil"
                                << "O’Neil";
}

void TestCreateCard::sameCard() {
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    {
        // The block ends the first fixture before the second is built. It shows how a new typed
        // card is stored.
        CardFixture f;
        f.fill(typed, QStringLiteral("新会员"));
        f.ok();
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("建卡成功！")});
        QCOMPARE(
            f.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card = ?"), {stored}).toInt(),
            1);
    }
    CardFixture f;
    // Here the existing member already holds the stored form, and the typed card must be found as
    // a duplicate after the same normalizing; only the existing row remains.
    f.addMember(existing, QStringLiteral("老会员"));
    f.fill(typed, QStringLiteral("新会员"));
    f.ok();
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("此卡号已存在！")});
    QCOMPARE(f.focus(), QStringLiteral("UserCard"));
    QCOMPARE(f.count(QStringLiteral("User_Info")), 1);
    QCOMPARE(f.card.UserCard.text, typed); // kept for correcting
}

void TestCreateCard::secondMemberWithoutBirthday() {
    CardFixture f;
    f.fill(QStringLiteral("B1"), QStringLiteral("甲"), QStringLiteral("1975-12-31"));
    f.ok();
    // Year and day stay picked after a success, so the empty birthday is passed explicitly to
    // clear them.
    f.fill(QStringLiteral("B2"), QStringLiteral("乙"), QString());
    f.ok();
    QCOMPARE(f.ui.messages(), QStringList({QStringLiteral("建卡成功！"), QStringLiteral("建卡成功！")}));
    QCOMPARE(f.column(QStringLiteral("B1"), "User_Brithday").toString(), QStringLiteral("1975-12-31"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT User_Card FROM User_Info WHERE User_Brithday = ''")).toString(),
             QStringLiteral("B2")); // empty, not missing
}

void TestCreateCard::databaseFailureLeavesNoMember() {
    CardFixture f;
    // The trigger makes every insert into User_Info fail. It is written in PL/pgSQL when
    // isServer() reports true and in SQLite's RAISE(ABORT) form otherwise.
    if (f.t.isServer()) {
        f.db().execFixed(QStringLiteral("CREATE FUNCTION refuse_member() RETURNS trigger AS $$ BEGIN "
                                        "RAISE EXCEPTION 'members are closed'; END $$ LANGUAGE plpgsql"));
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_member BEFORE INSERT ON User_Info "
                                        "FOR EACH ROW EXECUTE FUNCTION refuse_member()"));
    } else {
        f.db().execFixed(QStringLiteral("CREATE TRIGGER refuse_member BEFORE INSERT ON User_Info "
                                        "BEGIN SELECT RAISE(ABORT, 'members are closed'); END"));
    }
    f.fill(QStringLiteral("C1"), QStringLiteral("丙"));
    f.ok();
    // The failure is reported as one error carrying the database's text, with no success message,
    // no row and no transaction left open.
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY2(f.ui.errors().first().contains(QLatin1String("members are closed")),
             qPrintable(f.ui.errors().first()));
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);
    QVERIFY(!f.db().inTransaction());
    QCOMPARE(f.card.UserCard.text, QStringLiteral("C1")); // the operator can try again
}

void TestCreateCard::cancelClearsAndCloses() {
    CardFixture f(1);
    TCreateCard& c = f.card;
    f.fill(QStringLiteral("D1"), QStringLiteral("丁"));
    c.UserWork.text = QStringLiteral("工程师");
    c.UserSize.text = QStringLiteral("红茶");
    c.UserOther.text = QStringLiteral("x");
    c.edt_FirstPwd.text = QStringLiteral("secret");
    // Cancel closes the screen and clears card number, name, remark and typed password.
    AppFixture::fire(c, c.BtnCancel);
    QVERIFY(!f.ui.isShown(QStringLiteral("TCreateCard")));
    QVERIFY(c.UserCard.text.isEmpty() && c.UserName.text.isEmpty() && c.UserOther.text.isEmpty());
    QCOMPARE(c.UserWork.text, QStringLiteral("工程师")); // not among the fields the cancel clears
    QCOMPARE(c.UserSize.text, QStringLiteral("红茶"));
    QVERIFY(c.edt_FirstPwd.text.isEmpty()); // a typed password is not kept
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);
}

VTR_TEST_MAIN(TestCreateCard)
#include "tst_createcard.moc"

/*
 * Checks member birthdays at three levels: the date arithmetic in BirthdayWindow through
 * data-driven rows, BirthdayList reading members that an AppFixture database holds, and the
 * TFrmBirthdays screen opened from the member list. The screen tests set field text, fire events
 * through AppFixture, then read what the fixture's ui recorded: shown screens, messages and focus
 * requests. Dates in the screen tests are derived from the current date, so the expected rows come
 * out the same on any run day.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "members/BirthdayList.h"
#include "members/BirthdayWindow.h"
#include "members/TFrmBirthdays.h"
#include "members/TMemberForm.h"
#include "screen/ValueTableModel.h"

#include <QTemporaryDir>
#include <QTest>

class TestBirthdays : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window_data();
    void window();
    void listReadsBothStoredForms();
    void screenFromTheMemberList();
    void screenRefusesABadNumberOfDays_data();
    void screenRefusesABadNumberOfDays();
};

// next(birth, today) gives the coming birthday on or after today, and within(birth, today, days)
// holds when that date lies from today through today + days - 1. For example, 16 June is six days
// after 10 June and is the last day a seven-day window holds, while 17 June, seven days after,
// falls outside.
void TestBirthdays::window_data() {
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDate>("next");
    QTest::addColumn<bool>("within");
    QTest::newRow("today") << QDate(1980, 6, 10) << QDate(2026, 6, 10) << 7 << QDate(2026, 6, 10) << true;
    QTest::newRow("last of seven days") << QDate(1980, 6, 16) << QDate(2026, 6, 10) << 7 << QDate(2026, 6, 16)
                                        << true;
    QTest::newRow("eighth day") << QDate(1980, 6, 17) << QDate(2026, 6, 10) << 7 << QDate(2026, 6, 17) << false;
    // A birthday that passed yesterday moves to the following year, 364 days ahead, so a seven-day
    // window misses it.
    QTest::newRow("yesterday: next year") << QDate(1980, 6, 9) << QDate(2026, 6, 10) << 7 << QDate(2027, 6, 9)
                                          << false;
    // On 29 December the next 2 January is in the following year, four days ahead, so the window
    // wraps the year end.
    QTest::newRow("december into january") << QDate(1990, 1, 2) << QDate(2026, 12, 29) << 7 << QDate(2027, 1, 2)
                                           << true;
    QTest::newRow("new year's eve") << QDate(1990, 12, 31) << QDate(2026, 12, 29) << 3 << QDate(2026, 12, 31)
                                    << true;
    // With one day the window covers only today, so tomorrow's birthday is outside.
    QTest::newRow("one day only") << QDate(1990, 12, 30) << QDate(2026, 12, 29) << 1 << QDate(2026, 12, 30)
                                  << false;
    // In a common year a 29 February birthday falls on 28 February, three days after 25 February.
    QTest::newRow("29 Feb in a common year") << QDate(2000, 2, 29) << QDate(2026, 2, 25) << 7 << QDate(2026, 2, 28)
                                              << true;
    QTest::newRow("29 Feb on 28 Feb") << QDate(2000, 2, 29) << QDate(2026, 2, 28) << 1 << QDate(2026, 2, 28)
                                       << true;
    // In a leap year the same birthday stays on 29 February, one day after 28 February, so a
    // one-day window misses it.
    QTest::newRow("29 Feb in a leap year") << QDate(2000, 2, 29) << QDate(2028, 2, 28) << 1 << QDate(2028, 2, 29)
                                            << false;
    // On 1 March 2027 this year's 28 February has passed, so the next one is 29 February 2028, 365
    // days ahead and inside 366.
    QTest::newRow("29 Feb after 28 Feb: a leap year next") << QDate(2000, 2, 29) << QDate(2027, 3, 1) << 366
                                                           << QDate(2028, 2, 29) << true;
    QTest::newRow("28 Feb in a leap year") << QDate(1999, 2, 28) << QDate(2028, 2, 27) << 2 << QDate(2028, 2, 28)
                                            << true;
    // An invalid birth date yields an invalid next date and is outside even the widest window.
    QTest::newRow("no birthday") << QDate() << QDate(2026, 6, 10) << 366 << QDate() << false;
}

void TestBirthdays::window() {
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(int, days);
    QFETCH(QDate, next);
    QFETCH(bool, within);
    QCOMPARE(BirthdayWindow::next(birth, today), next);
    QCOMPARE(BirthdayWindow::within(birth, today, days), within);
}

// Today is 29 December 2026 and the window is 5 days, ending 2 January: C1 is 2 days away, C2 and
// C3 are 4, C4 on 5 January is 7 and left out, and C5's empty and C6's non-date birthdays are
// skipped. C3 is stored without zero padding and C2 with it; both must be read.
void TestBirthdays::listReadsBothStoredForms() {
    AppFixture f;
    f.addMember(QStringLiteral("C3"), QStringLiteral("王五"), {{"User_Brithday", "1985-1-2"}, {"User_Mobi", "139"}});
    f.addMember(QStringLiteral("C1"), QStringLiteral("赵一"), {{"User_Brithday", "1990-12-31"}});
    f.addMember(QStringLiteral("C2"), QStringLiteral("钱二"), {{"User_Brithday", "1970-01-02"}});
    f.addMember(QStringLiteral("C4"), QStringLiteral("孙四"), {{"User_Brithday", "1970-01-05"}});
    f.addMember(QStringLiteral("C5"), QStringLiteral("无"), {{"User_Brithday", ""}});
    f.addMember(QStringLiteral("C6"), QStringLiteral("乱"), {{"User_Brithday", "不详"}});
    const auto list = BirthdayList(f.db()).coming(QDate(2026, 12, 29), 5);
    QStringList shown;
    for (const auto& m : list)
        shown << QStringLiteral("%1 %2 %3").arg(m.card, m.birthday.toString(Qt::ISODate)).arg(m.daysLeft);
    // Rows come in order of days left; C2 precedes C3 although C3 was added first. birthday is the
    // coming occurrence.
    QCOMPARE(shown, (QStringList{"C1 2026-12-31 2", "C2 2027-01-02 4", "C3 2027-01-02 4"}));
    // The third row is C3 and carries its name, original birth date and mobile alongside the
    // coming birthday.
    QCOMPARE(list[2].name, QStringLiteral("王五"));
    QCOMPARE(list[2].birth, QDate(1985, 1, 2));
    QCOMPARE(list[2].mobile, QStringLiteral("139"));
}

void TestBirthdays::screenFromTheMemberList() {
    AppFixture f;
    const QDate today = QDate::currentDate();
    // born(n) gives an unpadded year-month-day 30 years before today + n, so that member's next
    // birthday lies exactly n days ahead.
    const auto born = [&](int daysAhead) {
        const QDate d = today.addDays(daysAhead);
        return QStringLiteral("%1-%2-%3").arg(d.year() - 30).arg(d.month()).arg(d.day());
    };
    // 29 February would move the day; these tests want the plain days
    if (today.addDays(10).month() == 3 && today.month() == 2)
        QSKIP("February's end moves birthdays of 29 February");
    // D2's birthday is today, D1's six days ahead, D3's seven days ahead, so the default seven-day
    // window holds D2 and D1 but not D3.
    f.addMember(QStringLiteral("D1"), QStringLiteral("甲"), {{"User_Brithday", born(6)}});
    f.addMember(QStringLiteral("D2"), QStringLiteral("乙"), {{"User_Brithday", born(0)}});
    f.addMember(QStringLiteral("D3"), QStringLiteral("丙"), {{"User_Brithday", born(7)}});
    auto& list = f.screen<TMemberForm>("TMemberForm");
    f.ui.showScreen(list, ShowMode::Modeless);
    AppFixture::fire(list, list.btnBirthdays);
    QCOMPARE(f.ui.shown.last().screen, QStringLiteral("TFrmBirthdays"));
    QCOMPARE(f.ui.shown.last().mode, ShowMode::Modal);
    auto& s = f.screen<TFrmBirthdays>("TFrmBirthdays");
    QCOMPARE(s.caption, QStringLiteral("会员生日"));
    QCOMPARE(s.edtDays.text, QStringLiteral("7"));
    // Two rows, with D2 first because zero days are left.
    QCOMPARE(s.list().rowCount(), 2);
    QCOMPARE(s.list().text(0, QStringLiteral("卡号")), QStringLiteral("D2"));
    QCOMPARE(s.list().text(0, QStringLiteral("还有天数")), QStringLiteral("0"));
    QCOMPARE(s.list().text(1, QStringLiteral("卡号")), QStringLiteral("D1"));
    QCOMPARE(s.lbl_Count.text, QStringLiteral("今天起7天内过生日的会员共2位"));

    // Widening to eight days and pressing Enter in the field reruns the query, which now takes in
    // D3 as the third row.
    s.edtDays.text = QStringLiteral("8");
    AppFixture::fire(s, s.edtDays, ScreenModel::Event::Enter);
    QCOMPARE(s.list().rowCount(), 3);
    QCOMPARE(s.list().text(2, QStringLiteral("生日")), today.addDays(7).toString(QStringLiteral("yyyy-MM-dd")));

    QTemporaryDir dir;
    // fileAnswers is what the save prompt hands back, a path without extension; the export adds
    // .xls, and its message counts the three rows then listed.
    f.ui.fileAnswers = {dir.filePath(QStringLiteral("生日"))};
    AppFixture::fire(s, s.btnExcel);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("成功导出3条数据!"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("生日.xls"))));
}

// The accepted range is 1 to 366 whole days; each row is outside it or not an integer.
void TestBirthdays::screenRefusesABadNumberOfDays_data() {
    QTest::addColumn<QString>("days");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("a year and a day") << "367";
    QTest::newRow("not a number") << "七";
}

void TestBirthdays::screenRefusesABadNumberOfDays() {
    QFETCH(QString, days);
    AppFixture f;
    // E1 was born 20 years ago today, so opening the screen lists one row; the refusal must then
    // empty a list that was filled.
    f.addMember(QStringLiteral("E1"), QStringLiteral("丁"),
                {{"User_Brithday", QDate::currentDate().addYears(-20).toString(Qt::ISODate)}});
    auto& s = f.screen<TFrmBirthdays>("TFrmBirthdays");
    f.ui.showScreen(s, ShowMode::Modal);
    QCOMPARE(s.list().rowCount(), 1);
    // Dropping the records of the opening leaves the refusal message as the only one to compare.
    f.ui.clearRecords();
    s.edtDays.text = days;
    AppFixture::fire(s, s.btnQuery);
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("天数请输入1到366之间的整数！")});
    QCOMPARE(s.list().rowCount(), 0);
    bool selected = false;
    // A refusal asks for focus on edtDays with its text selected, so the operator can type over
    // it.
    QCOMPARE(s.takeFocusRequest(&selected), QStringLiteral("edtDays"));
    QVERIFY(selected);
}

VTR_TEST_MAIN(TestBirthdays)
#include "tst_birthdays.moc"

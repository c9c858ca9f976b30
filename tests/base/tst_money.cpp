/*
 * Checks Money as an exact fixed-point amount whose raw value counts ten-thousandths, as "12"
 * parsing to raw 120000 shows. Text comes in through parse and stored database values through
 * fromVariant and readStored; amounts go out through toFixed2 and toShortest. The tests tie these
 * together, for example by parsing back what toFixed2 printed. Arithmetic and rounding throw
 * std::overflow_error rather than wrap. A database value Money cannot read gives an empty optional
 * from readStored and an UnreadableAmount from fromVariant. The last test checks DateText keeps
 * ISO form under a Chinese default locale.
 */
#include "TestMain.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "base/UnreadableAmount.h"

#include <QTest>

#include <limits>
#include <stdexcept>

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void displayForms_data();
    void displayForms();
    void halfEvenRounding_data();
    void halfEvenRounding();
    void arithmeticStaysExact();
    void resultsBeyondRangeThrow();
    void largestAmountsReadBack();
    void fromDatabaseValues_data();
    void fromDatabaseValues();
    void unreadableDatabaseValues_data();
    void unreadableDatabaseValues();
    void dateTextIsIsoWhateverTheLocale();
};

void TestMoney::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("whole") << "12" << true << qint64(120000);
    QTest::newRow("decimals") << "12.34" << true << qint64(123400);
    QTest::newRow("leading point") << ".5" << true << qint64(5000);
    QTest::newRow("trailing point") << "7." << true << qint64(70000);
    QTest::newRow("negative") << "-3.25" << true << qint64(-32500);
    QTest::newRow("spaces trimmed") << "  8.1 " << true << qint64(81000);
    // Parsing keeps four decimals and rounds the fifth half away from zero: 0.00005 becomes raw 1
    // and -0.00005 becomes raw -1, while 0.00004 drops to 0.
    QTest::newRow("fifth decimal rounds up") << "0.00005" << true << qint64(1);
    QTest::newRow("fifth decimal rounds down") << "0.00004" << true << qint64(0);
    QTest::newRow("negative rounds away") << "-0.00005" << true << qint64(-1);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("lone point") << "." << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("comma") << "1,5" << false << qint64(0);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    // The limit is on the value, not the digit count. Sixteen integer digits exceed the largest
    // amount, yet 21 characters of leading zeros before 12 are accepted.
    QTest::newRow("too large") << "1234567890123456" << false << qint64(0);
    // The largest amount is 100000000000000, raw 1000000000000000000, and it is accepted with
    // either sign and with trailing zero decimals.
    QTest::newRow("largest") << "100000000000000" << true << qint64(1'000'000'000'000'000'000);
    QTest::newRow("largest in two decimals")
        << "-100000000000000.00" << true << -qint64(1'000'000'000'000'000'000);
    // Rounding may land exactly on the largest amount and is accepted, but a value above it by
    // even one ten-thousandth is refused.
    QTest::newRow("rounds up to the largest")
        << "99999999999999.99995" << true << qint64(1'000'000'000'000'000'000);
    QTest::newRow("beyond the largest") << "100000000000000.0001" << false << qint64(0);
    QTest::newRow("leading zeros") << "000000000000000000012" << true << qint64(120000);
}

void TestMoney::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);
    const auto m = Money::parse(text);
    QCOMPARE(m.has_value(), ok);
    if (ok)
        QCOMPARE(m->raw(), raw);
}

void TestMoney::displayForms_data() {
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("fixed2");
    QTest::addColumn<QString>("shortest");
    QTest::newRow("zero") << qint64(0) << "0.00"
                          << "0";
    QTest::newRow("whole") << qint64(1230000) << "123.00"
                           << "123";
    QTest::newRow("one decimal") << qint64(125000) << "12.50"
                                 << "12.5";
    QTest::newRow("four decimals") << qint64(12345) << "1.23"
                                   << "1.2345";
    // toFixed2 rounds half away from zero, unlike roundedHalfEven: raw 1250 is 0.125 and shows as
    // 0.13, and -0.125 shows as -0.13. toShortest drops only trailing zeros.
    QTest::newRow("half cent rounds away from zero") << qint64(1250) << "0.13"
                                                     << "0.125";
    QTest::newRow("negative half cent") << qint64(-1250) << "-0.13"
                                        << "-0.125";
    QTest::newRow("negative small") << qint64(-2500) << "-0.25"
                                    << "-0.25";
}

void TestMoney::displayForms() {
    QFETCH(qint64, raw);
    QFETCH(QString, fixed2);
    QFETCH(QString, shortest);
    QCOMPARE(Money::fromRaw(raw).toFixed2(), fixed2);
    QCOMPARE(Money::fromRaw(raw).toShortest(), shortest);
}

void TestMoney::halfEvenRounding_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // roundedHalfEven sends an exact half to the even neighbour, so 2.5 and -2.5 go to 2 and 3.5
    // goes to 4. Anything past the half, such as 2.51, rounds up.
    QTest::newRow("2.5 to whole goes to even 2") << "2.5" << 0 << "2";
    QTest::newRow("3.5 to whole goes to even 4") << "3.5" << 0 << "4";
    QTest::newRow("2.51 to whole goes up") << "2.51" << 0 << "3";
    QTest::newRow("1.25 to one decimal goes to 1.2") << "1.25" << 1 << "1.2";
    QTest::newRow("1.35 to one decimal goes to 1.4") << "1.35" << 1 << "1.4";
    // 8.955 becomes 8.96 because 6 is even, and 8.945 becomes 8.94 because 4 is. This holds
    // because the amounts are exact decimals, not binary doubles.
    QTest::newRow("8.955 to two decimals goes to 8.96") << "8.955" << 2 << "8.96";
    QTest::newRow("8.945 to two decimals goes to 8.94") << "8.945" << 2 << "8.94";
    QTest::newRow("negative -2.5 goes to -2") << "-2.5" << 0 << "-2";
    QTest::newRow("four decimals unchanged") << "1.2345" << 4 << "1.2345";
}

void TestMoney::halfEvenRounding() {
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Money::parse(value)->roundedHalfEven(decimals).toShortest(), expected);
}

void TestMoney::arithmeticStaysExact() {
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += *Money::parse(QStringLiteral("0.1"));
    QCOMPARE(sum, Money::fromYuan(1));
    QCOMPARE(Money::parse(QStringLiteral("19.99"))->times(*Money::parse(QStringLiteral("0.9"))).toShortest(),
             QStringLiteral("17.991"));
    QCOMPARE(Money::parse(QStringLiteral("0.33"))->times(*Money::parse(QStringLiteral("0.33"))).toShortest(),
             QStringLiteral("0.1089"));
    QCOMPARE((*Money::parse(QStringLiteral("2.5")) * 3).toShortest(), QStringLiteral("7.5"));
    QVERIFY(*Money::parse(QStringLiteral("0.3")) > *Money::parse(QStringLiteral("0.29")));
}

void TestMoney::resultsBeyondRangeThrow() {
    const Money largest = *Money::parse(QStringLiteral("99999999999999.9999"));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest * 99999);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest.times(largest));
    const Money most = Money::fromRaw(std::numeric_limits<qint64>::max());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, most + Money::fromRaw(1));
    // The qint64 minimum has no positive counterpart, so negating it throws instead of wrapping
    // back to itself.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -Money::fromRaw(std::numeric_limits<qint64>::min()));
    // Rounding the maximum raw 9223372036854775807, that is 922337203685477.5807, to a whole
    // number gives 922337203685478. Its raw value exceeds qint64, so the rounding itself throws.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, most.roundedHalfEven(0));
    QCOMPARE((largest * 9).toShortest(), QStringLiteral("899999999999999.9991"));
    // Printing needs no negation that could overflow, so even the qint64 minimum is shown in both
    // forms.
    QCOMPARE(Money::fromRaw(std::numeric_limits<qint64>::min()).toShortest(),
             QStringLiteral("-922337203685477.5808"));
    QCOMPARE(Money::fromRaw(std::numeric_limits<qint64>::min()).toFixed2(),
             QStringLiteral("-922337203685477.58"));
}

void TestMoney::largestAmountsReadBack() {
    const Money largest = *Money::parse(QStringLiteral("99999999999999.9999"));
    // toFixed2 can round up past the value it was given, but here only onto the largest amount.
    // 99999999999999.9999 prints as 100000000000000.00, which parse still accepts as exactly the
    // largest.
    QCOMPARE(largest.toFixed2(), QStringLiteral("100000000000000.00"));
    QCOMPARE(Money::parse(largest.toFixed2()), Money::parse(QStringLiteral("100000000000000")));
    QCOMPARE(Money::parse((-largest).toFixed2())->toShortest(), QStringLiteral("-100000000000000"));
    const Money top = *Money::parse(QStringLiteral("99999999999999.99995"));
    // An amount that reached the largest by rounding prints as 100000000000000 and reads back
    // equal, so a round trip through toShortest loses nothing.
    QCOMPARE(Money::parse(top.toShortest()), std::optional<Money>(top));
}

void TestMoney::fromDatabaseValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal text") << QVariant(QStringLiteral("12.3400")) << "12.34";
    QTest::newRow("integer") << QVariant(qlonglong(42)) << "42";
    // A double such as 0.1 + 0.2 is read to four decimals, so its binary error vanishes and it
    // shows as 0.3. Its long text form reads the same way.
    QTest::newRow("double of a sum") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("float text") << QVariant(QStringLiteral("0.30000000000000004")) << "0.3";
    // A null value reads as zero. readStored gives the same amount as fromVariant for every value
    // in this table.
    QTest::newRow("null") << QVariant() << "0";
    QTest::newRow("largest integer") << QVariant(qlonglong(100'000'000'000'000)) << "100000000000000";
}

void TestMoney::fromDatabaseValues() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(Money::fromVariant(value).toShortest(), expected);
    QCOMPARE(Money::readStored(value), std::optional<Money>(Money::fromVariant(value)));
}

// Read as 0, a stored value Money cannot read would be shown as 0 and written back over.
void TestMoney::unreadableDatabaseValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("garbage") << QVariant(QStringLiteral("abc"));
    QTest::newRow("NaN as text") << QVariant(QStringLiteral("NaN"));
    QTest::newRow("NaN as a double") << QVariant(std::numeric_limits<double>::quiet_NaN());
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity());
    // One above the largest amount is refused as an integer too, as is 5e14 both as decimal text
    // and as a double.
    QTest::newRow("integer beyond the largest amount") << QVariant(qlonglong(100'000'000'000'001));
    QTest::newRow("most negative integer") << QVariant(std::numeric_limits<qlonglong>::min());
    QTest::newRow("largest unsigned integer") << QVariant(std::numeric_limits<qulonglong>::max());
    QTest::newRow("decimal text beyond the largest amount") << QVariant(QStringLiteral("500000000000000.0000"));
    QTest::newRow("double beyond the largest amount") << QVariant(5e14);
}

void TestMoney::unreadableDatabaseValues() {
    QFETCH(QVariant, value);
    QVERIFY(!Money::readStored(value));
    try {
        // fromVariant must throw rather than return a value. The exception keeps the stored value
        // as text and a message that starts with a fixed prefix.
        Money::fromVariant(value);
        QFAIL("read without a word");
    } catch (const UnreadableAmount& e) {
        QCOMPARE(e.stored(), value.toString());
        QVERIFY2(e.text().startsWith(QStringLiteral("数据库中保存的金额[")), qPrintable(e.text()));
    }
}

void TestMoney::dateTextIsIsoWhateverTheLocale() {
    // The default locale is switched to Chinese to show DateText does not follow it, and is set
    // back to C at the end for later tests.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QDateTime t(QDate(2026, 3, 5), QTime(14, 7, 9));
    QCOMPARE(DateText::format(t), QStringLiteral("2026-03-05 14:07:09"));
    QCOMPARE(DateText::parse(QStringLiteral("2026-03-05 14:07:09")), t);
    // A QDateTime held in a QVariant is taken as it is. Text not in the yyyy-MM-dd HH:mm:ss form
    // gives an invalid QDateTime rather than a guess.
    QCOMPARE(DateText::parse(QVariant(t)), t);
    QVERIFY(!DateText::parse(QStringLiteral("yesterday")).isValid());
    QLocale::setDefault(QLocale::c());
}

VTR_TEST_MAIN(TestMoney)
#include "tst_money.moc"

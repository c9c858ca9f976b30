/*
 * Checks the text rules applied to input and the GBK measures used for it. SanitizeText swaps an
 * ASCII apostrophe for a full-width one, and CleanText also trims. The two numeric checks accept
 * only ASCII characters. Gbk counts and writes GBK bytes.
 */
#include "TestMain.h"
#include "base/Gbk.h"
#include "base/TextRules.h"

#include <QTest>

class TestTextRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sanitize_data();
    void sanitize();
    void numericChecks_data();
    void numericChecks();
    void gbkLength_data();
    void gbkLength();
    void gbkBytes();
};

void TestTextRules::sanitize_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Each ASCII apostrophe becomes ’ and nothing else changes, not even surrounding spaces,
    // quotes, percent signs, backslashes or semicolons.
    QTest::newRow("two apostrophes") << "a'b'c"
                                     << "a’b’c";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("already full-width") << "o’neil"
                                        << "o’neil";
    QTest::newRow("other specials pass") << "\"100%\" \\ ;"
                                         << "\"100%\" \\ ;";
    QTest::newRow("no trimming") << " 'x' "
                                 << " ’x’ ";
}

void TestTextRules::sanitize() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(SanitizeText(in), out);
    // CleanText is SanitizeText plus trimming, so the spaces and tab added here, and any spaces at
    // the ends of the input, are removed.
    QCOMPARE(CleanText(QStringLiteral("  ") + in + QStringLiteral("\t")), out.trimmed());
}

void TestTextRules::numericChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<bool>("digits");
    // Empty text passes both checks. IsNumericText allows only ASCII digits and points, however
    // they are placed, so "." and "1..2" pass; a sign, space, comma or full-width digit fails.
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("digits") << "0123" << true << true;
    QTest::newRow("decimal") << "12.5" << true << false;
    QTest::newRow("lone point") << "." << true << false;
    QTest::newRow("points side by side") << "1..2" << true << false;
    QTest::newRow("sign") << "-1" << false << false;
    QTest::newRow("space") << "1 2" << false << false;
    QTest::newRow("comma") << "1,2" << false << false;
    QTest::newRow("full-width digit") << "１" << false << false;
    QTest::newRow("letter") << "12a" << false << false;
}

void TestTextRules::numericChecks() {
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(bool, digits);
    QCOMPARE(IsNumericText(text), numeric);
    QCOMPARE(IsDigitsText(text), digits);
}

void TestTextRules::gbkLength_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    // GBK takes one byte per ASCII character and two per Chinese character or full-width quote, so
    // 龙井x2 counts 2 + 2 + 1 + 1 = 6.
    QTest::newRow("ascii") << "Tea 12.50" << 9;
    QTest::newRow("chinese") << "绿茶" << 4;
    QTest::newRow("mixed") << "龙井x2" << 6;
    QTest::newRow("full-width quote") << "’" << 2;
    QTest::newRow("empty") << "" << 0;
    // A character outside GBK, here an emoji made of two UTF-16 units, becomes a single question
    // mark and counts one byte, giving 2 + 1 = 3.
    QTest::newRow("emoji becomes one question mark") << "茶🍵" << 3;
}

void TestTextRules::gbkLength() {
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(Gbk::byteLength(text), bytes);
}

void TestTextRules::gbkBytes() {
    QCOMPARE(Gbk::encode(QStringLiteral("’")), QByteArray("\xA1\xAF"));
    QCOMPARE(Gbk::encode(QStringLiteral("茶a")), QByteArray("\xB2\xE8"
                                                            "a"));
    // The emoji is written as one ? byte, the same replacement that byteLength counts.
    QCOMPARE(Gbk::encode(QStringLiteral("🍵x")), QByteArray("?x"));
}

VTR_TEST_MAIN(TestTextRules)
#include "tst_textrules.moc"

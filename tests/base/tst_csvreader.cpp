/*
 * Drives CsvReader::read through table-driven cases. Each reads_data row pairs raw file bytes with
 * the rows, encoding and separator that read must report. Each refuses_data row pairs bytes with
 * the exact message expected. read takes only bytes and returns one Result holding error, rows,
 * encoding and separator. So reads checks that error is empty, and refuses checks that rows stays
 * empty whenever error is set. Encoding and separator are never passed in, so every case relies on
 * read finding both from the bytes alone.
 */
#include "base/CsvReader.h"
#include "base/Gbk.h"

#include <QTest>

using Rows = QList<QStringList>;
// Registers the CsvReader::Encoding enum as a metatype so that data rows can carry it and QFETCH
// can take it back out.
Q_DECLARE_METATYPE(CsvReader::Encoding)

class TestCsvReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
};

void TestCsvReader::reads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<CsvReader::Encoding>("encoding");
    QTest::addColumn<QString>("separator");
    // The same two rows serve every encoding and separator case, so any difference can only come
    // from how the bytes were decoded and split.
    const Rows members{{"卡号", "姓名"}, {"8001", "王芳"}};
    QTest::newRow("utf-8") << QStringLiteral("卡号,姓名\n8001,王芳\n").toUtf8() << members
                           << CsvReader::Encoding::Utf8 << ",";
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("卡号,姓名\r\n8001,王芳").toUtf8()
                                    << members << CsvReader::Encoding::Utf8Bom << ",";
    QTest::newRow("gbk") << Gbk::encode(QStringLiteral("卡号;姓名\r\n8001;王芳\r\n")) << members
                         << CsvReader::Encoding::Gbk << ";";
    QTest::newRow("tabs") << QStringLiteral("卡号\t姓名\n8001\t王芳").toUtf8() << members
                          << CsvReader::Encoding::Utf8 << "\t";
    // Inside quotes, a separator, a doubled quote and a line break are all data. The doubled quote
    // reads back as one quote, and the second row spans two physical lines yet yields a single row
    // of two fields.
    QTest::newRow("quoted separator, quote and line break")
        << QByteArray("a,b\n\"x,y\",\"say \"\"hi\"\"\nnext line\"\n") << Rows{{"a", "b"}, {"x,y", "say \"hi\"\nnext line"}}
        << CsvReader::Encoding::Utf8 << ",";
    QTest::newRow("a formula is data") << QByteArray("a,b\n=1+2,=HYPERLINK(\"x\")\n")
                                       << Rows{{"a", "b"}, {"=1+2", "=HYPERLINK(\"x\")"}}
                                       << CsvReader::Encoding::Utf8 << ",";
    // Separator detection ignores quoted text: the only unquoted separator here is the comma, and
    // it is chosen despite the two semicolons between quotes.
    QTest::newRow("semicolons inside quotes do not count") << QByteArray("\"a;b;c\",d\n1,2")
                                                           << Rows{{"a;b;c", "d"}, {"1", "2"}}
                                                           << CsvReader::Encoding::Utf8 << ",";
    // A trailing comma yields an empty last field, and a line of two commas yields three empty
    // fields. The final line is kept even without a line end.
    QTest::newRow("empty fields and a last line without an end")
        << QByteArray("a,,c\n,,\n1,2,") << Rows{{"a", "", "c"}, {"", "", ""}, {"1", "2", ""}}
        << CsvReader::Encoding::Utf8 << ",";
    QTest::newRow("old mac line ends") << QByteArray("a,b\r1,2\r") << Rows{{"a", "b"}, {"1", "2"}}
                                       << CsvReader::Encoding::Utf8 << ",";
    // A field of exactly kMaxFieldLength characters is still accepted. Only longer fields are
    // refused, as the 10 MB cases in refuses_data show.
    const QString longest(CsvReader::kMaxFieldLength, QLatin1Char('x'));
    QTest::newRow("a field as long as a cell may be")
        << (QByteArray("a\n") + longest.toLatin1()) << Rows{{"a"}, {longest}} << CsvReader::Encoding::Utf8 << ",";
}

void TestCsvReader::reads() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QFETCH(CsvReader::Encoding, encoding);
    QFETCH(QString, separator);
    const CsvReader::Result r = CsvReader::read(bytes);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.rows, rows);
    QCOMPARE(r.encoding, encoding);
    QCOMPARE(QString(r.separator), separator);
}

void TestCsvReader::refuses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("文件是空的，没有可导入的数据。");
    // Spaces and blank lines alone count as empty and get the same message as no bytes at all.
    QTest::newRow("only blanks") << QByteArray(" \r\n\r\n") << QStringLiteral("文件是空的，没有可导入的数据。");
    QTest::newRow("utf-16") << QByteArray("\xFF\xFE" "a\0,\0b\0", 8)
                            << QStringLiteral("文件是UTF-16编码，请另存为UTF-8或GBK编码的CSV文件。");
    QTest::newRow("binary") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10)
                            << QStringLiteral("文件不是.xls文件，也不是CSV文本文件。");
    // Latin-1 "café," and a lone byte at the end: neither UTF-8 nor GBK
    QTest::newRow("neither utf-8 nor gbk") << QByteArray("name\ncaf\xE9,1\n\xFF")
                                           << QStringLiteral("文件的编码无法识别：CSV文件只能是UTF-8或GBK编码。");
    QTest::newRow("bom then not utf-8") << QByteArray("\xEF\xBB\xBF" "a\n\xB9\xFE")
                                        << QStringLiteral("文件的编码不对：以UTF-8标记开头，却含有不是UTF-8的字节。");
    QTest::newRow("unterminated quote") << QByteArray("a,b\n1,2\n3,\"open\n4,5\n")
                                        << QStringLiteral("第3行的引号没有结束，文件可能不完整。");
    QTest::newRow("a field of 10 MB") << (QByteArray("a,b\n1,") + QByteArray(10 * 1024 * 1024, 'x'))
                                      << QStringLiteral("第2行第2列的内容太长（超过32767个字符），文件不能导入。");
    QTest::newRow("a quoted field of 10 MB")
        << (QByteArray("a\n\"") + QByteArray(10 * 1024 * 1024, 'x') + QByteArray("\""))
        << QStringLiteral("第2行第1列的内容太长（超过32767个字符），文件不能导入。");
}

void TestCsvReader::refuses() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const CsvReader::Result r = CsvReader::read(bytes);
    QCOMPARE(r.error, error);
    // A refused file yields no rows at all, not the rows read before the fault was found.
    QVERIFY(r.rows.isEmpty());
}

QTEST_APPLESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"

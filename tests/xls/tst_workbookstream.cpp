// The framing the workbook reader's child writes: what it writes reads back the same, and any
// stream that breaks the framing is refused as a whole, whatever rows came before the fault.
#include "xls/WorkbookStream.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

namespace {
using Rows = QList<QStringList>;

// Sends rows through the real writer into an in-memory buffer; if the writer fails, qFatal stops
// the run, because every test that uses this output depends on it.
QByteArray written(const Rows& rows) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!WorkbookStream::writeRows(out, rows))
        qFatal("cannot write the stream");
    return out.data();
}

// Builds a frame by hand: a kind byte, the payload length as four little-endian bytes, then the
// payload; for example, frame('C', "8001") is 9 bytes: 'C', 04 00 00 00, then the four digits.
QByteArray frame(char kind, const QByteArray& bytes) {
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), length);
    return QByteArray(1, kind) + QByteArray(length, 4) + bytes;
}

// The closing 'Z' frame carries the row count as its four-byte payload, so end(1) is 'Z', 04 00 00
// 00, 01 00 00 00.
QByteArray end(quint32 rows) {
    char count[4];
    qToLittleEndian<quint32>(rows, count);
    return frame('Z', QByteArray(count, 4));
}
} // namespace

class TestWorkbookStream : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsReadBackTheSame_data();
    void rowsReadBackTheSame();
    void aRefusalReadsBackAlone();
    void everyCutStreamIsMalformed();
    void brokenFramingIsMalformed_data();
    void brokenFramingIsMalformed();
};

void TestWorkbookStream::rowsReadBackTheSame_data() {
    QTest::addColumn<Rows>("rows");
    QTest::newRow("no rows") << Rows{};
    QTest::newRow("captions and members")
        << Rows{{"卡号", "姓名", "积分"}, {"8001", "王芳", "120"}, {"8002", "李四", "0"}};
    QTest::newRow("empty cells and rows") << Rows{{"", "a", ""}, {}, {"", "", ""}};
    QTest::newRow("emoji, newlines, NUL") << Rows{
        {QStringLiteral("茶🍵"), QStringLiteral("第一行\r\n第二行"), QString(QChar(0)) + QStringLiteral("x")}};
    QTest::newRow("cells starting with a byte order mark")
        << Rows{{QString(QChar(0xFEFF)) + QStringLiteral("卡号"), QString(QChar(0xFEFF))}};
    // This is 32767 characters at three UTF-8 bytes each, so the cell's payload is 98301 bytes.
    QTest::newRow("a full cell") << Rows{{QString(32767, QChar(0x4E2D))}};
}

void TestWorkbookStream::rowsReadBackTheSame() {
    QFETCH(Rows, rows);
    // decode gives an empty optional for a malformed stream, which QVERIFY(sheet) rejects.
    const std::optional<WorkbookStream::Sheet> sheet = WorkbookStream::decode(written(rows));
    QVERIFY(sheet);
    QCOMPARE(sheet->rows, rows);
    QCOMPARE(sheet->refusal, QString());
}

void TestWorkbookStream::aRefusalReadsBackAlone() {
    const QString reason = QStringLiteral("文件第2行第4列是公式，不能导入（公式不会被计算）。");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(WorkbookStream::writeRefusal(out, reason));
    const std::optional<WorkbookStream::Sheet> sheet = WorkbookStream::decode(out.data());
    QVERIFY(sheet);
    QCOMPARE(sheet->refusal, reason);
    QVERIFY(sheet->rows.isEmpty());
}

void TestWorkbookStream::everyCutStreamIsMalformed() {
    const QByteArray whole = written({{"卡号", "姓名"}, {"8001", "王芳"}, {"8002", ""}});
    // Every proper prefix, from zero bytes up to one byte short of the whole, must be refused; the
    // full length is left out because the whole stream decodes.
    for (qsizetype size = 0; size < whole.size(); ++size)
        QVERIFY2(!WorkbookStream::decode(whole.left(size)),
                 qPrintable(QStringLiteral("cut at %1").arg(size)));
}

void TestWorkbookStream::brokenFramingIsMalformed_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray open = WorkbookStream::opening();
    const QByteArray row = frame('R', {}) + frame('C', "8001") + frame('C', "王芳");
    // the bytes checked first, so that each row below breaks one rule only
    QVERIFY(WorkbookStream::decode(open + row + end(1)));
    QTest::newRow("another opening") << QByteArray("VTR-XLS2") + row + end(1);
    QTest::newRow("nothing but the opening") << open;
    QTest::newRow("a kind of frame it does not know") << open + row + frame('X', {}) + end(1);
    QTest::newRow("a row with bytes") << open + frame('R', "x") + end(1);
    QTest::newRow("a cell before any row") << open + frame('C', "8001") + row + end(1);
    // The length field is 0x7FFFFFFF in little-endian order, far more than the bytes that follow
    // it.
    QTest::newRow("a length past the end") << open + row + QByteArray("C\xFF\xFF\xFF\x7F", 5) + end(1);
    QTest::newRow("a cell that is not UTF-8") << open + frame('R', {}) + frame('C', "Jos\xE9") + end(1);
    QTest::newRow("a lone surrogate in UTF-8") << open + frame('R', {}) + frame('C', "\xED\xA0\x80") + end(1);
    QTest::newRow("a refusal beside rows") << open + row + frame('E', "公式") + end(1);
    QTest::newRow("rows after a refusal") << open + frame('E', "公式") + row + end(1);
    QTest::newRow("two refusals") << open + frame('E', "公式") + frame('E', "公式") + end(0);
    // The payload is a single space, so a blank refusal is rejected as well as a zero-length one.
    QTest::newRow("an empty refusal") << open + frame('E', " ") + end(0);
    QTest::newRow("a refusal without an end") << open + frame('E', "公式");
    // Two rows are followed by a count of one.
    QTest::newRow("a wrong row count") << open + row + row + end(1);
    // The end frame's payload must be exactly four bytes; three are given here.
    QTest::newRow("an end of three bytes") << open + row + frame('Z', QByteArray("\x01\0\0", 3));
    QTest::newRow("bytes after the end") << open + row + end(1) + "\n";
    QTest::newRow("two ends") << open + row + end(1) + end(1);
}

void TestWorkbookStream::brokenFramingIsMalformed() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!WorkbookStream::decode(bytes));
}

QTEST_GUILESS_MAIN(TestWorkbookStream)
#include "tst_workbookstream.moc"

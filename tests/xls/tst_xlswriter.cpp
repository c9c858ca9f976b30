/*
 * Writes workbooks with XlsWorkbook and has each reader behind XlsReaders::check compare every
 * sheet with an expected XlsBook built at the same time. Book sends every row both to the writer
 * and to the expected book, and starts a new expected sheet when the current one is full. Other
 * tests read raw bytes of the compound-file header and directory, check that text is cut at
 * kMaxTextLength without splitting a surrogate pair, and check that the column limits throw.
 */
#include "XlsReaders.h"
#include "xls/CompoundFile.h"
#include "xls/XlsWorkbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace {
// Builds the workbook and, beside it, what its sheets must hold.
struct Book {
    // workbook receives the cells, and expected holds for each sheet its name, its width and its
    // rows, with the header as the first row.
    XlsWorkbook workbook;
    XlsBook expected;

    // The constructor opens the first expected sheet, so expected.last() is valid from the first
    // call to row().
    explicit Book(const QStringList& captions) : workbook(captions), captions_(captions) { addSheet(); }

    void row(const QList<XlsCell>& cells) {
        // The header counts as a row, so a sheet is full at kDataRowsPerSheet + 1 rows; the next
        // row opens Sheet2 in expected, and the writer must split at the same point for sheetCount
        // to match.
        if (expected.last().rows.size() == XlsWorkbook::kDataRowsPerSheet + 1)
            addSheet();
        workbook.newRow();
        for (const XlsCell& c : cells) {
            if (c.kind == XlsCell::Text)
                workbook.addText(c.text);
            else if (c.kind == XlsCell::Number)
                workbook.addNumber(c.number);
            else
                workbook.addEmpty();
        }
        // Cells are recorded exactly as given, so an empty XlsCell is expected to read back empty.
        expected.last().rows.append(cells);
    }

    // Writes the file and has every reader check it.
    QString check(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !workbook.write(f))
            return QStringLiteral("could not write ") + path;
        f.close();
        // An empty result means every reader agreed with expected; any other result describes the
        // problem.
        return XlsReaders::check(path, expected);
    }

private:
    void addSheet() {
        XlsSheet s;
        // Sheets are numbered by how many are already recorded, giving Sheet1, Sheet2 and so on.
        s.name = QStringLiteral("Sheet%1").arg(expected.size() + 1);
        s.columns = static_cast<int>(captions_.size());
        QList<XlsCell> header;
        for (const QString& c : captions_)
            header << XlsCell::ofText(c);
        s.rows << header;
        expected << s;
    }
    QStringList captions_;
};

XlsCell T(const QString& s) {
    return XlsCell::ofText(s);
}
XlsCell N(double d) {
    return XlsCell::ofNumber(d);
}

// memcpy copies four bytes from any offset, aligned or not; the caller must keep at + 4 within b.
quint32 u32At(const QByteArray& b, qsizetype at) {
    quint32 v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

using Fill = std::function<void(Book&)>;
} // namespace

// Lets a QTest data column carry a fill function.
Q_DECLARE_METATYPE(Fill)

class TestXlsWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readersReadEveryCell_data();
    void readersReadEveryCell();
    void smallWorkbookIsPaddedToAWholeStream();
    void largeWorkbookNeedsDifatSectors();
    void textLongerThanACellIsCut();
    void tooManyColumnsAreRefused();
};

void TestXlsWriter::readersReadEveryCell_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("sheets");

    QTest::newRow("captions, Chinese and odd text")
        << QStringList{"序号", "姓名", "卡号", "备注"} << Fill([](Book& b) {
               b.row({N(1), T("王五"), T("007"), T("口味：清淡，喜欢\"铁观音\"")});
               b.row({N(2), T("Zoë 李"), T("0000123456"), T("两行\n文字, 带逗号")});
               b.row({N(3), T("😀茶楼"), T("00"), XlsCell()});
               b.row({XlsCell(), XlsCell(), XlsCell(), T("末行")});
           })
        << 1;
    QTest::newRow("numbers") << QStringList{"金额", "积分"} << Fill([](Book& b) {
        // Each value is written along with its negation, and neighbouring values such as 536870911
        // and 536870912 are both included.
        const double values[] = {
            0,         1,          -1,         0.1,  12.8,           -3.75,  1234567.89, 536870911,
            536870912, -536870912, -536870913, 1e15, 123456789012.5, 0.0001, -0.3,       99999999999999.99};
        for (double v : values)
            b.row({N(v), N(-v)});
    }) << 1;
    QTest::newRow("captions only") << QStringList{"序号", "卡号", "姓名"} << Fill([](Book&) {}) << 1;
    QTest::newRow("string table split over records") << QStringList{"文本"} << Fill([](Book& b) {
        b.row({T("ab")}); // leaves an odd number of characters' room: the next pair would straddle the record
        // 3000 emoji, each a surrogate pair, make 6000 UTF-16 units.
        b.row({T(QString(QStringLiteral("😀")).repeated(3000))});
        for (int i = 0; i < 400; ++i)
            b.row({T(QStringLiteral("第%1行：").arg(i) + QString(QStringLiteral("茶")).repeated(i % 37 + 1) +
                     (i % 5 == 0 ? QStringLiteral("🍵") : QString()))});
        b.row({T(QString(QStringLiteral("长")).repeated(5000))}); // its characters run into a second record
        b.row({T(QStringLiteral("ab"))});                         // shared with the first row
    }) << 1;
    QTest::newRow("one full sheet") << QStringList{"序号", "姓名"} << Fill([](Book& b) {
        // Exactly kDataRowsPerSheet data rows fit on one sheet; the next case writes one more (i
        // <= kDataRowsPerSheet) and expects two sheets.
        for (int i = 0; i < XlsWorkbook::kDataRowsPerSheet; ++i)
            b.row({N(i), T(QStringLiteral("会员%1").arg(i % 1000))});
    }) << 1;
    QTest::newRow("one row past a sheet") << QStringList{"序号", "姓名"} << Fill([](Book& b) {
        for (int i = 0; i <= XlsWorkbook::kDataRowsPerSheet; ++i)
            b.row({N(i), T(QStringLiteral("会员%1").arg(i % 1000))});
    }) << 2;
}

void TestXlsWriter::readersReadEveryCell() {
    QFETCH(QStringList, captions);
    QFETCH(Fill, fill);
    QFETCH(int, sheets);
    Book b(captions);
    fill(b);
    QCOMPARE(b.workbook.sheetCount(), sheets);
    QTemporaryDir dir;
    const QString problem = b.check(dir.filePath(QStringLiteral("out.xls")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestXlsWriter::smallWorkbookIsPaddedToAWholeStream() {
    Book b({QStringLiteral("序号")});
    b.row({N(1)});
    QVERIFY(b.workbook.stream().size() < CompoundFile::kMiniStreamCutoff);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.xls"));
    const QString problem = b.check(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file must be a whole number of sectors long.
    QCOMPARE(bytes.size() % CompoundFile::kSectorSize, 0);
    QVERIFY(bytes.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
    // the workbook's directory entry: a stream of at least the mini stream cutoff
    const quint32 directorySector = u32At(bytes, 0x30);
    // Sector n starts at (n + 1) * 512 because the 512-byte header comes before sector 0, and the
    // workbook entry is the second 128-byte entry, after the root; for directorySector 1 the entry
    // is at 1152 and its size field, 120 bytes in, is at 1272.
    const qsizetype entry = (directorySector + 1) * 512 + 128;
    // The recorded size equals the cutoff, which shows the small stream was padded up to it.
    QCOMPARE(u32At(bytes, entry + 120), quint32(CompoundFile::kMiniStreamCutoff));
}

void TestXlsWriter::largeWorkbookNeedsDifatSectors() {
    QStringList captions;
    for (int c = 0; c < 8; ++c)
        captions << QStringLiteral("列%1").arg(c + 1);
    Book b(captions);
    // 65536 rows of 8 numbers make a file of more than 7 MB, so the FAT needs more sector numbers
    // than the 109 the header can hold.
    for (int r = 0; r < 65536; ++r) {
        QList<XlsCell> cells;
        for (int c = 0; c < 8; ++c)
            cells << N(r + c / 8.0 + 0.01);
        b.row(cells);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.xls"));
    const QString problem = b.check(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray header = f.read(512);
    QVERIFY(f.size() > 7 * 1024 * 1024);
    QVERIFY(u32At(header, 0x2C) > 109); // FAT sectors
    QVERIFY(u32At(header, 0x48) >= 1);  // DIFAT sectors
}

void TestXlsWriter::textLongerThanACellIsCut() {
    Book b({QStringLiteral("备注")});
    const QString longText = QString(QStringLiteral("茶")).repeated(40000);
    b.workbook.newRow();
    b.workbook.addText(longText);
    // 40000 units are written, but only the first kMaxTextLength are expected back.
    b.expected.last().rows.append({T(longText.left(XlsWorkbook::kMaxTextLength))});
    // a surrogate pair at the limit is not parted
    const QString pairAtLimit = QString(QStringLiteral("a")).repeated(XlsWorkbook::kMaxTextLength - 1) +
                                QStringLiteral("😀") + QStringLiteral("b");
    b.workbook.newRow();
    b.workbook.addText(pairAtLimit);
    // The high half of the emoji sits at index kMaxTextLength - 1 and the low half just past the
    // limit, so the whole pair is dropped and only the 'a's remain.
    b.expected.last().rows.append({T(pairAtLimit.left(XlsWorkbook::kMaxTextLength - 1))});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && b.workbook.write(f));
    f.close();
    const QString problem = XlsReaders::check(path, b.expected, XlsReaders::WithoutFreeXL);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestXlsWriter::tooManyColumnsAreRefused() {
    QStringList captions;
    for (int c = 0; c < XlsWorkbook::kMaxColumns; ++c)
        captions << QString::number(c);
    XlsWorkbook fits(captions);
    fits.newRow();
    for (int c = 0; c < XlsWorkbook::kMaxColumns; ++c)
        fits.addNumber(c);
    // Exactly kMaxColumns cells fit in a row, and one more throws std::out_of_range.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, fits.addNumber(0));
    captions << QStringLiteral("多一列");
    // One caption beyond kMaxColumns makes the constructor throw std::length_error before any row
    // is added.
    QVERIFY_THROWS_EXCEPTION(std::length_error, XlsWorkbook{captions});
}

QTEST_GUILESS_MAIN(TestXlsWriter)
#include "tst_xlswriter.moc"

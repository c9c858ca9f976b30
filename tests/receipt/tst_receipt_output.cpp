/*
 * Tests the receipt outputs apart from the database. LineFitter shrinks a line to a width;
 * EscPosEncoder turns a Receipt into command bytes, checked byte for byte and by the lines they
 * print. EscPosReceiptOutput sends those bytes to a device file or a TCP address within a timeout.
 * PdfReceiptOutput writes files without overwriting and with owner-only permissions,
 * PrinterReceiptOutput reports an unknown printer, and ReceiptConfig with ReceiptOutputFactory
 * picks the output from an ini file. Most tests work on the fixed receipt from sample().
 */
#include "receipt/EscPosEncoder.h"
#include "receipt/EscPosReceiptOutput.h"
#include "receipt/LineFitter.h"
#include "receipt/PdfReceiptOutput.h"
#include "receipt/PrinterReceiptOutput.h"
#include "receipt/Receipt.h"
#include "receipt/ReceiptConfig.h"
#include "receipt/ReceiptError.h"
#include "receipt/ReceiptOutputFactory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHostInfo>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString sp(int n) {
    return QString(n, QLatin1Char(' '));
}

// Returns the path's permission bits (mode & 0777), or -1 when stat fails, so a missing path never
// matches 0700 or 0600.
int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Each entry gives y, font face, point size, bold, text and the feed flag, in that order. Only the
// title is bold and only the last line is a feed. The item name holds a character GBK lacks, so
// the encoder's substitution can be checked.
Receipt sample(int paperMm = 58) {
    Receipt r;
    r.paperMm = paperMm;
    r.saleId = 42;
    const QString kai = QStringLiteral("楷体");
    const QString narrow = QStringLiteral("Arial Narrow");
    r.lines = {
        {0, kai, 9, false, QString(32, QLatin1Char('*')), false},
        {30, kai, 12, true, QStringLiteral("Vantrel茶楼"), false},
        {68, kai, 9, false, QString(32, QLatin1Char('*')), false},
        {98, narrow, 9, false, QStringLiteral("流水号：200800000042"), false},
        {218, narrow, 9, false, QStringLiteral("奶茶😀"), false},
        {248, narrow, 9, false, QStringLiteral("300000125") + sp(10) + "3" + sp(8) + "12.5" + sp(9) + "37.5",
         false},
        {278, narrow, 9, false,
         QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -"), false},
        {308, narrow, 9, false, QStringLiteral("总价格") + sp(32) + QStringLiteral("RMB 37.50"), false},
        {608, narrow, 9, false, sp(14) + QStringLiteral(".\r"), true}};
    return r;
}

// The text lines of an ESC/POS stream, commands left out.
QList<QByteArray> printedLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    QByteArray current;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == 0x1B || c == 0x1D || c == 0x1C) {
            const char command = i + 1 < bytes.size() ? bytes[i + 1] : 0;
            // Together with the loop's ++i: ESC @ and FS & skip two bytes in all, GS V m n skips
            // four, and every other command skips three.
            if ((c == 0x1B && command == '@') || (c == 0x1C && command == '&'))
                i += 1;
            else if (c == 0x1D && command == 'V')
                i += 3;
            else
                i += 2; // ESC 3 n, ESC J n, ESC ! n, ESC E n, ESC d n, GS ! n
        } else if (c == '\n') {
            lines << current;
            current.clear();
        } else {
            current += c;
        }
    }
    return lines;
}

QString decodeGbk(const QByteArray& bytes) {
    // QStringDecoder reports itself invalid when the Qt build has no GBK codec; the test stops
    // then, since every later GBK check would be meaningless.
    QStringDecoder gbk("GBK");
    if (!gbk.isValid())
        qFatal("no GBK decoder");
    return gbk.decode(bytes);
}

// A listening socket whose queue of connections not yet taken is full: a new connection is never
// answered, as with a printer that has hung.
class FullListener {
public:
    // Binds loopback on port 0 so the kernel picks a free port, then reads that port back with
    // getsockname.
    FullListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // A backlog of 0 keeps the queue as short as the kernel allows, and accept is never
        // called.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 0) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            qFatal("no listening socket");
        port_ = ntohs(a.sin_port);
        // Three client sockets fill the queue. Their results are ignored, since a filler that
        // stays unanswered serves just as well.
        for (int i = 0; i < 3; ++i) {
            auto* s = new QTcpSocket;
            s->connectToHost(QHostAddress::LocalHost, port_);
            s->waitForConnected(200);
            fillers_.push_back(s);
        }
    }
    // The fillers are deleted before the listening socket is closed.
    ~FullListener() {
        qDeleteAll(fillers_);
        ::close(fd_);
    }
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    quint16 port_ = 0;
    QList<QTcpSocket*> fillers_;
};
} // namespace

class TestReceiptOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fit_data();
    void fit();
    void escPosBytes();
    void escPosLayout();
    void escPosOverTcp();
    void refusedConnectionFails();
    void silentPeerFailsWithinTheTimeout();
    void escPosToDevice();
    void missingDeviceFails();
    void pdfFilesNeverOverwrite();
    void unknownPrinterFails();
    void settingsChooseTheOutput();
};

// Each row gives a line, a width and the expected fitted line. Gaps shrink widest first: gaps of
// 10, 8 and 9 bring 45 characters down to 36 as 6, 6 and 6, and the total's single gap of 32 drops
// to 18 for width 30. A gap never falls below one space and a word is never cut, so "ab  cd  ef"
// at width 5 becomes 8 characters and an unbreakable word comes back whole.
void TestReceiptOutput::fit_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("fits") << "总价格   RMB 5" << 40 << "总价格   RMB 5";
    // A closing rule is shortened in whole "- " pairs: 34 pairs and a dash become 20 pairs and a
    // dash, 41 characters within 42.
    QTest::newRow("closing rule") << QStringLiteral("- ").repeated(34) + "-" << 42
                                  << QStringLiteral("- ").repeated(20) + "-";
    QTest::newRow("rule around a word keeps it in the middle")
        << "- - - - - - - - - - -  销   售  - - - - - - - - - - - -" << 40
        << "- - - - - - - -  销   售  - - - - - - - -";
    QTest::newRow("stars") << QString(32, QLatin1Char('*')) << 20 << QString(20, QLatin1Char('*'));
    QTest::newRow("widest gap first") << "300000125" + sp(10) + "3" + sp(8) + "12.5" + sp(9) + "37.5" << 36
                                      << "300000125" + sp(6) + "3" + sp(6) + "12.5" + sp(6) + "37.5";
    QTest::newRow("right-aligned total")
        << "总价格" + sp(32) + "RMB 37.50" << 30 << "总价格" + sp(18) + "RMB 37.50";
    QTest::newRow("a gap keeps one space") << "ab  cd  ef" << 5 << "ab cd ef";
    QTest::newRow("words are never cut") << "ABCDEFGHIJ" << 5 << "ABCDEFGHIJ";
}

void TestReceiptOutput::fit() {
    QFETCH(QString, line);
    QFETCH(int, width);
    QFETCH(QString, fitted);
    // The measure counts QChars, so here a Chinese character takes one column.
    QCOMPARE(LineFitter::fit(line, width, [](const QString& s) { return double(s.size()); }), fitted);
}

// A three-line receipt whose bytes are compared with a fixed stream. The feed line's text is never
// sent; it becomes a line feed and a cut instead.
void TestReceiptOutput::escPosBytes() {
    Receipt r;
    r.lines = {{0, QStringLiteral("楷体"), 9, false, QStringLiteral("**"), false},
               {60, QStringLiteral("Arial Narrow"), 9, true, QStringLiteral("合计 ¥5"), false},
               {360, QStringLiteral("Arial Narrow"), 9, false, sp(14) + QStringLiteral(".\r"), true}};
    static const char golden[] = "\x1B\x40"                        // initialise
                                 "\x1C\x26"                        // two-byte GB codes
                                 "\x1B\x33\x1E"                    // 30 dots a line
                                 "**\n"                            // normal font
                                 "\x1B\x4A\x1E"                    // 30 dots more: the empty line at y 30
                                 "\x1B\x21\x09"                    // small font, bold
                                 "\x1B\x45\x01"                    // bold (Chinese too)
                                 "\x1D\x21\x00"                    // normal size
                                 "\xBA\xCF\xBC\xC6 \xA3\xA4\x35\n" // 合计 ￥5 in GBK
                                 "\x1B\x64\x03"                    // three lines
                                 "\x1D\x56\x42\x00";               // feed to the cutter, partial cut
    const QByteArray expected(golden, sizeof golden - 1);
    // Comparing hex strings makes a failure show both streams byte by byte.
    QCOMPARE(EscPosEncoder::encode(r).toHex(' '), expected.toHex(' '));
}

// Checks each paper width against the sample receipt's encoding, by its start, its end and the
// lines it prints.
void TestReceiptOutput::escPosLayout() {
    for (const int paper : {58, 80}) {
        const QByteArray bytes = EscPosEncoder::encode(sample(paper));
        QVERIFY(bytes.startsWith("\x1B\x40"));
        QVERIFY(bytes.endsWith(QByteArray("\x1D\x56\x42\x00", 4)));
        QVERIFY(!bytes.contains("\x1B\x70")); // no cash-drawer pulse
        // the bold title at double width and height, the text in GBK with "?" for what GBK lacks
        QVERIFY(bytes.contains(QByteArray("\x1D\x21\x11", 3) + QByteArray("Vantrel\xB2\xE8\xC2\xA5\n")));
        QVERIFY(bytes.contains(QByteArray("\xC4\xCC\xB2\xE8?\n")));
        // every line fits the paper: 32 or 48 characters in the normal font (the stars), 42 or 64 in
        // the small one, a Chinese character taking two
        const QList<QByteArray> lines = printedLines(bytes);
        // Eight printed lines: the sample's nine lines minus the feed line.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QByteArray(32, '*'));
        // Lines from index 3 on are in the small font; the first three are the stars and the
        // title.
        for (const QByteArray& l : lines.mid(3))
            QVERIFY2(l.size() <= (paper == 80 ? 64 : 42), l.constData());
        QCOMPARE(decodeGbk(lines[3]), QStringLiteral("流水号：200800000042"));
        QVERIFY(decodeGbk(lines[5]).startsWith(QStringLiteral("300000125 ")));
        QVERIFY(decodeGbk(lines[5]).endsWith(QStringLiteral(" 37.5")));
        QVERIFY(decodeGbk(lines[6]).startsWith(QStringLiteral("- - -")));
        QVERIFY(decodeGbk(lines[7]).startsWith(QStringLiteral("总价格 ")));
        QVERIFY(decodeGbk(lines[7]).endsWith(QStringLiteral(" RMB 37.50")));
    }
}

void TestReceiptOutput::escPosOverTcp() {
    // by address, and by a name looked up (localhost: the loopback address it gives first)
    const QHostAddress loopback = QHostInfo::fromName(QStringLiteral("localhost")).addresses().value(0);
    QVERIFY(loopback.isLoopback());
    for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        QTcpServer server;
        QVERIFY(server.listen(host == QLatin1String("localhost") ? loopback
                                                                 : QHostAddress(QHostAddress::LocalHost)));
        const Receipt r = sample();
        EscPosReceiptOutput out(QString(), QStringLiteral("%1:%2").arg(host).arg(server.serverPort()), 2000);
        // print returns before the server takes the connection; the kernel holds the connection
        // and its bytes until nextPendingConnection.
        out.print(r);
        QVERIFY(server.waitForNewConnection(2000));
        QTcpSocket* peer = server.nextPendingConnection();
        const QByteArray expected = EscPosEncoder::encode(r);
        QByteArray received;
        QElapsedTimer t;
        t.start();
        // Reads in short waits until every expected byte has come in or 5 seconds pass, since TCP
        // may deliver the stream in pieces.
        while (received.size() < expected.size() && t.elapsed() < 5000) {
            peer->waitForReadyRead(100);
            received += peer->readAll();
        }
        QCOMPARE(received, expected);
        const QString text = decodeGbk(received);
        QVERIFY(text.contains(QStringLiteral("Vantrel茶楼")));
        QVERIFY(text.contains(QStringLiteral("奶茶?")));
    }
}

// The server closes when its scope ends, so nothing listens on the port and the connection is
// refused.
void TestReceiptOutput::refusedConnectionFails() {
    quint16 port = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    EscPosReceiptOutput out(QString(), QStringLiteral("127.0.0.1:%1").arg(port), 2000);
    QElapsedTimer t;
    t.start();
    QVERIFY_THROWS_EXCEPTION(ReceiptError, out.print(sample()));
    // A refusal must be reported at once, not after the 2000 ms timeout.
    QVERIFY(t.elapsed() < 2000);
}

// The connection is never answered, so only the 400 ms timeout can end the attempt; 1500 ms leaves
// room for slow machines.
void TestReceiptOutput::silentPeerFailsWithinTheTimeout() {
    FullListener listener;
    EscPosReceiptOutput out(QString(), QStringLiteral("127.0.0.1:%1").arg(listener.port()), 400);
    QElapsedTimer t;
    t.start();
    QVERIFY_THROWS_EXCEPTION(ReceiptError, out.print(sample()));
    QVERIFY2(t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
}

void TestReceiptOutput::escPosToDevice() {
    QTemporaryDir dir;
    // A regular file stands in for the printer device, and the test reads back what was written to
    // it.
    const QString device = dir.filePath(QStringLiteral("lp0"));
    QFile f(device);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    EscPosReceiptOutput out(device, QStringLiteral("127.0.0.1:1"), 1000); // the device wins
    out.print(sample());
    out.print(sample(80));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds both encodings one after the other, so the second print appends rather than
    // truncates.
    QCOMPARE(f.readAll(), EscPosEncoder::encode(sample()) + EscPosEncoder::encode(sample(80)));
}

void TestReceiptOutput::missingDeviceFails() {
    QTemporaryDir dir;
    // The folder usb does not exist, so opening the device fails.
    EscPosReceiptOutput out(dir.filePath(QStringLiteral("usb/lp0")), QString(), 500);
    QVERIFY_THROWS_EXCEPTION(ReceiptError, out.print(sample()));
    // A failed open creates no file in its place.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("usb/lp0"))));
    // With neither a device nor an address there is nowhere to send to, and print must throw.
    EscPosReceiptOutput nowhere(QString(), QString(), 500);
    QVERIFY_THROWS_EXCEPTION(ReceiptError, nowhere.print(sample()));
}

// Three prints of the same sale into a nested folder that does not exist yet.
void TestReceiptOutput::pdfFilesNeverOverwrite() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    PdfReceiptOutput out(folder);
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        out.print(sample(i == 1 ? 80 : 58));
        files << out.lastFile();
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
    // receipts carry card numbers: the folders made for them and the files are the owner's alone
    QCOMPARE(mode(dir.filePath(QStringLiteral("a"))), 0700);
    QCOMPARE(mode(folder), 0700);
    for (const QString& f : files)
        QCOMPARE(mode(f), 0600);
    for (const QString& f : files) {
        // File names start with "receipt-" and the sale id 42 padded to eight digits; the rest of
        // the name keeps the three files apart.
        QVERIFY2(QFileInfo(f).fileName().startsWith(QLatin1String("receipt-00000042-")), qPrintable(f));
        QFile pdf(f);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
    // A regular file where a folder is needed makes the output folder impossible to create, so
    // print must throw ReceiptError.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PdfReceiptOutput unusable(dir.filePath(QStringLiteral("file/receipts")));
    QVERIFY_THROWS_EXCEPTION(ReceiptError, unusable.print(sample()));
}

void TestReceiptOutput::unknownPrinterFails() {
    PrinterReceiptOutput out(QStringLiteral("vtr-no-such-printer"));
    QVERIFY_THROWS_EXCEPTION(ReceiptError, out.print(sample()));
}

// Values in the ini may carry a trailing "; ..." comment, which must not end up in the parsed
// value.
void TestReceiptOutput::settingsChooseTheOutput() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vantrel.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[database]\nkind=1\n[receipt]\n"
            "output=escpos                ; printer | pdf | escpos\n"
            "address=127.0.0.1:9100\n"
            "timeout_ms=1500              ; escpos: longest wait\n"
            "columns=42\n");
    f.close();
    ReceiptConfig c = ReceiptConfig::fromFile(ini);
    QCOMPARE(c.output, ReceiptConfig::Output::EscPos);
    QCOMPARE(c.address, QStringLiteral("127.0.0.1:9100"));
    QCOMPARE(c.timeoutMs, 1500);
    QCOMPARE(c.columns, 42);
    // The unique_ptr from make lives until the end of the full expression, so the dynamic_cast
    // checks a live object.
    QVERIFY(dynamic_cast<EscPosReceiptOutput*>(ReceiptOutputFactory::make(c).get()));

    // A file that does not exist gives the defaults: the printer output and a 3000 ms timeout.
    const ReceiptConfig defaults = ReceiptConfig::fromFile(dir.filePath(QStringLiteral("none.ini")));
    QCOMPARE(defaults.output, ReceiptConfig::Output::Printer);
    QCOMPARE(defaults.timeoutMs, 3000);
    QVERIFY(dynamic_cast<PrinterReceiptOutput*>(ReceiptOutputFactory::make(defaults).get()));
    c.output = ReceiptConfig::Output::Pdf;
    QVERIFY(dynamic_cast<PdfReceiptOutput*>(ReceiptOutputFactory::make(c).get()));
}

int main(int argc, char* argv[]) {
    // The PDF and printer outputs paint text with fonts, which needs a QGuiApplication.
    QGuiApplication app(argc, argv);
    TestReceiptOutput tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_receipt_output.moc"

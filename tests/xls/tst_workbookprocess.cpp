// Workbooks read in the child process: the rows are what FreeXL reads in this process, the child's
// refusals reach the operator unchanged, and a child that crashes, fails, hangs, writes too much
// or breaks off gives a message and no rows.
#include "xls/WorkbookProcess.h"
#include "xls/XlsSheetReader.h"
#include "xls/XlsWorkbook.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Rows = QList<QStringList>;

// Every breakdown in aChildThatBreaksDownGivesAMessage must produce exactly this text, since
// QCOMPARE compares it character by character.
const QString kDamaged =
    QStringLiteral("读取.xls文件时出错，文件可能已经损坏，不能导入。请在Excel或WPS中打开它，"
                   "另存为.xls或CSV文件后再导入。");

// Keeps a temporary directory for one test's files, which are deleted along with the Files object,
// so the paths it returns are good only while it lives.
struct Files {
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // A failed or short write stops the whole run through qFatal, so no test ever reads a
        // truncated file.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // captions, then members with text, numbers and empty cells
    QString members(int count = 3, const QString& name = QStringLiteral("m.xls")) {
        // These five captions become the header row, so a workbook of count members reads back as
        // count + 1 rows; with count 2 the members are 8001 and 8002.
        XlsWorkbook book({QStringLiteral("卡号"), QStringLiteral("姓名"), QStringLiteral("积分"),
                          QStringLiteral("储值金额"), QStringLiteral("备注")});
        for (int i = 0; i < count; ++i) {
            book.newRow();
            book.addText(QString::number(8001 + i));
            // Odd i gets the Chinese name and even i the name with a diacritic and an emoji, so
            // any count of 2 or more holds both kinds.
            book.addText(i % 2 ? QStringLiteral("王芳") : QStringLiteral("Zoë 🍵"));
            book.addNumber(120 + i);
            book.addNumber(88.5 + i);
            // The last column is empty in every member row and reads back as an empty string.
            book.addEmpty();
        }
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !book.write(f))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
};

// the child fails in the way asked, for as long as the guard lives
[[nodiscard]] auto fault(const QByteArray& how) {
    // The guard must be held in a named variable; [[nodiscard]] warns when it is dropped, and a
    // dropped guard would unset the variable straight away.
    qputenv("VTR_READ_WORKBOOK_FAULT", how);
    return qScopeGuard([] { qunsetenv("VTR_READ_WORKBOOK_FAULT"); });
}
} // namespace

class TestWorkbookProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAsFreeXlReadsInProcess_data();
    void readsAsFreeXlReadsInProcess();
    void readsTheRowsOfAWorkbook();
    void aChildThatBreaksDownGivesAMessage_data();
    void aChildThatBreaksDownGivesAMessage();
    void aChildThatHangsIsStoppedInTime();
    void tooMuchOutputIsRefused();
    void aMissingChildIsNamed();
};

void TestWorkbookProcess::readsAsFreeXlReadsInProcess_data() {
    QTest::addColumn<QString>("file"); // empty: a workbook of members
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("members") << QString() << QByteArray();
    // If the fixture cannot be found, the open fails and QVERIFY ends the data function, so none
    // of the rows run.
    QFile formulas(QFINDTESTDATA("shop/data/formula.xls"));
    QVERIFY(formulas.open(QIODevice::ReadOnly));
    QTest::newRow("formula cells (refused, naming the cell)") << "f.xls" << formulas.readAll();
    QTest::newRow("not a workbook") << "t.xls" << QByteArray("卡号,姓名\n8001,王芳\n");
    QTest::newRow("an empty file") << "e.xls" << QByteArray();
}

void TestWorkbookProcess::readsAsFreeXlReadsInProcess() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    Files files;
    // The same file is read twice, once in this process and once through the child, so the test
    // needs only that the two results agree and never spells out the expected rows.
    const QString path = file.isEmpty() ? files.members() : files.write(file, bytes);
    const XlsSheetReader::Result own = XlsSheetReader::read(path);
    const WorkbookProcess::Result child = WorkbookProcess::read(path);
    QCOMPARE(child.error, own.error);
    QCOMPARE(child.rows, own.rows);
    // Two reads that both return nothing would pass the comparisons above, so each case must also
    // give either rows or an error.
    QVERIFY(!child.error.isEmpty() || !child.rows.isEmpty());
}

void TestWorkbookProcess::readsTheRowsOfAWorkbook() {
    Files files;
    const WorkbookProcess::Result child = WorkbookProcess::read(files.members(2));
    QCOMPARE(child.error, QString());
    QCOMPARE(child.rows, (Rows{{"卡号", "姓名", "积分", "储值金额", "备注"},
                               {"8001", "Zoë 🍵", "120", "88.5", ""},
                               {"8002", "王芳", "121", "89.5", ""}}));
}

void TestWorkbookProcess::aChildThatBreaksDownGivesAMessage_data() {
    QTest::addColumn<QByteArray>("how");
    QTest::newRow("killed by a signal") << QByteArray("crash");
    QTest::newRow("a failed exit") << QByteArray("exit");
    QTest::newRow("output cut in the middle") << QByteArray("cut");
}

void TestWorkbookProcess::aChildThatBreaksDownGivesAMessage() {
    QFETCH(QByteArray, how);
    Files files;
    // The file is written before the fault is set, so only the child's read is affected.
    const QString path = files.members();
    const auto guard = fault(how);
    const WorkbookProcess::Result child = WorkbookProcess::read(path);
    QCOMPARE(child.error, kDamaged);
    QVERIFY(child.rows.isEmpty());
}

void TestWorkbookProcess::aChildThatHangsIsStoppedInTime() {
    Files files;
    const QString path = files.members();
    const auto guard = fault("hang");
    WorkbookProcess::Options options;
    // The expected message below names this number of seconds, so changing it means changing the
    // message too.
    options.seconds = 1;
    const WorkbookProcess::Result child = WorkbookProcess::read(path, options);
    QCOMPARE(child.error,
             QStringLiteral("读取.xls文件超过1秒还没有完成，文件可能已经损坏，不能导入。请在Excel或WPS中"
                            "打开它，另存为.xls或CSV文件后再导入。"));
    QVERIFY(child.rows.isEmpty());
}

void TestWorkbookProcess::tooMuchOutputIsRefused() {
    Files files;
    // 20000 members plus the header make the 20001 rows checked at the end.
    const QString path = files.members(20000); // about 1.2 MB of frames
    WorkbookProcess::Options options;
    // 1 MB is below what this file produces, so the read is refused, and the message states the
    // limit as 1MB.
    options.maxOutputBytes = 1024 * 1024;
    const WorkbookProcess::Result child = WorkbookProcess::read(path, options);
    QCOMPARE(child.error, QStringLiteral("文件的内容太多（读出的文字超过1MB），不能导入。"));
    QVERIFY(child.rows.isEmpty());
    // the same file under the usual limit
    const WorkbookProcess::Result whole = WorkbookProcess::read(path);
    QCOMPARE(whole.error, QString());
    QCOMPARE(whole.rows.size(), 20001);
}

void TestWorkbookProcess::aMissingChildIsNamed() {
    Files files;
    WorkbookProcess::Options options;
    // Nothing by this name exists in the fresh temporary directory, so the child cannot start.
    options.program = files.dir.filePath(QStringLiteral("vtr-read-workbook"));
    const WorkbookProcess::Result child = WorkbookProcess::read(files.members(), options);
    // The text between the parentheses changes with the start failure, so only the part before it,
    // which includes the program path, and the part after it are compared.
    QVERIFY2(
        child.error.startsWith(QStringLiteral("不能读取.xls文件：读取程序%1无法启动（").arg(options.program)),
        qPrintable(child.error));
    QVERIFY(child.error.endsWith(QStringLiteral("），请重新安装本软件。")));
    QVERIFY(child.rows.isEmpty());
}

QTEST_GUILESS_MAIN(TestWorkbookProcess)
#include "tst_workbookprocess.moc"

/*
 * Drives the member and product import screen end to end against a test database. It builds CSV
 * and .xls files on the fly, then checks the screen's messages, its problem grid and the rows it
 * writes. ImportFixture wraps one screen: file and csv write bytes into a temporary directory,
 * open picks the kind and reads the file as the menu would, importWith sets the two choices and
 * presses import, and problems, member and product read the outcome back. Each test and each data
 * row makes a fresh fixture. Two tests go round the screen: one forks a child that runs
 * MemberImport directly and kills it mid-write, another reaches the screen through the main menu.
 */
#include "AppFixture.h"
#include "TestMain.h"
#include "base/Gbk.h"
#include "base/PasswordHash.h"
#include "base/ShellTexts.h"
#include "db/Database.h"
#include "members/RechargeService.h"
#include "members/TMemberForm.h"
#include "sales/TFPro2.h"
#include "shell/TFrmImport.h"
#include "shell/TMain.h"
#include "shop/CardPassword.h"
#include "shop/MemberImport.h"
#include "xls/XlsWorkbook.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Captions in the order memberLine fills them; matchesCaptionsByName expects the first four to map
// to card, name, sex and birthday at columns 0 to 3.
const QString kMemberCaptions =
    QStringLiteral("卡号,姓名,性别,出生日期,有效期,锁定,积分,消费金额,储值金额,口味,电话,备注");
// Gives June 30 of the next calendar year as yyyy-06-30, a date always after today, so rows using
// it pass the check that an expiry is not before the card is created.
QString nextYear() {
    return QString::number(QDate::currentDate().year() + 1) + QStringLiteral("-06-30");
}
// a member line of kMemberCaptions
QString memberLine(const QString& card, const QString& name, const QString& stored = QStringLiteral("0")) {
    // Fills the 12 captions in order: sex 女, birthday 1980-1-5, lock 0, points 120, spending 88.5,
    // then flavour and phone, with the note left empty by the trailing comma. For card 8001
    // readsCsvInEveryEncoding expects 120 points and 88.5 spent from this line.
    return QStringLiteral("%1,%2,女,1980-1-5,%3,0,120,88.5,%4,清淡,0571-1234,").arg(card, name, nextYear(), stored);
}

// One import screen plus a temporary directory that QTemporaryDir removes with the fixture; every
// helper acts on the same screen instance, so a second open in one test reuses the screen's
// choices.
struct ImportFixture : AppFixture {
    TFrmImport& imp = screen<TFrmImport>("TFrmImport");
    QTemporaryDir dir;

    // Writes bytes under name in the temporary directory and returns the full path; a failed open
    // or a short write ends the whole run through qFatal, so no test goes on to read a partial
    // file.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Joins lines with \n and ends with one more, then writes UTF-8; a QString() entry becomes a
    // blank line. The default name members.csv is what the opening-balance record later shows as
    // its source.
    QString csv(const QStringList& lines, const QString& name = QStringLiteral("members.csv")) {
        return file(name, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    // opens the screen for a kind, as the main window's menu does, and reads the file
    void open(const QString& path, ImportFields::Kind kind = ImportFields::Kind::Members) {
        // Index 1 of the kind box means products and 0 members; it is set before shown and
        // openFile so both see the chosen kind.
        imp.cb_Kind.itemIndex = kind == ImportFields::Kind::Products ? 1 : 0;
        imp.shown();
        imp.openFile(path);
    }
    // Index 1 of the bad-row box imports only the good rows and index 1 of the existing box
    // updates cards already stored; with both at 0 any bad row stops the import and existing cards
    // are skipped, as the expected messages show.
    void importWith(bool onlyGoodRows = false, bool updateExisting = false) {
        imp.cb_BadRows.itemIndex = onlyGoodRows ? 1 : 0;
        imp.cb_Existing.itemIndex = updateExisting ? 1 : 0;
        fire(imp, imp.BtnImport);
    }
    // Reads the first three columns of each problem row as row|column|reason to match the _data
    // tables; rows are numbered as lines of the file with the caption line as 1, so the first data
    // line is 2.
    QStringList problems() const {
        QStringList out;
        const auto* m = imp.grdProblems.model;
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3")
                       .arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                            m->index(r, 2).data().toString());
        return out;
    }
    // Reads one column of the member with that card; the column name is pasted into the SQL text,
    // so callers pass only literal column names, while the card goes in as a bound parameter.
    QVariant member(const QString& card, const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM User_Info WHERE User_Card = ?").arg(QLatin1String(column)),
                      {card});
    }
    // Same as member, for the product whose Pro2Card is code.
    QVariant product(const QString& code, const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM Pro2 WHERE Pro2Card = ?").arg(QLatin1String(column)), {code});
    }
    // the rows a grid shows, each as its cells' texts without the first column (the id), sorted
    static QStringList gridRows(const QAbstractItemModel& m) {
        QStringList rows;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            // Starts at column 1 because exportedListsImportBackTheSame deletes and re-imports the
            // rows, so their ids need not match between the two reads.
            for (int c = 1; c < m.columnCount(); ++c)
                cells << m.index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        // Sorting lets two grids holding the same rows in different orders compare equal.
        rows.sort();
        return rows;
    }
};

// Builds an .xls in memory: the first list is the caption row handed to XlsWorkbook, and each
// later list becomes a new row of text cells added left to right, numbers included. rows is read
// with first(), so it has to hold at least the caption row.
QByteArray workbook(const QList<QStringList>& rows) {
    XlsWorkbook book(rows.first());
    for (int r = 1; r < rows.size(); ++r) {
        book.newRow();
        for (const QString& cell : rows.at(r))
            book.addText(cell);
    }
    // Written to a QBuffer so tests can cut or store the bytes, as refusesUnreadableFiles does
    // with truncated copies.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    book.write(out);
    return out.data();
}
} // namespace

// Qt Test runs each private slot as a case; a slot with a _data twin runs once per newRow,
// fetching that row's columns through QFETCH.
class TestImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsCsvInEveryEncoding_data();
    void readsCsvInEveryEncoding();
    void refusesUnreadableFiles_data();
    void refusesUnreadableFiles();
    void aWorkbookThatBreaksTheReaderWritesNothing();
    void matchesCaptionsByName_data();
    void matchesCaptionsByName();
    void aChosenColumnCounts();
    void checksMemberRows_data();
    void checksMemberRows();
    void checksProductRows_data();
    void checksProductRows();
    void badRowsStopTheImportOrAreLeftOut_data();
    void badRowsStopTheImportOrAreLeftOut();
    void existingRowsAreSkippedOrUpdated_data();
    void existingRowsAreSkippedOrUpdated();
    void balancesMovedAtTheTillStay_data();
    void balancesMovedAtTheTillStay();
    void passwordsAreStoredHashed();
    void exportedListsImportBackTheSame_data();
    void exportedListsImportBackTheSame();
    void cancelledImportWritesNothing();
    void killedImportLeavesTheDataAsBefore();
    void onlyAdministratorsImport();
};

void TestImport::readsCsvInEveryEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    // One caption line and two members; the second quotes 李,四 so its comma stays in the name,
    // leaves birthday and expiry empty, puts 锁定 in the lock column and ends with =1+2 as the note.
    const QString text = kMemberCaptions + QLatin1Char('\n') + memberLine("8001", "王芳") + QLatin1Char('\n') +
                         QStringLiteral("8002,\"李,四\",男,,,锁定,0,0,0,,,=1+2\n");
    QTest::newRow("utf-8") << text.toUtf8() << QStringLiteral("CSV（UTF-8，逗号分隔）");
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8()
                                    << QStringLiteral("CSV（UTF-8（带BOM），逗号分隔）");
    // QString(text) copies, so only this row's text gets CRLF line ends before GBK encoding.
    QTest::newRow("gbk, crlf") << Gbk::encode(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")))
                               << QStringLiteral("CSV（GBK，逗号分隔）");
    QString semicolons = text;
    // Turns every comma into a semicolon, then puts back the one inside the quoted name, so only
    // the separators change and the name still reads 李,四.
    semicolons.replace(QLatin1Char(','), QLatin1Char(';')).replace(QStringLiteral("李;四"), QStringLiteral("李,四"));
    QTest::newRow("gbk, semicolons") << Gbk::encode(semicolons) << QStringLiteral("CSV（GBK，分号分隔）");
}

void TestImport::readsCsvInEveryEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    ImportFixture f;
    f.open(f.file(QStringLiteral("m.csv"), bytes));
    // The info label names the detected encoding and separator and counts data lines without the
    // caption line, here 2.
    QCOMPARE(f.imp.lbl_FileInfo.text, format + QStringLiteral("，2行数据（不算标题行）"));
    f.importWith();
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("导入成功：新增2条，更新0条，跳过已存在的0条，跳过有错误的0行。"));
    QCOMPARE(f.member("8001", "User_Name").toString(), QStringLiteral("王芳"));
    QCOMPARE(f.member("8001", "User_LikeColor").toString(), QStringLiteral("清淡"));
    QCOMPARE(Money::fromVariant(f.member("8001", "User_MoneyAll")).toShortest(), QStringLiteral("88.5"));
    QCOMPARE(f.member("8001", "User_Num").toLongLong(), 120);
    QCOMPARE(f.member("8002", "User_Name").toString(), QStringLiteral("李,四"));
    // 锁定 in the lock column is stored as 1.
    QCOMPARE(f.member("8002", "User_Stop").toInt(), 1);
    // The leading = is kept as text; the note is not evaluated.
    QCOMPARE(f.member("8002", "User_Other").toString(), QStringLiteral("=1+2")); // data, not a formula
    // An empty expiry is stored as 2999-01-01; only the date part of the stored value is compared.
    QCOMPARE(f.member("8002", "User_Date").toString().left(10), QStringLiteral("2999-01-01"));
}

void TestImport::refusesUnreadableFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A sound one-member workbook; the next rows cut it at half its size, at its first 512 bytes,
    // and 700 bytes short of its end, and each cut version is refused with the same message.
    const QByteArray xls = workbook({kMemberCaptions.split(QLatin1Char(',')),
                                     memberLine("8001", "王芳").split(QLatin1Char(','))});
    const QString broken = QStringLiteral("文件不是有效的.xls文件，或者已经损坏、不完整，不能导入。");
    QTest::newRow("empty") << "m.csv" << QByteArray() << QStringLiteral("文件是空的，没有可导入的数据。");
    QTest::newRow("a picture") << "m.png" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                               << QStringLiteral("文件不是.xls文件，也不是CSV文本文件。");
    QTest::newRow("xls cut in half") << "m.xls" << xls.left(xls.size() / 2) << broken;
    QTest::newRow("xls header only") << "m.xls" << xls.left(512) << broken;
    QTest::newRow("xls cut inside a sector") << "m.xls" << xls.left(xls.size() - 700) << broken;
    // Plain caption text under an .xls name is refused as a damaged .xls, not read as CSV.
    QTest::newRow("text named .xls") << "m.xls" << kMemberCaptions.toUtf8() << broken;
    QTest::newRow("xlsx") << "m.xlsx" << QByteArray("PK\x03\x04\x14\0\0\0", 8)
                          << QStringLiteral("这是.xlsx文件，请在Excel或WPS中另存为.xls或CSV文件后再导入。");
    QTest::newRow("wrong encoding") << "m.csv" << QByteArray("卡号,姓名\n8001,Jos\xE9\n")
                                    << QStringLiteral("文件的编码无法识别：CSV文件只能是UTF-8或GBK编码。");
    // A stored workbook whose cells hold formulas; the message places the first one at row 2,
    // column 4.
    QFile formulas(QFINDTESTDATA("shop/data/formula.xls")); // 积分 =1+2 and =A2*10, saved by gnumeric
    QVERIFY(formulas.open(QIODevice::ReadOnly));
    QTest::newRow("xls with formulas") << "m.xls" << formulas.readAll()
                                       << QStringLiteral("文件第2行第4列是公式，不能导入（公式不会被计算）。请在Excel或WPS"
                                                         "中把公式转为数值（复制后“选择性粘贴”为数值）再导入。");
    // A 10 MiB cell, far past the 32767-character limit named in the message, reported at row 2,
    // column 2.
    QTest::newRow("10 MB in one cell")
        << "m.csv" << (kMemberCaptions.toUtf8() + "\n8001," + QByteArray(10 * 1024 * 1024, 'x') + "\n")
        << QStringLiteral("第2行第2列的内容太长（超过32767个字符），文件不能导入。");
}

void TestImport::refusesUnreadableFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ImportFixture f;
    // The count is taken first, so the test shows the refusal added nothing whatever the fixture
    // already holds.
    const qint64 before = f.count(QStringLiteral("User_Info"));
    f.open(f.file(name, bytes));
    QCOMPARE(f.ui.messages(), QStringList{message});
    // A refused file clears the file name and leaves the preview empty.
    QCOMPARE(f.imp.edt_FileName.text, QString());
    QCOMPARE(f.imp.grdPreview.model->rowCount(), 0);
    // Even with only good rows chosen, importing after a refusal asks for a file first, so nothing
    // of the refused file survives.
    f.importWith(true);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("请先选择要导入的文件！"));
    QCOMPARE(f.count(QStringLiteral("User_Info")), before);
}

// A workbook that takes down the child process reading it (FreeXL crashing on a damaged file, as
// the fault asked of the child here): a message, no rows, and the till goes on.
void TestImport::aWorkbookThatBreaksTheReaderWritesNothing() {
    ImportFixture f;
    const QString path = f.file(QStringLiteral("m.xls"), workbook({{QStringLiteral("卡号"), QStringLiteral("姓名"), QStringLiteral("性别")},
                                                                   {QStringLiteral("8001"), QStringLiteral("王芳"), QStringLiteral("女")}}));
    // The variable is set only around the first open, so the second open of the same path is read
    // by a child that does not crash.
    qputenv("VTR_READ_WORKBOOK_FAULT", "crash");
    f.open(path);
    qunsetenv("VTR_READ_WORKBOOK_FAULT");
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("读取.xls文件时出错，文件可能已经损坏，不能导入。"
                                                         "请在Excel或WPS中打开它，另存为.xls或CSV文件后再导入。")});
    QCOMPARE(f.imp.edt_FileName.text, QString());
    QCOMPARE(f.imp.grdPreview.model->rowCount(), 0);
    f.importWith(true);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("请先选择要导入的文件！"));
    // The fixture starts with no members here, so 0 shows nothing was written.
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);
    // the same file, read by a sound child, imports
    f.ui.clearRecords();
    f.open(path);
    QCOMPARE(f.ui.messages(), QStringList());
    QCOMPARE(f.imp.lbl_FileInfo.text, QStringLiteral(".xls，1行数据（不算标题行）"));
    f.importWith();
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("导入成功：新增1条，更新0条，跳过已存在的0条，跳过有错误的0行。"));
    QCOMPARE(f.member("8001", "User_Name").toString(), QStringLiteral("王芳"));
}

void TestImport::matchesCaptionsByName_data() {
    QTest::addColumn<QString>("captions");
    // For card, name, sex and birthday, the index of the matched file column, or -1 when none
    // matches.
    QTest::addColumn<QList<int>>("columns"); // card, name, sex, birthday
    QTest::newRow("the member list's own") << kMemberCaptions << QList<int>{0, 1, 2, 3};
    // Matching ignores case and the spaces around a caption and accepts English captions; the card
    // is the third caption here, hence index 2.
    QTest::newRow("english, any case, in another order")
        << QStringLiteral("Name, Gender ,CARD NO,Birthday") << QList<int>{2, 0, 1, 3};
    // Colons, full-width or not, and an asterisk do not stop a match, and 会员卡号 and 生日 are accepted
    // for card and birthday.
    QTest::newRow("with colons and marks") << QStringLiteral("会员卡号：,姓名*,性别:,生日") << QList<int>{0, 1, 2, 3};
    // Captions close in meaning but not known to the screen match nothing.
    QTest::newRow("unknown captions") << QStringLiteral("编号,名字,x") << QList<int>{-1, -1, -1, -1};
}

void TestImport::matchesCaptionsByName() {
    QFETCH(QString, captions);
    QFETCH(QList<int>, columns);
    ImportFixture f;
    f.open(f.csv({captions, QStringLiteral("a,b,c,d")}));
    // Only the first four entries are compared, one per field in the order card, name, sex,
    // birthday.
    QCOMPARE(f.imp.columns().mid(0, 4), columns);
    QCOMPARE(f.imp.lbl_Map.at(0)->text, QStringLiteral("卡号*："));
    // The combo lists 不导入 first, so file column n sits at item n + 1; with no match the combo
    // shows 不导入.
    QCOMPARE(f.imp.cb_Map.at(0)->text, columns.at(0) < 0 ? QStringLiteral("（不导入）")
                                                        : f.imp.cb_Map.at(0)->items.at(columns.at(0) + 1));
}

void TestImport::aChosenColumnCounts() {
    ImportFixture f;
    f.open(f.csv({QStringLiteral("编号,名字,x"), QStringLiteral("8001,王芳,女")}));
    // Checking with no column chosen for the required card stops at once with a message naming it.
    AppFixture::fire(f.imp, f.imp.BtnCheck);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("请为“卡号”选择文件中的一列！"));
    for (int field = 0; field < 3; ++field) { // the operator picks 第1列, 第2列, 第3列
        f.imp.cb_Map.at(field)->itemIndex = field + 1;
        // A Change event follows each itemIndex so the screen takes up the pick as it would an
        // operator's; item field + 1 is file column field.
        AppFixture::fire(f.imp, *f.imp.cb_Map.at(field), ScreenModel::Event::Change);
    }
    f.importWith();
    QCOMPARE(f.member("8001", "User_Name").toString(), QStringLiteral("王芳"));
    QCOMPARE(f.member("8001", "User_Sex").toString(), QStringLiteral("女"));
}

void TestImport::checksMemberRows_data() {
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem"); // row|column|reason
    // Each row adds one bad line after a good member 8001, so every problem sits on file row 3 and
    // is named by its column's caption.
    const QString c = QStringLiteral("卡号,姓名,性别,出生日期,有效期,锁定,积分,储值金额,电话,密码");
    const auto row = [](const char* fields) { return QString::fromUtf8(fields); };
    QTest::newRow("no card") << c << row(",张三,男,,,,,,,") << "3|卡号|卡号不能为空！";
    // 19 digits, one over the 18-character limit.
    QTest::newRow("card too long") << c << row("1234567890123456789,张三,男,,,,,,,")
                                   << "3|卡号|卡号不能超过18个字符！";
    // Repeats card 8001 from the good line, so the duplicate is reported against row 2.
    QTest::newRow("same card twice") << c << row("8001,张三,男,,,,,,,") << "3|卡号|卡号与第2行重复！";
    QTest::newRow("no name") << c << row("8002,,男,,,,,,,") << "3|姓名|姓名不能为空！";
    QTest::newRow("no sex") << c << row("8002,张三,,,,,,,,") << "3|性别|请选择性别！";
    QTest::newRow("unknown sex") << c << row("8002,张三,未知,,,,,,,") << "3|性别|性别只能是：男、女";
    // A well-formed date that does not exist fails with the same message as text that is no date
    // at all.
    QTest::newRow("no such day") << c << row("8002,张三,男,1980-2-30,,,,,,") << "3|出生日期|出生日期的格式不对，请重试";
    QTest::newRow("birthday not a date") << c << row("8002,张三,男,八十年代,,,,,,")
                                         << "3|出生日期|出生日期的格式不对，请重试";
    // An expiry in the past fails against today's date.
    QTest::newRow("expired") << c << row("8002,张三,男,,2020-01-01,,,,,")
                             << "3|有效期|有效日期不能小于建卡当前日期!";
    QTest::newRow("expiry not a date") << c << row("8002,张三,男,,明年,,,,,") << "3|有效期|有效期的格式不对！";
    QTest::newRow("lock") << c << row("8002,张三,男,,,maybe,,,,") << "3|锁定|锁定只能是0或1（启用或锁定）！";
    // Points have to be whole and not negative: 1.5 here and -3 below fail the same way.
    QTest::newRow("points with decimals") << c << row("8002,张三,男,,,,1.5,,,") << "3|积分|积分必须是不小于0的整数！";
    QTest::newRow("negative points") << c << row("8002,张三,男,,,,-3,,,") << "3|积分|积分必须是不小于0的整数！";
    QTest::newRow("money not a number") << c << row("8002,张三,男,,,,,12元,,")
                                        << "3|储值金额|储值金额不是有效的金额！";
    QTest::newRow("negative money") << c << row("8002,张三,男,,,,,-1,,") << "3|储值金额|储值金额不能小于0！";
    // 31 characters, one over 30.
    QTest::newRow("telephone too long") << c << row("8002,张三,男,,,,,,1234567890123456789012345678901,")
                                        << "3|电话|电话不能超过30个字符！";
    // 21 characters, one over 20.
    QTest::newRow("password too long") << c << row("8002,张三,男,,,,,,,123456789012345678901")
                                       << "3|密码|密码不能超过20个字符！";
}

void TestImport::checksMemberRows() {
    QFETCH(QString, captions);
    QFETCH(QString, line);
    QFETCH(QString, problem);
    ImportFixture f;
    // The good line writes its lock as 启用 and leaves expiry, telephone and password empty.
    f.open(f.csv({captions, QStringLiteral("8001,王芳,女,1980-01-05,,启用,10,20.5,,"), line}));
    AppFixture::fire(f.imp, f.imp.BtnCheck);
    QCOMPARE(f.problems(), QStringList{problem});
    // The summary splits the two data rows into good and bad and counts good rows whose card is
    // already stored.
    QCOMPARE(f.imp.lbl_Summary.text, QStringLiteral("共2行：正确1行，有错误1行；正确的行中卡号已存在的0行。"));
    f.importWith(); // 有错误的行时，什么都不导入
    QCOMPARE(f.ui.lastMessage(),
             QStringLiteral("有1行数据有错误，没有导入任何数据。\n请改正下面列出的错误，或选择“只导入正确的行”。"));
    // Zero members: the good row was not written either.
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);
}

void TestImport::checksProductRows_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem");
    // Each line follows a fixed caption line and a good product with category 茶水 and brand 本店,
    // which import, so they exist in the fixture's data while 点心 and 别家 do not.
    QTest::newRow("no code") << QStringLiteral(",奶茶,nc,12,,,,") << "3|编码|编码不能为空！";
    // 51 sevens, one over the 50-character limit.
    QTest::newRow("code too long") << QString(51, QLatin1Char('7')) + QStringLiteral(",奶茶,nc,12,,,,")
                                   << "3|编码|编码不能超过50个字符！";
    QTest::newRow("same code twice") << QStringLiteral("6901001,奶茶,nc,12,,,,") << "3|编码|编码与第2行重复！";
    QTest::newRow("no name") << QStringLiteral("6901002,,nc,12,,,,") << "3|产品名|产品名不能为空！";
    QTest::newRow("no pinyin") << QStringLiteral("6901002,奶茶,,12,,,,") << "3|拼音首字母|拼音首字母不能为空！";
    QTest::newRow("no retail price") << QStringLiteral("6901002,奶茶,nc,,,,,") << "3|零售价|零售价不能为空！";
    // A second full stop and a leading minus both make the price invalid, with no message of their
    // own.
    QTest::newRow("two full stops") << QStringLiteral("6901002,奶茶,nc,12.3.4,,,,")
                                    << "3|零售价|零售价不是有效的金额！";
    QTest::newRow("negative price") << QStringLiteral("6901002,奶茶,nc,-12,,,,") << "3|零售价|零售价不是有效的金额！";
    QTest::newRow("purchase price") << QStringLiteral("6901002,奶茶,nc,12,abc,,,") << "3|进货价|进货价不是有效的金额！";
    QTest::newRow("flag") << QStringLiteral("6901002,奶茶,nc,12,,maybe,,") << "3|是否特价|是否特价只能是1或0！";
    QTest::newRow("unknown category") << QStringLiteral("6901002,奶茶,nc,12,,,点心,") << "3|分类|没有这个分类：点心";
    QTest::newRow("unknown brand") << QStringLiteral("6901002,奶茶,nc,12,,,,别家") << "3|品牌|没有这个品牌：别家";
}

void TestImport::checksProductRows() {
    QFETCH(QString, line);
    QFETCH(QString, problem);
    ImportFixture f;
    f.open(f.csv({QStringLiteral("编码,产品名,拼音首字母,零售价,进货价,是否特价,分类,品牌"),
                  QStringLiteral("6901001,西湖龙井,xhlj,68.5,40,1,茶水,本店"), line}),
           ImportFields::Kind::Products);
    AppFixture::fire(f.imp, f.imp.BtnCheck);
    QCOMPARE(f.problems(), QStringList{problem});
    // First without only-good-rows, which writes no product; then with it, which writes just the
    // good row.
    f.importWith();
    QCOMPARE(f.count(QStringLiteral("Pro2")), 0);
    f.importWith(true);
    QCOMPARE(f.count(QStringLiteral("Pro2")), 1);
    QCOMPARE(f.product("6901001", "Pro2Name").toString(), QStringLiteral("西湖龙井"));
    QCOMPARE(f.product("6901001", "Pro2TejiaYes").toString(), QStringLiteral("1"));
    // Pro2Show is 1 although the file has no such column.
    QCOMPARE(f.product("6901001", "Pro2Show").toString(), QStringLiteral("1"));
    QCOMPARE(Money::fromVariant(f.product("6901001", "Pro2JinJia")).toShortest(), QStringLiteral("40"));
    // The file has no 批发价 column, so the wholesale price stays NULL rather than 0.
    QVERIFY(f.product("6901001", "Pro2PifaJia").isNull());
    // The category name is stored as a positive sort id.
    QVERIFY(f.product("6901001", "Pro2SortID").toLongLong() > 0);
}

void TestImport::badRowsStopTheImportOrAreLeftOut_data() {
    QTest::addColumn<bool>("onlyGoodRows");
    QTest::addColumn<qint64>("members");
    QTest::addColumn<QString>("message");
    // Without only-good-rows nothing is added and the one member added beforehand stays alone;
    // with it the two good rows join it for 3.
    QTest::newRow("nothing while a row is bad")
        << false << qint64(1)
        << QStringLiteral("有2行数据有错误，没有导入任何数据。\n请改正下面列出的错误，或选择“只导入正确的行”。");
    QTest::newRow("only the good rows") << true << qint64(3)
                                        << QStringLiteral("导入成功：新增2条，更新0条，跳过已存在的0条，跳过有错误的2行。");
}

void TestImport::badRowsStopTheImportOrAreLeftOut() {
    QFETCH(bool, onlyGoodRows);
    QFETCH(qint64, members);
    QFETCH(QString, message);
    ImportFixture f;
    f.addMember(QStringLiteral("7000"), QStringLiteral("老会员"));
    // File rows: 2 is 8001, 3 has no card, 4 is 8002, 5 is blank, 6 has no name, and replacing ,女,
    // with ,, also empties its sex, giving two problems on row 6.
    f.open(f.csv({kMemberCaptions, memberLine("8001", "王芳"), memberLine("", "无卡"), memberLine("8002", "李四"),
                  QString(), memberLine("8003", "").replace(QStringLiteral(",女,"), QStringLiteral(",,"))}));
    f.importWith(onlyGoodRows);
    QCOMPARE(f.ui.lastMessage(), message);
    QCOMPARE(f.count(QStringLiteral("User_Info")), members);
    // the blank line is skipped, and the rows keep their numbers in the file
    QCOMPARE(f.problems(), (QStringList{QStringLiteral("3|卡号|卡号不能为空！"), QStringLiteral("6|姓名|姓名不能为空！"),
                                        QStringLiteral("6|性别|请选择性别！")}));
}

void TestImport::existingRowsAreSkippedOrUpdated_data() {
    QTest::addColumn<bool>("products");
    QTest::addColumn<bool>("update");
    QTest::newRow("members skipped") << false << false;
    QTest::newRow("members updated") << false << true;
    QTest::newRow("products skipped") << true << false;
    QTest::newRow("products updated") << true << true;
}

void TestImport::existingRowsAreSkippedOrUpdated() {
    QFETCH(bool, products);
    QFETCH(bool, update);
    ImportFixture f;
    // One new card either way; the stored card is counted as updated (1 and 0 skipped) or as
    // skipped (0 and 1).
    const QString done = QStringLiteral("导入成功：新增1条，更新%1条，跳过已存在的%2条，跳过有错误的0行。")
                             .arg(update ? 1 : 0)
                             .arg(update ? 0 : 1);
    if (!products) {
        // The stored member has a telephone the file has no column for, and a balance of 50 the
        // file changes to 75.5.
        f.addMember(QStringLiteral("8001"), QStringLiteral("旧名"),
                    {{QStringLiteral("User_Sex"), QStringLiteral("男")}, {QStringLiteral("User_Tel"), QStringLiteral("111")},
                     {QStringLiteral("User_ChuZhi"), 50}});
        f.open(f.csv({QStringLiteral("卡号,姓名,性别,储值金额"), QStringLiteral("8001,新名,女,75.5"),
                      QStringLiteral("8002,王芳,女,0")}));
        f.importWith(false, update);
        QCOMPARE(f.ui.lastMessage(), done);
        QCOMPARE(f.count(QStringLiteral("User_Info")), 2);
        QCOMPARE(f.member("8001", "User_Name").toString(), update ? QStringLiteral("新名") : QStringLiteral("旧名"));
        QCOMPARE(Money::fromVariant(f.member("8001", "User_ChuZhi")).toShortest(),
                 update ? QStringLiteral("75.5") : QStringLiteral("50"));
        QCOMPARE(f.member("8001", "User_Tel").toString(), QStringLiteral("111")); // not in the file: kept
        // the change of the balance is recorded as the member's opening (8002's 0 is none)
        QCOMPARE(f.count(QStringLiteral("TblOpeningBalance")), update ? 1 : 0);
        if (update) {
            QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT FAmount FROM TblOpeningBalance"))),
                     Money::fromRaw(255000));
            // FSource holds the imported file's name, here the csv helper's default.
            QCOMPARE(f.scalar(QStringLiteral("SELECT FSource FROM TblOpeningBalance")).toString(),
                     QStringLiteral("members.csv"));
        }
        return;
    }
    // Inserted by SQL with a 产地 the file has no column for, so the last check shows absent columns
    // are kept on update too.
    f.db().exec(QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2PinYing, Pro2ShouJia, Pro2Chandi, "
                               "Pro2TejiaYes, Pro2Show) VALUES ('6901001', '旧茶', 'jc', 10, '杭州', '0', '1')"));
    f.open(f.csv({QStringLiteral("编码,产品名,零售价"), QStringLiteral("6901001,新茶,12.5"), QStringLiteral("6901002,红茶,8")},
                 QStringLiteral("p.csv")),
           ImportFields::Kind::Products);
    f.importWith(false, update);
    QCOMPARE(f.ui.lastMessage(), done);
    QCOMPARE(f.count(QStringLiteral("Pro2")), 2);
    QCOMPARE(f.product("6901001", "Pro2Name").toString(), update ? QStringLiteral("新茶") : QStringLiteral("旧茶"));
    QCOMPARE(Money::fromVariant(f.product("6901001", "Pro2ShouJia")).toShortest(),
             update ? QStringLiteral("12.5") : QStringLiteral("10"));
    QCOMPARE(f.product("6901001", "Pro2Chandi").toString(), QStringLiteral("杭州"));
}

void TestImport::balancesMovedAtTheTillStay_data() {
    QTest::addColumn<bool>("recharged");  // 20 recharged at the till after the first import
    QTest::addColumn<QString>("balance"); // in the second file
    QTest::addColumn<bool>("update");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QString>("name");  // after the second import
    QTest::addColumn<QString>("after"); // the balance after it
    QTest::addColumn<QString>("openings");
    // Without a till movement the balance can be changed by import; the openings then total 80,
    // the balance the second file sets.
    QTest::newRow("imported only: the change is an opening") << false << "80" << true << QStringList() << "新名"
                                                             << "80" << "80";
    // After the 20 recharge the balance is 120; a file giving the same 120 still updates the name
    // and leaves the openings at the first file's 100.
    QTest::newRow("moved at the till, the balance as it is") << true << "120" << true << QStringList() << "新名"
                                                             << "120" << "100";
    // A different balance after a till movement is a problem on row 2, and since no other row is
    // good nothing is written, name included.
    QTest::newRow("moved at the till, another balance")
        << true << "150" << true
        << QStringList{QStringLiteral("2|储值金额|该会员已有充值或储值消费记录，导入不能修改储值金额（现为120.00）！")}
        << "王芳" << "120" << "100";
    // Skipping the stored card writes nothing, and the differing balance raises no problem.
    QTest::newRow("moved at the till, skipped") << true << "150" << false << QStringList() << "王芳" << "120"
                                                << "100";
}

// A member brought with 100 by a first file; a second one for the same card.
void TestImport::balancesMovedAtTheTillStay() {
    QFETCH(bool, recharged);
    QFETCH(QString, balance);
    QFETCH(bool, update);
    ImportFixture f;
    f.open(f.csv({QStringLiteral("卡号,姓名,性别,储值金额"), QStringLiteral("8001,王芳,女,100")}));
    f.importWith();
    // The recharge has to go through; its refusal enum is compared as int.
    if (recharged)
        QCOMPARE(int(RechargeService(f.db())
                         .recharge({QStringLiteral("8001"), QStringLiteral("总店"), Money::fromYuan(20),
                                    QStringLiteral("admin"), 1, QDateTime::currentDateTime()})
                         .refusal),
                 int(RechargeService::Refusal::None));
    f.open(f.csv({QStringLiteral("卡号,姓名,性别,储值金额"), QStringLiteral("8001,新名,女,") + balance},
                 QStringLiteral("again.csv")));
    QFETCH(QStringList, problems);
    // "检查" reports as "导入" would with the choice made
    f.imp.cb_Existing.itemIndex = update ? 1 : 0;
    AppFixture::fire(f.imp, f.imp.BtnCheck);
    QCOMPARE(f.problems(), problems);
    f.importWith(false, update);
    // Checking and importing report the same problems.
    QCOMPARE(f.problems(), problems);
    QFETCH(QString, name);
    QFETCH(QString, after);
    QFETCH(QString, openings);
    QCOMPARE(f.member("8001", "User_Name").toString(), name);
    QCOMPARE(Money::fromVariant(f.member("8001", "User_ChuZhi")).toShortest(), after);
    const QVariant opened = f.scalar(QStringLiteral("SELECT sum(FAmount) FROM TblOpeningBalance"));
    QCOMPARE(Money::fromVariant(opened).toShortest(), openings);
}

void TestImport::passwordsAreStoredHashed() {
    ImportFixture f;
    // The password is padded with spaces; the stored hash matches 1234, so the cell is trimmed
    // before hashing.
    f.open(f.csv({QStringLiteral("卡号,姓名,性别,密码"), QStringLiteral("8001,王芳,女, 1234 "),
                  QStringLiteral("8002,李四,男,")}));
    f.importWith();
    const QString stored = f.member("8001", "User_CardPWD").toString();
    QVERIFY(PasswordHash::looksHashed(stored));
    QVERIFY(CardPassword::matches(stored, QStringLiteral("1234")));
    QVERIFY(!CardPassword::matches(stored, QStringLiteral("4321")));
    // An empty password cell leaves 8002 with no card password set.
    QVERIFY(!CardPassword::isSet(f.member("8002", "User_CardPWD").toString()));
}

void TestImport::exportedListsImportBackTheSame_data() {
    QTest::addColumn<bool>("products");
    QTest::newRow("members") << false;
    QTest::newRow("products") << true;
}

void TestImport::exportedListsImportBackTheSame() {
    QFETCH(bool, products);
    ImportFixture f;
    // the rows to go round: imported first, so that they are what a shop brings
    if (!products) {
        // Members cover many columns: a quoted name with a space and an apostrophe, a locked card,
        // a card with letters and a hyphen, and a balance with cents.
        f.open(f.csv({QStringLiteral("卡号,姓名,性别,出生日期,有效期,锁定,积分,消费金额,储值金额,职业,文化程度,口味,"
                                     "茶叶类型,喜欢牌子,电话,手机,时间"),
                      QStringLiteral("8001,王芳,女,1980-1-5,2999-01-01,0,120,1288.5,300.25,教师,本科,清淡,龙井,本店,"
                                     "0571-1234,13712345678,2025-03-05 14:07:09"),
                      QStringLiteral("8002,\"李 ’四\",男,1975-12-31,%1,1,0,0,0,,,,,,,,2026-01-02 08:00:00").arg(nextYear()),
                      QStringLiteral("A-03,赵六,女,,%1,0,7,19.9,0.05,,,,,,,,2024-11-30 23:59:59").arg(nextYear())}));
    } else {
        // Products include one not for sale, and rows with and without category, brand, unit and
        // wholesale price.
        f.open(f.csv({QStringLiteral("编码,产品名,拼音首字母,零售价,批发价,是否特价,是否销售,分类,品牌,单位"),
                      QStringLiteral("6901001,西湖龙井,xhlj,68.5,50,1,1,茶水,本店,杯"),
                      QStringLiteral("6901002,桂花糕,ghg,12,,0,1,,,"),
                      QStringLiteral("6901003,碧螺春,blc,76.25,60.5,0,0,茶水,,杯")},
                     QStringLiteral("p.csv")),
               ImportFields::Kind::Products);
    }
    f.importWith();
    // QVERIFY2 prints the actual message if it fails.
    QVERIFY2(f.ui.lastMessage().startsWith(QStringLiteral("导入成功：新增3条")), qPrintable(f.ui.lastMessage()));

    // exported from the list screen, as the operator does
    std::unique_ptr<ScreenModel> catalogue;
    ScreenModel* list = nullptr;
    if (products) {
        catalogue = f.screens.make(QStringLiteral("TFPro2"));
        list = catalogue.get();
        f.ui.showScreen(*list, ShowMode::Modeless);
        // Ticking it lets the product not for sale appear, so all three rows are in the grid and
        // in the export.
        list->field(QStringLiteral("chkIncludeNotForSale"))->checked = true; // 包括暂不销售产品
        list->fire(QStringLiteral("BtnAll"), ScreenModel::Event::Click);
    } else {
        list = &f.screen<TMemberForm>("TMemberForm");
        f.ui.showScreen(*list, ShowMode::Modeless);
    }
    const QAbstractItemModel& grid = *list->grids().front()->model;
    const QStringList before = ImportFixture::gridRows(grid);
    // All three imported rows are on the list before it is exported.
    QCOMPARE(before.size(), 3);
    const QString exported = f.dir.filePath(QStringLiteral("list.xls"));
    // Queued as the path the save dialog answers with.
    f.ui.fileAnswers.push_back(exported);
    list->fire(QStringLiteral("btnExcel"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("成功导出3条数据!"));

    // Deleted by SQL so the import has to recreate every row from the exported file.
    f.db().exec(products ? QStringLiteral("DELETE FROM Pro2") : QStringLiteral("DELETE FROM User_Info"));
    f.open(exported, products ? ImportFields::Kind::Products : ImportFields::Kind::Members);
    QCOMPARE(f.imp.lbl_FileInfo.text, QStringLiteral(".xls，3行数据（不算标题行）"));
    f.importWith();
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("导入成功：新增3条，更新0条，跳过已存在的0条，跳过有错误的0行。"));
    // Both lists reload from the database before the rows are compared again.
    if (products)
        list->fire(QStringLiteral("BtnAll"), ScreenModel::Event::Click);
    else
        list->fire(QStringLiteral("chkBySpending"), ScreenModel::Event::Click); // reloads
    QCOMPARE(ImportFixture::gridRows(*list->grids().front()->model), before);
}

void TestImport::cancelledImportWritesNothing() {
    ImportFixture f;
    QStringList lines{kMemberCaptions};
    // 600 rows so that cancelling at 500 falls well inside the run.
    for (int i = 0; i < 600; ++i)
        lines << memberLine(QString::number(10000 + i), QStringLiteral("会员%1").arg(i));
    f.open(f.csv(lines));
    // The scripted UI cancels once progress reaches 500.
    f.ui.cancelProgressAt = 500;
    f.importWith();
    QCOMPARE(f.ui.lastMessage(), QStringLiteral("导入已取消，没有导入任何数据。"));
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);
    // One progress dialog, its maximum the 600 data rows, ended despite the cancel.
    QCOMPARE(f.ui.progress.size(), 1);
    QCOMPARE(f.ui.progress.first().maximum, 600);
    QVERIFY(f.ui.progress.first().ended);
    QVERIFY(f.imp.cancelled);
    // The screen records that it stopped with 500 rows done.
    QCOMPARE(f.imp.progressDone, 500);
}

// A child process imports a large file and is killed with SIGKILL in the middle of writing; the
// database must hold what it held before, on both engines.
void TestImport::killedImportLeavesTheDataAsBefore() {
    ImportFixture f;
    f.addMember(QStringLiteral("7000"), QStringLiteral("老会员"));
    QList<QStringList> rows{kMemberCaptions.split(QLatin1Char(','))};
    for (int i = 0; i < 20000; ++i)
        rows << memberLine(QString::number(100000 + i), QStringLiteral("会员%1").arg(i)).split(QLatin1Char(','));
    // Columns are matched once and reused by the child and by the full import at the end.
    const QList<int> columns = ImportFields::match(ImportFields::Kind::Members, rows.first());
    const DbConfig config = f.t.config();
    // The pipe tells the parent when the child is half-way; the parent's read blocks until a byte
    // arrives.
    int pipeFds[2];
    QVERIFY(::pipe(pipeFds) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The child opens its own Database from the same config rather than using the parent's
        // connection across fork.
        Database own(config);
        own.open();
        // The callback returns true to keep going; at 5000 done it writes k and carries on, so the
        // kill lands while rows are still being written.
        MemberImport(own, rows, columns).run({}, [&](int done, int) {
            if (done == 5000)
                (void)!::write(pipeFds[1], "k", 1); // half-way: the parent kills now
            return true;
        });
        (void)!::write(pipeFds[1], "d", 1);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char signal = 0;
    QCOMPARE(::read(pipeFds[0], &signal, 1), ssize_t(1));
    QCOMPARE(signal, 'k');
    // SIGKILL cannot be caught, so the child cannot finish or undo anything itself.
    QVERIFY(::kill(child, SIGKILL) == 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    // Confirms the child ended by the kill and not by exiting normally.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Database after(config);
    after.open();
    // Polls for up to 10000 ms until only the member added before the fork is counted.
    QTRY_COMPARE_WITH_TIMEOUT(after.scalar(QStringLiteral("SELECT count(*) FROM User_Info")).toLongLong(), 1, 10000);
    QCOMPARE(after.scalar(QStringLiteral("SELECT User_Name FROM User_Info")).toString(), QStringLiteral("老会员"));
    // and the database takes the whole import afterwards
    QCOMPARE(MemberImport(after, rows, columns).run({}).added, 20000);
}

void TestImport::onlyAdministratorsImport() {
    ImportFixture f;
    // With MyAdminGroup set to 1 the menu refuses with NotAdministrator.
    f.state.MyAdminGroup = QStringLiteral("1");
    f.screens.main().fire(QStringLiteral("mnuImportMembers"), ScreenModel::Event::Click);
    QCOMPARE(f.ui.messages(), QStringList{ShellTexts::NotAdministrator});
    // No screen shown afterwards is the import screen.
    for (const ScriptedUi::ScreenShown& shown : f.ui.shown)
        QVERIFY(shown.screen != QLatin1String("TFrmImport"));
    // however the screen is reached, it writes nothing for anyone else
    f.ui.clearRecords();
    // openFile is called directly, past the menu, to show the screen itself refuses.
    f.imp.openFile(f.csv({kMemberCaptions, memberLine("8001", "王芳")}));
    f.importWith(true);
    // Both the open and the import answer with the refusal, hence two equal messages.
    QCOMPARE(f.ui.messages(), (QStringList{ShellTexts::NotAdministrator, ShellTexts::NotAdministrator}));
    QCOMPARE(f.count(QStringLiteral("User_Info")), 0);

    // With 99 the products menu opens the screen modally; whileModal runs while it is shown and
    // checks it came up for products with 编码 as the first mapped field.
    f.state.MyAdminGroup = QStringLiteral("99");
    bool opened = false;
    f.ui.whileModal[QStringLiteral("TFrmImport")] = [&](ScreenModel& s) {
        opened = true;
        QCOMPARE(static_cast<TFrmImport&>(s).kind(), ImportFields::Kind::Products);
        QCOMPARE(static_cast<TFrmImport&>(s).lbl_Map.at(0)->text, QStringLiteral("编码*："));
    };
    f.screens.main().fire(QStringLiteral("mnuImportProducts"), ScreenModel::Event::Click);
    QVERIFY(opened);
}

// The .moc include after it is needed because the Q_OBJECT class is declared in this .cpp.
VTR_TEST_MAIN(TestImport)
#include "tst_import.moc"

/*
 * Opens a file for import and picks its reader by the first eight bytes: the workbook signature
 * sends the path to WorkbookProcess, a zip header or a .xls suffix without that signature is
 * refused, and anything else is decoded as CSV. Every branch that reads rows ends in the same
 * check that some cell holds non-blank text. Rows are dropped whenever an error is set, so a
 * caller gets either rows or a message.
 */
#include "xls/SheetFile.h"

#include "base/CsvReader.h"
#include "xls/WorkbookProcess.h"

#include <QFile>
#include <QFileInfo>

SheetFile SheetFile::read(const QString& path) {
    SheetFile sheet;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        sheet.error = QStringLiteral("文件[%1]打不开：%2").arg(path, file.errorString());
        return sheet;
    }
    if (file.size() > kMaxBytes) {
        sheet.error = QStringLiteral("文件太大（超过256MB），不能导入。");
        return sheet;
    }
    // peek leaves the read position at the start, so the CSV branch's readAll still gets the whole
    // file.
    const QByteArray head = file.peek(8);
    if (head.isEmpty()) {
        sheet.error = QStringLiteral("文件是空的，没有可导入的数据。");
        return sheet;
    }
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // The child process opens the path itself, so this handle is released first.
        file.close();
        WorkbookProcess::Result xls = WorkbookProcess::read(path);
        sheet.rows = std::move(xls.rows);
        sheet.error = xls.error;
        sheet.format = QStringLiteral(".xls");
    } else if (head.startsWith("PK\x03\x04")) {
        sheet.error = QStringLiteral("这是.xlsx文件，请在Excel或WPS中另存为.xls或CSV文件后再导入。");
        return sheet;
    } else if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) {
        sheet.error = QStringLiteral("文件不是有效的.xls文件，或者已经损坏、不完整，不能导入。");
        return sheet;
    } else {
        CsvReader::Result csv = CsvReader::read(file.readAll());
        sheet.rows = std::move(csv.rows);
        sheet.error = csv.error;
        sheet.format =
            QStringLiteral("CSV（%1，%2分隔）")
                .arg(CsvReader::encodingName(csv.encoding), CsvReader::separatorName(csv.separator));
    }
    // A file of only separators and blanks, such as ",,\n , \n", still parses into rows, yet it is
    // refused here as empty.
    if (sheet.error.isEmpty()) {
        bool any = false;
        for (const QStringList& row : sheet.rows)
            for (const QString& cell : row)
                any = any || !cell.trimmed().isEmpty();
        if (!any)
            sheet.error = QStringLiteral("文件是空的，没有可导入的数据。");
    }
    // Partial rows never travel with a message, whichever reader set it.
    if (!sheet.error.isEmpty())
        sheet.rows.clear();
    return sheet;
}

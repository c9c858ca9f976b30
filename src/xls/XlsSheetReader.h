#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the cells of a .xls workbook (BIFF, through FreeXL) as text, row by row. Every worksheet
// is read in turn; a worksheet after the first that starts with the first one's caption row (a
// long list the export spread over several worksheets) continues the rows without repeating it.
// Numbers read as their shortest decimal text ("12.5", "3"), dates as ISO text ("2026-03-05",
// "2026-03-05 14:07:09"). A workbook holding a formula cell is refused, naming the cell: FreeXL
// does not give the value a formula was last calculated to, and a formula is never evaluated.
class XlsSheetReader {
public:
    struct Result {
        QList<QStringList> rows;
        QString error; // empty when the workbook was read
    };
    static Result read(const QString& path);

    // The text of a number cell.
    static QString numberText(double value);
};

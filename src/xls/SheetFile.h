#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A file of rows to import: a .xls workbook or a CSV text file, told apart by its first bytes
// whatever its name. The first row holds the column captions. A workbook is read in a child process
// (WorkbookProcess): a damaged one is refused with a message, it never brings the program down.
struct SheetFile {
    QList<QStringList> rows;
    QString error;  // empty when the file was read; else what the operator is told, nothing else
    QString format; // how the screen names what was read: ".xls", "CSV（GBK，逗号分隔）"

    // Files beyond this size are refused before they are read.
    static constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

    static SheetFile read(const QString& path);
};

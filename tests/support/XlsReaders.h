#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a cell of a workbook should hold.
struct XlsCell {
    enum Kind { Empty, Text, Number };
    Kind kind = Empty;
    QString text;
    double number = 0;

    static XlsCell ofText(const QString& t) { return {Text, t, 0}; }
    static XlsCell ofNumber(double n) { return {Number, {}, n}; }
    QString describe() const;
};

struct XlsSheet {
    QString name;
    int columns = 0; // the caption row's width
    QList<QList<XlsCell>> rows;
};
using XlsBook = QList<XlsSheet>;

// Opens a .xls file with independent readers from Debian: xlrd, FreeXL (a small program built
// beside the tests) and gnumeric's ssconvert.
namespace XlsReaders {
// The sheets a list of rows fills under its captions: 65,535 rows a sheet, "Sheet1", "Sheet2", ...
XlsBook book(const QStringList& captions, const QList<QList<XlsCell>>& rows);
enum Readers { All, WithoutFreeXL };
// Empty when each reader reads exactly the expected sheets, sizes and cells (numbers as the same
// double, text as the same characters) without a warning; else the first difference.
// FreeXL 1.0.6 misreads a string whose characters run over more than two SST records (over about
// 8,200 characters); files holding one are checked with the other readers only.
QString check(const QString& path, const XlsBook& expected, Readers readers = All);
} // namespace XlsReaders

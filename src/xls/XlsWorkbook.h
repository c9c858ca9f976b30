#pragma once

#include "xls/SharedStrings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class QIODevice;

// A legacy Excel workbook (.xls: BIFF8 records in a compound file) holding one list: the
// captions in the first row, then the data rows, text cells in Unicode and number cells as IEEE
// doubles. A worksheet holds 65,535 data rows under its caption row; further rows continue on
// further worksheets ("Sheet2", ...), each headed by the captions again. Each column is as wide as
// its widest text, so that a spreadsheet program shows the cells whole.
class XlsWorkbook {
public:
    static constexpr int kMaxColumns = 256;
    static constexpr int kDataRowsPerSheet = 65535;
    static constexpr int kMaxTextLength = 32767; // characters a cell can hold

    // Throws std::length_error for more than kMaxColumns captions.
    explicit XlsWorkbook(const QStringList& captions);

    int columnCount() const { return static_cast<int>(captions_.size()); }
    qint64 rowCount() const { return rows_; }
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    static QString sheetName(int index);

    // Room for this many data rows, when known beforehand.
    void reserve(qint64 rows);
    // Starts the next data row; its cells follow from the first column on.
    void newRow();
    // The next cell of the current row. Text longer than kMaxTextLength is cut there. A row takes
    // at most columnCount() cells (std::out_of_range beyond).
    void addText(const QString& text);
    void addNumber(double value);
    void addEmpty();

    // The workbook stream: the globals, then every worksheet.
    QByteArray stream() const;
    QList<QByteArray> streamParts() const;
    // The file: the stream inside a compound file. False when the device refused a write.
    bool write(QIODevice& out) const;

private:
    struct Sheet {
        QByteArray cells;
        std::uint32_t usedRows = 0; // last row holding a cell, plus one
    };

    void startSheet();
    // Widens the current cell's column to show this text whole (up to a limit).
    void fit(const QString& text);
    void reserveSheet();
    void nextCell();
    // The workbook globals; sheetOffsetFields receives where each sheet's position is to be written.
    QByteArray globals(QList<qsizetype>& sheetOffsetFields) const;
    // A sheet's records before and after its cells.
    QByteArray sheetHead(int index) const;
    static QByteArray sheetTail(int index);

    QStringList captions_;
    SharedStrings strings_;
    QList<Sheet> sheets_;
    qint64 rows_ = 0;
    qint64 expectedRows_ = 0;
    std::uint32_t row_ = 0; // row on the current sheet, 0 = captions
    int column_ = 0;
    QList<int> widths_; // each column's width in characters, a Chinese character counting two
};

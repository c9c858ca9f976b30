/*
 * Builds a BIFF8 workbook in memory as data arrives. The constructor writes the caption row on the
 * first worksheet. Each newRow and the add calls after it append cell records to the current
 * worksheet's byte buffer, with text going to the shared string table strings_. A full worksheet
 * makes newRow open the next one, with the captions again. fit widens widths_ as text passes
 * through. Only streamParts builds the globals and each worksheet's head and tail around the
 * buffered cells, patching each worksheet's start offset into the globals; write passes those
 * parts to CompoundFile as the Workbook stream.
 */
#include "xls/XlsWorkbook.h"

#include "xls/BiffRecord.h"
#include "xls/CompoundFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
using namespace LittleEndian;

constexpr std::uint16_t kCellXf = 15;   // the default cell format
constexpr std::uint16_t kHeaderXf = 16; // bold, for the caption row
constexpr int kDefaultWidth = 8;        // characters
constexpr int kMaxWidth = 60;
constexpr std::uint16_t kBoldFont = 5; // font index 4 does not exist: the fifth font is number 5
const QString kFontName = QStringLiteral("宋体");

// Each cell record starts with type, length, row, column and XF. The length counts the bytes after
// the type and length fields: 6 for row, column and XF, plus the value.
void cellHeader(QByteArray& out, BiffRecord::Type type, std::uint16_t length, std::uint32_t row, int column,
                std::uint16_t xf) {
    u16(out, type);
    u16(out, length);
    u16(out, static_cast<std::uint16_t>(row));
    u16(out, static_cast<std::uint16_t>(column));
    u16(out, xf);
}

void labelSst(QByteArray& out, std::uint32_t row, int column, std::uint16_t xf, std::uint32_t sstIndex) {
    // A length of 10 is row, column and XF (6 bytes) plus the four-byte string index.
    cellHeader(out, BiffRecord::LabelSst, 10, row, column, xf);
    u32(out, sstIndex);
}

// 0x0600 marks BIFF8. The callers pass 0x0005 for the globals and 0x0010 for a worksheet.
QByteArray bof(std::uint16_t type) {
    QByteArray d;
    u16(d, 0x0600);
    u16(d, type);
    u16(d, 0x0DBB);
    u16(d, 0x07CC);
    u32(d, 0x00000001);
    u32(d, 0x00000006);
    return d;
}

QByteArray font(bool bold) {
    QByteArray d;
    u16(d, 200); // 10 points
    u16(d, 0);
    u16(d, 0x7FFF);
    u16(d, bold ? 700 : 400);
    u16(d, 0);   // no super- or subscript
    u8(d, 0);    // no underline
    u8(d, 0);    // family
    u8(d, 0x86); // GB2312 character set
    u8(d, 0);
    // The name is preceded by its character count in one byte and a flag of 0x01, which marks
    // two-byte characters as written by utf16.
    u8(d, static_cast<std::uint8_t>(kFontName.size()));
    u8(d, 0x01);
    utf16(d, kFontName.constData(), kFontName.size());
    return d;
}

QByteArray xf(std::uint16_t fontIndex, bool style, std::uint8_t usedAttributes) {
    QByteArray d;
    u16(d, fontIndex);
    u16(d, 0);                       // "General"
    u16(d, style ? 0xFFF5 : 0x0001); // style XF (parent 0xFFF) or a locked cell XF under XF 0
    u8(d, 0x20);                     // aligned to the bottom
    u8(d, 0);
    u8(d, 0);
    u8(d, usedAttributes);
    zeros(d, 8);    // no borders, no fill pattern
    u16(d, 0x20C0); // pattern colours: system foreground and background
    return d;
}

// Text as a cell holds it: cut at the cell's limit, never between the halves of a surrogate pair.
QString cellText(const QString& text) {
    if (text.size() <= XlsWorkbook::kMaxTextLength)
        return text;
    qsizetype length = XlsWorkbook::kMaxTextLength;
    // If unit 32767 is a high surrogate, its low half would fall past the cut, so 32766 units are
    // kept instead.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QByteArray shortName(const QString& name) {
    QByteArray d;
    // Same layout as the font name: a character count byte, the 0x01 flag, then UTF-16. Names like
    // "Sheet12" fit the byte easily.
    u8(d, static_cast<std::uint8_t>(name.size()));
    u8(d, 0x01);
    utf16(d, name.constData(), name.size());
    return d;
}
} // namespace

XlsWorkbook::XlsWorkbook(const QStringList& captions) : captions_(captions) {
    // The check comes before anything is built, so a refused workbook never starts a sheet.
    if (captions_.size() > kMaxColumns)
        throw std::length_error("a worksheet holds at most 256 columns");
    widths_.fill(kDefaultWidth, captions_.size());
    startSheet();
}

QString XlsWorkbook::sheetName(int index) {
    return QStringLiteral("Sheet%1").arg(index + 1);
}

void XlsWorkbook::startSheet() {
    // The captions fill row 0 and leave column_ at columnCount, so any add call before the first
    // newRow throws out_of_range.
    sheets_.append(Sheet{});
    row_ = 0;
    column_ = 0;
    // Reserves room for the share of expectedRows_ that this new sheet can still take.
    reserveSheet();
    for (const QString& caption : captions_) {
        nextCell();
        fit(caption);
        labelSst(sheets_.last().cells, row_, column_ - 1, kHeaderXf, strings_.add(cellText(caption)));
    }
}

void XlsWorkbook::reserve(qint64 rows) {
    // expectedRows_ counts from the rows already added: reserve(100) after 50 rows expects 150 in
    // all.
    expectedRows_ = rows_ + rows;
    reserveSheet();
}

void XlsWorkbook::reserveSheet() {
    // a cell takes 14 bytes (RK, LABELSST) or 18 (NUMBER)
    const qint64 rows = std::clamp<qint64>(expectedRows_ - rows_, 0, kDataRowsPerSheet - row_);
    QByteArray& cells = sheets_.last().cells;
    cells.reserve(cells.size() + rows * columnCount() * 15);
}

void XlsWorkbook::newRow() {
    // A sheet is full at 65535 data rows. startSheet puts the captions at row 0 of the new sheet,
    // and the data row becomes row 1.
    if (row_ == static_cast<std::uint32_t>(kDataRowsPerSheet))
        startSheet();
    ++row_;
    ++rows_;
    column_ = 0;
}

void XlsWorkbook::nextCell() {
    if (column_ >= columnCount())
        throw std::out_of_range("more cells than captions in a row");
    ++column_;
    // The Dimensions record in sheetHead reads usedRows. addEmpty leaves it alone.
    sheets_.last().usedRows = row_ + 1;
}

void XlsWorkbook::addText(const QString& text) {
    nextCell();
    fit(text);
    labelSst(sheets_.last().cells, row_, column_ - 1, kCellXf, strings_.add(cellText(text)));
}

void XlsWorkbook::fit(const QString& text) {
    // column_ has already moved past this cell, hence the - 1.
    int& width = widths_[column_ - 1];
    // No character counts more than two, so text no longer than half the width cannot widen it.
    // "碧螺春" has 3 characters, 3 × 2 = 6 ≤ 8, so it returns here.
    if (width >= kMaxWidth || text.size() * 2 <= width)
        return;
    int w = 0;
    for (QChar ch : text)
        w += ch.unicode() < 0x1100 ? 1 : 2; // East Asian characters take two columns
    width = std::min(std::max(width, w), int(kMaxWidth));
}

void XlsWorkbook::addNumber(double value) {
    nextCell();
    // The number's text, up to 15 significant digits, is measured only while the column is
    // narrower than 16.
    if (widths_[column_ - 1] < 16)
        fit(QString::number(value, 'g', 15));
    QByteArray& out = sheets_.last().cells;
    constexpr double kRkLimit = 536870912.0; // 2^29: whole numbers below it fit an RK value
    // The RK form takes whole values in [-2^29, 2^29), except -0.0, whose sign the integer form
    // would lose. Everything else is written as a NUMBER.
    if (std::trunc(value) == value && value >= -kRkLimit && value < kRkLimit &&
        !(value == 0 && std::signbit(value))) {
        cellHeader(out, BiffRecord::Rk, 10, row_, column_ - 1, kCellXf);
        // The integer is shifted left two bits with bit 1 set: 7 becomes 7 << 2 | 2 = 30.
        u32(out, (static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) << 2) | 2u);
    } else {
        // A length of 14 is the six bytes of row, column and XF plus the eight-byte double.
        cellHeader(out, BiffRecord::Number, 14, row_, column_ - 1, kCellXf);
        f64(out, value);
    }
}

void XlsWorkbook::addEmpty() {
    // An empty cell writes no record; it only moves the column on, so the next cell lands under
    // the right caption.
    if (column_ >= columnCount())
        throw std::out_of_range("more cells than captions in a row");
    ++column_;
}

QByteArray XlsWorkbook::globals(QList<qsizetype>& sheetOffsetFields) const {
    using BiffRecord::append;
    QByteArray out;
    append(out, BiffRecord::Bof, bof(0x0005));
    QByteArray codepage;
    u16(codepage, 1200); // UTF-16
    append(out, BiffRecord::Codepage, codepage);

    QByteArray window;
    u16(window, 0x01E0);
    u16(window, 0x005A);
    u16(window, 0x3FCF);
    u16(window, 0x2A4E);
    u16(window, 0x0038);
    u16(window, 0); // active sheet
    u16(window, 0); // first tab shown
    u16(window, 1); // sheets selected
    u16(window, 600);
    append(out, BiffRecord::Window1, window);

    // Four regular fonts and one bold. Because index 4 is skipped, the bold font is number 5.
    for (int i = 0; i < 4; ++i)
        append(out, BiffRecord::Font, font(false));
    append(out, BiffRecord::Font, font(true));

    // the built-in style formats 0-14, then the cell formats
    append(out, BiffRecord::Xf, xf(0, true, 0x00));
    for (std::uint16_t f : {1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        append(out, BiffRecord::Xf, xf(f, true, 0xF4));
    append(out, BiffRecord::Xf, xf(0, false, 0x00));
    append(out, BiffRecord::Xf, xf(kBoldFont, false, 0x08));
    append(out, BiffRecord::Style, QByteArray("\x00\x80\x00\xFF", 4)); // built-in "Normal" on XF 0

    for (int i = 0; i < sheetCount(); ++i) {
        QByteArray d;
        u32(d, 0); // the sheet's position, set once known
        u8(d, 0);  // visible
        u8(d, 0);  // worksheet
        d.append(shortName(sheetName(i)));
        // The offset field lies 4 bytes into the record, past its type and length. streamParts
        // fills it in later.
        sheetOffsetFields.append(out.size() + 4);
        append(out, BiffRecord::BoundSheet, d);
    }

    // The shared strings follow the sheet list and are given the stream offset at which they
    // start.
    strings_.write(out, static_cast<std::uint32_t>(out.size()));
    append(out, BiffRecord::Eof, {});
    return out;
}

QByteArray XlsWorkbook::sheetHead(int index) const {
    const Sheet& sheet = sheets_[index];
    QByteArray out;
    BiffRecord::append(out, BiffRecord::Bof, bof(0x0010));
    QByteArray wsbool;
    u16(wsbool, 0x04C1);
    BiffRecord::append(out, BiffRecord::WsBool, wsbool);
    for (int c = 0; c < columnCount(); ++c) {
        QByteArray info;
        u16(info, static_cast<std::uint16_t>(c));
        u16(info, static_cast<std::uint16_t>(c));
        // Two characters of margin are added before scaling by 256, so a default width of 8 gives
        // 2560.
        u16(info, static_cast<std::uint16_t>((widths_[c] + 2) * 256)); // in 1/256 of a character
        u16(info, kCellXf);
        u16(info, 0);
        u16(info, 0);
        BiffRecord::append(out, BiffRecord::ColInfo, info);
    }
    QByteArray dim;
    u32(dim, 0);
    // usedRows includes the caption row, so a sheet with captions always reports at least one row.
    // The column span is 0 only when no row is used.
    u32(dim, sheet.usedRows);
    u16(dim, 0);
    u16(dim, sheet.usedRows ? static_cast<std::uint16_t>(columnCount()) : 0);
    u16(dim, 0);
    BiffRecord::append(out, BiffRecord::Dimensions, dim);
    return out;
}

QByteArray XlsWorkbook::sheetTail(int index) {
    QByteArray out;
    QByteArray window;
    u16(window, index == 0 ? 0x06B6 : 0x00B6); // only the first sheet is selected and shown
    u16(window, 0);
    u16(window, 0);
    u16(window, 0x40);
    zeros(window, 10);
    BiffRecord::append(out, BiffRecord::Window2, window);
    BiffRecord::append(out, BiffRecord::Eof, {});
    return out;
}

QList<QByteArray> XlsWorkbook::streamParts() const {
    QList<qsizetype> offsetFields;
    QByteArray head = globals(offsetFields);
    QList<QByteArray> sheetParts;
    // The first sheet starts right after the globals.
    qsizetype at = head.size();
    for (int i = 0; i < sheetCount(); ++i) {
        // The patch overwrites four bytes in place, so the size of the globals, and with it every
        // offset already counted, stays the same.
        setU32(head, offsetFields[i], static_cast<std::uint32_t>(at));
        sheetParts << sheetHead(i) << sheets_[i].cells << sheetTail(i);
        // Adds the sizes of the head, cells and tail just appended, which gives the next sheet's
        // start.
        for (qsizetype k = sheetParts.size() - 3; k < sheetParts.size(); ++k)
            at += sheetParts[k].size();
    }
    // Kept as separate parts so CompoundFile::write can take the sheets' buffers without joining
    // them into one copy.
    return QList<QByteArray>{head} + sheetParts;
}

QByteArray XlsWorkbook::stream() const {
    return streamParts().join();
}

bool XlsWorkbook::write(QIODevice& out) const {
    return CompoundFile::write(out, QStringLiteral("Workbook"), streamParts());
}

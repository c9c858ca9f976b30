/*
 * Reads every worksheet of a .xls file through FreeXL into rows of text and joins them into one
 * list. A later worksheet's first row is dropped when it repeats the first worksheet's first row.
 * While reading, it notes each cell FreeXL returned as empty. Afterwards formulaCells scans the
 * raw file bytes for formula records, and if one sits at a noted cell the whole read is refused,
 * naming the earliest such cell. Any FreeXL failure clears the rows and returns one broken-file
 * message.
 */
#include "xls/XlsSheetReader.h"

#include <freexl.h>

#include <QFile>
#include <QSet>

#include <cmath>

namespace {
// Closes the FreeXL handle on every return path out of read, including the early ones.
class FreeXlHandle {
public:
    ~FreeXlHandle() {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

// Where the workbook holds formula cells: FreeXL reads a formula cell as empty, whatever it was
// last calculated to, so such a cell is found here and the file refused rather than read with
// holes. A FORMULA record (0x0006) is its row, column, format, an eight-byte result, flags, a
// reserved word and the formula's length cce followed by its tokens; a candidate must agree with
// itself, and counts only where FreeXL saw an empty cell.
QSet<quint32> formulaCells(const QByteArray& file) {
    QSet<quint32> cells;
    // Reads a little-endian 16-bit value at a byte offset; the loop's bound keeps at + 1 inside
    // the file for every call.
    const auto u16 = [&file](qsizetype at) {
        return static_cast<quint16>(static_cast<unsigned char>(file[at]) |
                                    (static_cast<unsigned char>(file[at + 1]) << 8));
    };
    // The scan advances one byte at a time, not record by record, so a match may lie inside other
    // data and only its own length and cce keep or drop it. The bound at + 26 covers every field
    // read, up to and including cce.
    for (qsizetype at = file.indexOf(QByteArray("\x06\x00", 2)); at >= 0 && at + 26 <= file.size();
         at = file.indexOf(QByteArray("\x06\x00", 2), at + 1)) {
        const quint16 length = u16(at + 2);
        // The fixed fields take 22 bytes, so a record with at least one token needs a length of 23
        // or more.
        if (length < 23 || at + 4 + length > file.size())
            continue;
        const quint16 cce = u16(at + 4 + 20);
        // cce sits 20 bytes into the data. A column above 255 cannot be keyed in eight bits.
        if (cce == 0 || 22 + cce > length || u16(at + 4 + 2) > 255)
            continue;
        // The key has the same layout as emptyCells: the row in the high bits and the column in
        // the low eight, so row 2, column 3 gives 515.
        cells.insert(quint32(u16(at + 4)) << 8 | u16(at + 4 + 2));
    }
    return cells;
}

QString brokenWorkbook() {
    return QStringLiteral("文件不是有效的.xls文件，或者已经损坏、不完整，不能导入。");
}
} // namespace

QString XlsSheetReader::numberText(double value) {
    if (!std::isfinite(value))
        return QString();
    // Whole values below 1e15 print as integers, so 3.0 gives "3". Other finite values go through
    // ten decimals with trailing zeros stripped: 12.5 gives "12.5000000000" and then "12.5". NaN
    // and infinities give an empty cell.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

XlsSheetReader::Result XlsSheetReader::read(const QString& path) {
    Result result;
    FreeXlHandle xl;
    const QByteArray name = QFile::encodeName(path);
    // encodeName turns the path into the 8-bit file-system form that the C call takes.
    if (freexl_open(name.constData(), &xl.handle) != FREEXL_OK) {
        result.error = brokenWorkbook();
        return result;
    }
    unsigned int password = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        result.error = QStringLiteral("文件有密码保护，请去掉密码后再导入。");
        return result;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        result.error = brokenWorkbook();
        return result;
    }
    QSet<quint32> emptyCells; // row << 8 | column, on any worksheet
    QStringList captions;
    // The sheet index is passed as unsigned short, so the loop stops below 0xFFFF.
    for (unsigned int s = 0; s < sheets && s < 0xFFFF; ++s) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(xl.handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(xl.handle, &rows, &columns) != FREEXL_OK) {
            result.error = brokenWorkbook();
            result.rows.clear();
            return result;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            QStringList row;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(xl.handle, r, c, &v) != FREEXL_OK) {
                    result.error = brokenWorkbook();
                    result.rows.clear();
                    return result;
                }
                switch (v.type) {
                case FREEXL_CELL_INT:
                    row << QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    row << numberText(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    // Dates and times arrive here as FreeXL's text. A null text pointer gives an
                    // empty cell.
                    row << QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    break;
                default:
                    // Any other cell type reads as empty and becomes a formula candidate, but only
                    // when its row and column fit the key's 16 and 8 bits.
                    row << QString();
                    if (r <= 0xFFFF && c <= 0xFF)
                        emptyCells.insert(quint32(r) << 8 | c);
                }
            }
            // Captions come from row 0 of worksheet 0. If that worksheet has no rows, captions
            // stay empty and no later first row is ever skipped.
            if (r == 0 && s == 0)
                captions = row;
            else if (r == 0 && row == captions && !captions.isEmpty())
                continue; // the caption row again, on a worksheet that continues the list
            result.rows << row;
        }
    }
    QFile file(path);
    // The raw bytes are read only when some cell came back empty. If the file cannot be reopened,
    // the rows stand as read.
    if (!emptyCells.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // 0xFFFFFFFF lies above every key, so it marks "none found".
        quint32 first = 0xFFFFFFFF;
        for (const quint32 cell : formulaCells(file.readAll()))
            if (emptyCells.contains(cell))
                first = std::min(first, cell);
        if (first != 0xFFFFFFFF) {
            result.rows.clear();
            result.error = QStringLiteral("文件第%1行第%2列是公式，不能导入（公式不会被计算）。请在Excel或WPS中"
                                          "把公式转为数值（复制后“选择性粘贴”为数值）再导入。")
                               .arg((first >> 8) + 1)
                               .arg((first & 0xFF) + 1);
        }
    }
    return result;
}

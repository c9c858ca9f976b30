#include "xls/XlsSheetReader.h"

#include <freexl.h>

#include <QFile>

#include <cmath>

namespace {
class FreeXlHandle {
public:
    ~FreeXlHandle() {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

QString brokenWorkbook() {
    return QStringLiteral("文件不是有效的.xls文件，或者已经损坏、不完整，不能导入。");
}
} // namespace

QString XlsSheetReader::numberText(double value) {
    if (!std::isfinite(value))
        return QString();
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
    QStringList captions;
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
                    row << QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    break;
                default:
                    row << QString();
                }
            }
            if (r == 0 && s == 0)
                captions = row;
            else if (r == 0 && row == captions && !captions.isEmpty())
                continue; // the caption row again, on a worksheet that continues the list
            result.rows << row;
        }
    }
    return result;
}

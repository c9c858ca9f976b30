// Prints what FreeXL reads from a .xls file, as JSON: every sheet, every cell. Run as a child
// process: a broken file may crash the library.
#include <freexl.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {
// Prints which FreeXL call failed and its code on stderr. Exit status 1 marks a failed read, apart
// from status 2 for wrong usage, and run() quotes this stderr text in its failure message.
int fail(const char* what, int code) {
    std::fprintf(stderr, "%s failed: %d\n", what, code);
    return 1;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: freexl_dump FILE.xls\n");
        return 2;
    }
    const void* handle = nullptr;
    if (const int rc = freexl_open(argv[1], &handle); rc != FREEXL_OK) {
        freexl_close(handle);
        return fail("freexl_open", rc);
    }
    // The three info calls are not checked, and their values start at 0.
    unsigned int biff = 0, codepage = 0, sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_VERSION, &biff);
    freexl_get_info(handle, FREEXL_BIFF_CODEPAGE, &codepage);
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    QJsonArray sheetList;
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, s, &name);
        // Dimensions and cell reads apply to the active worksheet, so each sheet is selected
        // before its size is asked for.
        if (const int rc = freexl_select_active_worksheet(handle, s); rc != FREEXL_OK)
            return fail("freexl_select_active_worksheet", rc);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (const int rc = freexl_worksheet_dimensions(handle, &rows, &columns); rc != FREEXL_OK)
            return fail("freexl_worksheet_dimensions", rc);
        QJsonArray cells;
        for (unsigned int r = 0; r < rows; ++r) {
            QJsonArray row;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (const int rc = freexl_get_cell_value(handle, r, c, &v); rc != FREEXL_OK)
                    return fail("freexl_get_cell_value", rc);
                // Integers and doubles both become JSON numbers, and inline and shared-string text
                // both become strings. Any other type is written as an object holding its type
                // number, which matches no expected cell and shows in the failure message.
                switch (v.type) {
                case FREEXL_CELL_NULL:
                    row.append(QJsonValue());
                    break;
                case FREEXL_CELL_INT:
                    row.append(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    row.append(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    row.append(QString::fromUtf8(v.value.text_value));
                    break;
                default:
                    row.append(QJsonObject{{QStringLiteral("type"), v.type}});
                }
            }
            cells.append(row);
        }
        // A sheet with no name is written as an empty string.
        sheetList.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(name ? name : "")},
                                     {QStringLiteral("rows"), static_cast<qint64>(rows)},
                                     {QStringLiteral("columns"), columns},
                                     {QStringLiteral("cells"), cells}});
    }
    freexl_close(handle);
    const QJsonObject out{{QStringLiteral("biff"), static_cast<qint64>(biff)},
                          {QStringLiteral("codepage"), static_cast<qint64>(codepage)},
                          {QStringLiteral("sheets"), sheetList}};
    // The JSON is compact on stdout with no trailing newline; XlsReaders parses the whole output
    // as one document.
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}

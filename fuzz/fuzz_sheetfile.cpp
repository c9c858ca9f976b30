// A file given to the import, whatever it holds: a .xls workbook (read through FreeXL in the child
// process vtr-read-workbook, and searched for formula cells there), a CSV text, or neither.
// Properties: the read never crashes, whatever becomes of the child, and gives either rows or a
// reason, never both; a read file holds at least one non-blank cell. A workbook costs a process
// start: the short run takes few inputs.
#include "FuzzInput.h"

#include "xls/SheetFile.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzInput::startQt();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const SheetFile sheet = SheetFile::read(path);
    if (!sheet.error.isEmpty()) {
        FUZZ_CHECK(sheet.rows.isEmpty(), QStringLiteral("rows beside the error %1").arg(sheet.error));
        return 0;
    }
    bool any = false;
    for (const QStringList& row : sheet.rows)
        for (const QString& cell : row)
            any = any || !cell.trimmed().isEmpty();
    FUZZ_CHECK(any, QStringLiteral("a file without data was read"));
    return 0;
}

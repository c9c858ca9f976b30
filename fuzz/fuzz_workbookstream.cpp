// What the workbook reader's child writes, as the program reads it: any bytes at all. Properties:
// decoding never crashes; bytes that decode are exactly what writing the decoded sheet gives (one
// way to write a sheet, so nothing is read past, dropped or changed on the way).
#include "FuzzInput.h"

#include "xls/WorkbookStream.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<WorkbookStream::Sheet> sheet = WorkbookStream::decode(bytes);
    if (!sheet)
        return 0;
    FUZZ_CHECK(sheet->refusal.isEmpty() || sheet->rows.isEmpty(), QStringLiteral("rows beside a refusal"));
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    const bool written = sheet->refusal.isEmpty() ? WorkbookStream::writeRows(again, sheet->rows)
                                                  : WorkbookStream::writeRefusal(again, sheet->refusal);
    FUZZ_CHECK(written, QStringLiteral("write"));
    FUZZ_CHECK(again.data() == bytes,
               QStringLiteral("%1 bytes read, %2 written again").arg(size).arg(again.data().size()));
    return 0;
}

// The CSV reader of the import: any bytes. Properties:
//   a read file    holds no field longer than a worksheet cell; written back as CSV (every field
//                  quoted, UTF-8) and read again it gives the same rows
//   a refused one  gives a reason and no rows
#include "FuzzInput.h"

#include "base/CsvReader.h"

namespace {
QByteArray quoted(const QList<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (QString f : row)
            fields << QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzInput::startQt();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CsvReader::Result r = CsvReader::read(bytes);
    if (!r.error.isEmpty()) {
        FUZZ_CHECK(r.rows.isEmpty(), QStringLiteral("rows beside the error %1").arg(r.error));
        return 0;
    }
    FUZZ_CHECK(!r.rows.isEmpty(), QStringLiteral("no rows and no error"));
    for (const QStringList& row : r.rows)
        for (const QString& field : row)
            FUZZ_CHECK(field.size() <= CsvReader::kMaxFieldLength, QStringLiteral("field of %1").arg(field.size()));
    const CsvReader::Result again = CsvReader::read(quoted(r.rows));
    FUZZ_CHECK(again.error.isEmpty(), QStringLiteral("refused when read back: %1").arg(again.error));
    FUZZ_CHECK(again.rows == r.rows, QStringLiteral("rows differ when read back"));
    return 0;
}

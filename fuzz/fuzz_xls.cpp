// The spreadsheet writer: captions, text cells, numbers, empty cells and long runs of rows from the
// input (past a sheet's 65,535 data rows too), then the file read back by a small reader here.
//   the file     a whole number of 512-byte sectors, the compound file signature and header, a
//                FAT that accounts for every sector once, a directory whose Workbook stream is
//                the workbook stream (zero padded to 4096 bytes when shorter)
//   the stream   records of at most 8224 bytes that end exactly at its end; every sheet where its
//                BOUNDSHEET says; the shared strings (continued across records) and EXTSST
//                pointing into them; every cell where it was put, with its text or number
//   refusals     more than 256 captions, or more cells in a row than captions, throw and change
//                nothing
#include "FuzzInput.h"

#include "xls/XlsWorkbook.h"

#include <QBuffer>
#include <QMap>
#include <QSet>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {
// Sector numbers at or above kDifSect are markers, not positions; the FAT and DIFAT checks below
// compare entries against these four.
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr qsizetype kSector = 512;

// The model of one cell, both for what the fuzzer wrote and for what readWorkbook finds in the
// stream; xf is compared as well, so captions and data cells must carry their own format index.
struct Cell {
    bool text = false;
    QString value; // text cells: the text as given
    double number = 0;
    std::uint16_t xf = 0;
};
using Key = std::tuple<int, std::uint32_t, int>; // sheet, row, column
using Cells = QMap<Key, Cell>;

// Every multi-byte read in this file goes through here, so a length field pointing past its buffer
// fails this bounds check rather than reading out of range; u32 inherits the check through its two
// calls.
std::uint16_t u16(const QByteArray& b, qsizetype at) {
    FUZZ_CHECK(at >= 0 && at + 2 <= b.size(), QStringLiteral("read past the end at %1").arg(at));
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// The compound file: checks its structure and returns the Workbook stream, as long as its directory says.
QByteArray readCompoundFile(const QByteArray& file) {
    // A valid file is a header sector plus at least three more sectors of 512 bytes, so 2048 bytes
    // is the smallest size allowed.
    FUZZ_CHECK(file.size() % kSector == 0 && file.size() >= 4 * kSector,
               QStringLiteral("size %1").arg(file.size()));
    FUZZ_CHECK(file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)),
               QStringLiteral("signature"));
    FUZZ_CHECK(u16(file, 0x18) == 0x3E && u16(file, 0x1A) == 3 && u16(file, 0x1C) == 0xFFFE &&
                   u16(file, 0x1E) == 9 && u16(file, 0x20) == 6,
               QStringLiteral("header fields"));
    FUZZ_CHECK(u32(file, 0x38) == 4096 && u32(file, 0x3C) == kEndOfChain && u32(file, 0x40) == 0,
               QStringLiteral("mini stream fields"));
    // The header takes the first 512 bytes, so a 2048-byte file has 3 addressable sectors, and
    // sector s starts at 512 × (s + 1): sector 0 at byte 512.
    const qsizetype sectors = file.size() / kSector - 1;
    const auto sector = [&](std::uint32_t s) {
        FUZZ_CHECK(s < static_cast<std::uint32_t>(sectors),
                   QStringLiteral("sector %1 of %2").arg(s).arg(sectors));
        return file.mid(kSector * (s + 1), kSector);
    };

    // The header holds up to 109 FAT sector numbers; slots past fatCount must be free, and any
    // further FAT sectors come from the DIFAT chain below.
    const std::uint32_t fatCount = u32(file, 0x2C);
    QList<std::uint32_t> fatSectors;
    QList<std::uint32_t> difatSectors;
    for (qsizetype i = 0; i < 109; ++i) {
        const std::uint32_t s = u32(file, 0x4C + 4 * i);
        if (i < fatCount)
            fatSectors << s;
        else
            FUZZ_CHECK(s == kFreeSect, QStringLiteral("header DIFAT slot %1").arg(i));
    }
    std::uint32_t difat = u32(file, 0x44);
    // Each DIFAT sector lists 127 FAT sector numbers and links to the next DIFAT sector through
    // its last four bytes; entries beyond fatCount are not read as FAT sectors.
    for (std::uint32_t d = 0; d < u32(file, 0x48); ++d) {
        difatSectors << difat;
        const QByteArray b = sector(difat);
        for (qsizetype i = 0; i < 127; ++i) {
            if (fatSectors.size() < fatCount)
                fatSectors << u32(b, 4 * i);
        }
        difat = u32(b, 508);
    }
    FUZZ_CHECK(difat == kEndOfChain || u32(file, 0x48) == 0, QStringLiteral("DIFAT chain end"));
    FUZZ_CHECK(fatSectors.size() == fatCount, QStringLiteral("FAT sectors listed"));

    // Each FAT sector gives 128 entries, one per sector: a 3-sector file with one FAT sector
    // yields 128 entries, of which entries 3 to 127 must be free.
    QList<std::uint32_t> fat;
    for (const std::uint32_t s : fatSectors) {
        const QByteArray b = sector(s);
        for (qsizetype i = 0; i < 128; ++i)
            fat << u32(b, 4 * i);
    }
    FUZZ_CHECK(fat.size() >= sectors, QStringLiteral("FAT shorter than the file"));
    for (qsizetype i = sectors; i < fat.size(); ++i)
        FUZZ_CHECK(fat[i] == kFreeSect, QStringLiteral("FAT entry %1 past the file").arg(i));
    for (const std::uint32_t s : fatSectors)
        FUZZ_CHECK(fat[s] == kFatSect, QStringLiteral("FAT sector %1 not marked").arg(s));
    for (const std::uint32_t s : difatSectors)
        FUZZ_CHECK(fat[s] == kDifSect, QStringLiteral("DIFAT sector %1 not marked").arg(s));

    // FAT and DIFAT sectors are counted once up front, so a stream chain that runs into one of
    // them, or loops back on itself, pushes a count to 2 and fails the check in chain.
    QList<int> uses(sectors, 0);
    for (const std::uint32_t s : fatSectors + difatSectors)
        ++uses[s];
    const auto chain = [&](std::uint32_t start) {
        QByteArray data;
        // The sector lambda bounds s before fat[s] is read, and fat.size() >= sectors was checked,
        // so following a chain never indexes past the FAT.
        for (std::uint32_t s = start; s != kEndOfChain; s = fat[s]) {
            data += sector(s);
            FUZZ_CHECK(++uses[s] == 1, QStringLiteral("sector %1 used twice").arg(s));
        }
        return data;
    };
    const QByteArray directory = chain(u32(file, 0x30));
    FUZZ_CHECK(directory.size() >= 256, QStringLiteral("directory"));
    // Directory entries are 128 bytes; the name length at offset 64 counts bytes including the
    // terminator, so "Workbook" has length 18: eight characters read from bytes 0 to 15 and a zero
    // at byte 16.
    const auto name = [&](qsizetype entry) {
        const qsizetype at = entry * 128;
        const int bytes = u16(directory, at + 64);
        FUZZ_CHECK(bytes >= 2 && bytes <= 64 && bytes % 2 == 0, QStringLiteral("name length"));
        QString n;
        for (int i = 0; i + 2 < bytes; i += 2)
            n += QChar(u16(directory, at + i));
        FUZZ_CHECK(u16(directory, at + bytes - 2) == 0, QStringLiteral("name not terminated"));
        return n;
    };
    // The byte at offset 66 of an entry is its type, 5 for the root and 2 for a stream here; the
    // root must be entry 0 and the Workbook stream entry 1.
    FUZZ_CHECK(name(0) == QLatin1String("Root Entry") && directory[66] == 5 && u32(directory, 76) == 1,
               QStringLiteral("root entry"));
    FUZZ_CHECK(name(1) == QLatin1String("Workbook") && directory[128 + 66] == 2,
               QStringLiteral("stream entry"));
    // The stream's start sector and size sit at offsets 116 and 120 of its entry; a size under
    // 4096 would put it in the mini stream, which this reader does not follow.
    const std::uint32_t streamSize = u32(directory, 128 + 120);
    FUZZ_CHECK(streamSize >= 4096, QStringLiteral("stream of %1 bytes in the mini stream").arg(streamSize));
    QByteArray stream = chain(u32(directory, 128 + 116));
    // A chain is whole sectors, so it may exceed the stated size by less than one sector: a
    // 5000-byte stream needs 10 sectors, 5120 bytes.
    FUZZ_CHECK(stream.size() >= streamSize && stream.size() - streamSize < kSector,
               QStringLiteral("stream chain"));
    // After both chains are walked, every sector must belong to exactly one structure or be marked
    // free; nothing may be left allocated but unreachable.
    for (qsizetype s = 0; s < sectors; ++s)
        FUZZ_CHECK(uses[s] == 1 || fat[s] == kFreeSect, QStringLiteral("sector %1 in no chain").arg(s));
    stream.truncate(streamSize);
    return stream;
}

// One record of the workbook stream: at is the offset of its 4-byte header in the stream, data its
// payload without that header.
struct Record {
    qsizetype at;
    std::uint16_t type;
    QByteArray data;
};

// The shared strings of SST and its CONTINUE records.
QStringList readStrings(const QList<Record>& records, qsizetype sst, std::uint32_t* total) {
    // The SST payload begins with two counts, total references then unique strings, so the first
    // string header is at byte 8.
    qsizetype r = sst;
    qsizetype at = 8;
    const QByteArray* data = &records[r].data;
    *total = u32(*data, 0);
    const std::uint32_t unique = u32(*data, 4);
    const auto nextRecord = [&]() {
        ++r;
        FUZZ_CHECK(r < records.size() && records[r].type == 0x003C, QStringLiteral("SST continues nowhere"));
        data = &records[r].data;
        at = 0;
    };
    QStringList strings;
    // Each string is a 2-byte character count and a flags byte that must be 0x01 (16-bit
    // characters), followed by count UTF-16 units; a string starting exactly at a record's end
    // begins at byte 0 of the next record.
    for (std::uint32_t i = 0; i < unique; ++i) {
        if (at == data->size())
            nextRecord();
        FUZZ_CHECK(data->size() - at >= 3, QStringLiteral("string header split"));
        const int count = u16(*data, at);
        FUZZ_CHECK((*data)[at + 2] == 0x01, QStringLiteral("string flags"));
        at += 3;
        QString s;
        while (s.size() < count) {
            // When a string's characters run on into the next record, that record begins with a
            // repeated flags byte, so reading resumes at byte 1.
            if (data->size() - at < 2) {
                nextRecord();
                FUZZ_CHECK(data->size() >= 1 && (*data)[0] == 0x01, QStringLiteral("continued flags"));
                at = 1;
            }
            s += QChar(u16(*data, at));
            at += 2;
        }
        strings << s;
    }
    // The last string must end exactly at the end of the last record read, so no stray bytes or
    // unused continuation follow.
    FUZZ_CHECK(at == data->size(), QStringLiteral("bytes after the last string"));
    return strings;
}

void readWorkbook(const QByteArray& stream, const XlsWorkbook& wb, const Cells& expected) {
    QList<Record> records;
    QMap<qsizetype, qsizetype> recordAt;
    // Splits the stream into records of a 4-byte header (type, length) and payload; recordAt maps
    // each header offset to its index so sheet offsets and EXTSST buckets can be checked to land
    // on a record start.
    for (qsizetype at = 0; at < stream.size();) {
        const std::uint16_t type = u16(stream, at);
        const std::uint16_t length = u16(stream, at + 2);
        FUZZ_CHECK(length <= 8224, QStringLiteral("record of %1 bytes").arg(length));
        FUZZ_CHECK(at + 4 + length <= stream.size(), QStringLiteral("record past the end"));
        recordAt.insert(at, records.size());
        records.append({at, type, stream.mid(at + 4, length)});
        at += 4 + length;
    }
    FUZZ_CHECK(!records.isEmpty() && records[0].type == 0x0809 && u16(records[0].data, 2) == 0x0005,
               QStringLiteral("globals BOF"));

    QList<std::uint32_t> sheetOffsets;
    QStringList strings;
    std::uint32_t references = 0;
    qsizetype i = 1;
    // The globals run from record 1 to the first record of type 0x000A; sheet records, strings and
    // buckets are only looked for in that span.
    for (; i < records.size() && records[i].type != 0x000A; ++i) {
        const Record& rec = records[i];
        if (rec.type == 0x0085) {
            sheetOffsets << u32(rec.data, 0);
            // The sheet name's character count is the byte at offset 6 and its UTF-16 units start
            // at offset 8; names must match XlsWorkbook::sheetName in order.
            const int n = static_cast<unsigned char>(rec.data[6]);
            QString name;
            for (int k = 0; k < n; ++k)
                name += QChar(u16(rec.data, 8 + 2 * k));
            FUZZ_CHECK(name == XlsWorkbook::sheetName(sheetOffsets.size() - 1), name);
        } else if (rec.type == 0x00FC) {
            strings = readStrings(records, i, &references);
        } else if (rec.type == 0x00FF) {
            // EXTSST: each bucket points at a string, at its offset inside an SST or CONTINUE record
            for (qsizetype b = 2; b + 8 <= rec.data.size(); b += 8) {
                const std::uint32_t position = u32(rec.data, b);
                const std::uint16_t offset = u16(rec.data, b + 4);
                // A bucket gives a stream position and an offset within its record; subtracting
                // them must land on a record header, e.g. position 1000 with offset 12 must find a
                // record starting at 988, and that record must hold strings.
                const qsizetype start = static_cast<qsizetype>(position) - offset;
                FUZZ_CHECK(recordAt.contains(start), QStringLiteral("EXTSST bucket not in a record"));
                const std::uint16_t t = records[recordAt[start]].type;
                FUZZ_CHECK(t == 0x00FC || t == 0x003C, QStringLiteral("EXTSST bucket in record %1").arg(t));
            }
        }
    }
    FUZZ_CHECK(i < records.size(), QStringLiteral("globals without EOF"));
    FUZZ_CHECK(sheetOffsets.size() == wb.sheetCount(), QStringLiteral("%1 sheets").arg(sheetOffsets.size()));
    // Building a set from the strings and comparing sizes fails whenever the same text was stored
    // twice.
    FUZZ_CHECK(strings.size() == QSet<QString>(strings.begin(), strings.end()).size(),
               QStringLiteral("SST repeats"));

    Cells actual;
    std::uint32_t labels = 0;
    // Each sheet's records run from its BOF, found through its offset, to the next record of type
    // 0x000A; only the row and column fields and the three cell record types are modelled.
    for (int sheet = 0; sheet < sheetOffsets.size(); ++sheet) {
        FUZZ_CHECK(recordAt.contains(sheetOffsets[sheet]),
                   QStringLiteral("sheet %1 not at a record").arg(sheet));
        qsizetype r = recordAt[sheetOffsets[sheet]];
        FUZZ_CHECK(records[r].type == 0x0809 && u16(records[r].data, 2) == 0x0010,
                   QStringLiteral("sheet BOF"));
        std::uint32_t dimensionRows = 0;
        int dimensionColumns = 0;
        std::uint32_t usedRows = 0;
        for (++r; r < records.size() && records[r].type != 0x000A; ++r) {
            const Record& rec = records[r];
            if (rec.type == 0x0200) {
                dimensionRows = u32(rec.data, 4);
                dimensionColumns = u16(rec.data, 10);
                continue;
            }
            if (rec.type != 0x00FD && rec.type != 0x027E && rec.type != 0x0203)
                continue;
            // The cell key takes the row and column from the first four bytes of every cell
            // record, so a second record at the same place on the same sheet fails.
            const Key key{sheet, u16(rec.data, 0), u16(rec.data, 2)};
            FUZZ_CHECK(!actual.contains(key), QStringLiteral("a cell twice"));
            Cell c;
            c.xf = u16(rec.data, 4);
            if (rec.type == 0x00FD) {
                const std::uint32_t index = u32(rec.data, 6);
                FUZZ_CHECK(index < static_cast<std::uint32_t>(strings.size()), QStringLiteral("SST index"));
                c.text = true;
                c.value = strings[index];
                ++labels;
            } else if (rec.type == 0x027E) {
                // The low two bits must be 2, and the value is the signed 32-bit word shifted
                // right by two: rk = 30 gives 30 & 3 = 2 and a value of 7.
                const std::uint32_t rk = u32(rec.data, 6);
                FUZZ_CHECK((rk & 3) == 2, QStringLiteral("RK flags"));
                c.number = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
            } else {
                // The eight payload bytes from offset 6 are assembled little-endian and copied bit
                // for bit into the double, keeping NaN payloads and negative zero.
                std::uint64_t bits = u32(rec.data, 6) | (static_cast<std::uint64_t>(u32(rec.data, 10)) << 32);
                std::memcpy(&c.number, &bits, sizeof bits);
            }
            // usedRows is one past the highest row holding a cell, so a sheet whose caption row is
            // its only row has usedRows 1.
            usedRows = std::max(usedRows, std::get<1>(key) + 1);
            actual.insert(key, c);
        }
        FUZZ_CHECK(r < records.size(), QStringLiteral("sheet without EOF"));
        FUZZ_CHECK(dimensionRows == usedRows,
                   QStringLiteral("DIMENSIONS rows %1, cells in %2").arg(dimensionRows).arg(usedRows));
        FUZZ_CHECK(dimensionColumns == (usedRows ? wb.columnCount() : 0),
                   QStringLiteral("DIMENSIONS columns"));
    }
    // The SST's total reference count must equal the number of text cells across all sheets.
    FUZZ_CHECK(labels == references,
               QStringLiteral("SST counts %1 references, %2 labels").arg(references).arg(labels));

    FUZZ_CHECK(actual.size() == expected.size(),
               QStringLiteral("%1 cells read, %2 written").arg(actual.size()).arg(expected.size()));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const auto [sheet, row, column] = it.key();
        const QString where = QStringLiteral("sheet %1 row %2 column %3").arg(sheet).arg(row).arg(column);
        FUZZ_CHECK(actual.contains(it.key()), where + QStringLiteral(" missing"));
        const Cell& a = actual[it.key()];
        const Cell& e = it.value();
        FUZZ_CHECK(a.text == e.text && a.xf == e.xf, where);
        if (e.text) {
            const qsizetype limit = XlsWorkbook::kMaxTextLength;
            // Text longer than kMaxTextLength is cut there, or one unit shorter if the cut would
            // leave a high surrogate as the last unit, so a surrogate pair is never split.
            const qsizetype length = e.value.size() <= limit                ? e.value.size()
                                     : e.value[limit - 1].isHighSurrogate() ? limit - 1
                                                                            : limit;
            FUZZ_CHECK(a.value == e.value.left(length), where);
        } else {
            // Numbers must match bit for bit, or else be a whole value without the sign bit that
            // compares equal; NaNs can only pass bit for bit since NaN never compares equal.
            FUZZ_CHECK(
                std::memcmp(&a.number, &e.number, sizeof(double)) == 0 ||
                    (std::trunc(e.number) == e.number && a.number == e.number && !std::signbit(e.number)),
                where + QStringLiteral(": %1 read as %2").arg(e.number).arg(a.number));
        }
    }
}

// A text, now and then one longer than a cell holds (at most four of those in a workbook).
QString cellText(FuzzedDataProvider& in, int& longTexts) {
    QString t = FuzzInput::text(in, 128);
    // About one text in eight becomes long, by repeating it to a length from 8000 to 40000: "abc"
    // with target 8000 is repeated 2667 times, 8001 units, then cut to 8000.
    if (!t.isEmpty() && longTexts < 4 && in.ConsumeIntegralInRange<int>(0, 7) == 0) {
        ++longTexts;
        const qsizetype target = in.ConsumeIntegralInRange<qsizetype>(8000, 40000);
        t = t.repeated(target / t.size() + 1).left(target);
    }
    return t;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // One input in sixteen draws up to 258 captions, which can go past kMaxColumns and test the
    // refusal; the others draw at most 8.
    const int captionCount = in.ConsumeIntegralInRange<int>(0, 15) == 0
                                 ? in.ConsumeIntegralInRange<int>(0, 258)
                                 : in.ConsumeIntegralInRange<int>(0, 8);
    QStringList captions;
    for (int i = 0; i < captionCount; ++i)
        captions << (i < 12 ? FuzzInput::text(in, 32) : QString::number(i));
    if (captionCount > XlsWorkbook::kMaxColumns) {
        bool refused = false;
        try {
            XlsWorkbook wb(captions);
        } catch (const std::length_error&) {
            refused = true;
        }
        FUZZ_CHECK(refused, QStringLiteral("%1 captions taken").arg(captionCount));
        return 0;
    }

    // expected is the model of every cell the workbook should hold, keyed by sheet, row and column
    // and built in step with the calls made on wb.
    XlsWorkbook wb(captions);
    Cells expected;
    int sheet = 0;
    std::uint32_t row = 0;
    // Until the first newRow the current row is the caption row, so column starts at the caption
    // count and the model treats that row as full.
    int column = static_cast<int>(captions.size()); // the caption row is full
    // Captions use format index 16 and data cells 15; every sheet repeats the captions on its row
    // 0.
    const auto putCaptions = [&]() {
        for (int c = 0; c < captions.size(); ++c)
            expected.insert({sheet, 0, c}, Cell{true, captions[c], 0, 16});
    };
    putCaptions();
    const auto newRow = [&]() {
        wb.newRow();
        // The split is decided before the increment: when row has reached kDataRowsPerSheet, the
        // next row goes to a new sheet as row 1, after its captions on row 0, so data rows on each
        // sheet are 1 to kDataRowsPerSheet.
        if (row == XlsWorkbook::kDataRowsPerSheet) {
            ++sheet;
            row = 0;
            putCaptions();
        }
        ++row;
        column = 0;
    };
    bool skipped = false;
    int longTexts = 0;
    for (int op = 0; op < 400 && in.remaining_bytes() > 0; ++op) {
        const int kind = in.ConsumeIntegralInRange<int>(0, 5);
        if (kind == 0) {
            newRow();
            continue;
        }
        if (kind == 5) {
            if (!skipped) {
                skipped = true; // at most one long run of rows: enough to reach the next sheets
                // Up to 140000 rows is more than two sheets of 65,535 data rows (131070), so this
                // run alone can open a third sheet.
                for (int n = in.ConsumeIntegralInRange<int>(0, 140000); n > 0; --n)
                    newRow();
            }
            continue;
        }
        const bool room = column < wb.columnCount();
        Cell c;
        c.xf = 15;
        if (kind == 1 || kind == 2) {
            c.text = true;
            c.value = kind == 1 ? FuzzInput::text(in, 64) : cellText(in, longTexts);
        } else if (kind == 3) {
            c.number = in.ConsumeBool() ? static_cast<double>(in.ConsumeIntegral<std::int32_t>())
                                        : in.ConsumeFloatingPoint<double>();
            // Half the numbers are then replaced by raw bits, which brings in NaNs, infinities,
            // subnormals and negative zero.
            if (in.ConsumeBool()) {
                const auto bits = in.ConsumeIntegral<std::uint64_t>();
                std::memcpy(&c.number, &bits, sizeof bits);
            }
        }
        // A cell must be refused with out_of_range exactly when the row has no column left; a
        // refused cell advances nothing, while an empty cell takes a column but adds no record to
        // expect.
        try {
            if (kind == 4)
                wb.addEmpty();
            else if (c.text)
                wb.addText(c.value);
            else
                wb.addNumber(c.number);
            FUZZ_CHECK(room, QStringLiteral("a cell past the last column taken"));
        } catch (const std::out_of_range&) {
            FUZZ_CHECK(!room,
                       QStringLiteral("a cell refused at column %1 of %2").arg(column).arg(wb.columnCount()));
            continue;
        }
        if (kind != 4)
            expected.insert({sheet, row, column}, c);
        ++column;
    }
    // The model and the workbook must agree on the sheet count before the file is written.
    FUZZ_CHECK(wb.sheetCount() == sheet + 1, QStringLiteral("%1 sheets").arg(wb.sheetCount()));

    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    // The file is written into memory, then the compound file is parsed independently and its
    // Workbook stream compared with wb.stream().
    FUZZ_CHECK(wb.write(buffer), QStringLiteral("write"));
    const QByteArray stream = wb.stream();
    const QByteArray read = readCompoundFile(file);
    // Streams shorter than 4096 bytes are padded with zero bytes up to 4096, so the read stream is
    // the longer of the two and everything past the real stream must be zero.
    FUZZ_CHECK(read.size() == std::max<qsizetype>(stream.size(), 4096), QStringLiteral("stream size"));
    FUZZ_CHECK(read.left(stream.size()) == stream, QStringLiteral("stream bytes"));
    FUZZ_CHECK(read.mid(stream.size()).count('\0') == read.size() - stream.size(), QStringLiteral("padding"));
    readWorkbook(stream, wb, expected);
    return 0;
}

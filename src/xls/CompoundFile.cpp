/*
 * Writes a compound file in one pass with a fixed layout: the header, then the stream from sector
 * 0, one directory sector, the FAT sectors and any DIFAT sectors. The sector counts are settled
 * first, because the FAT's and DIFAT's sizes depend on a total they themselves add to. The header
 * and the tables name sectors by where later blocks will land, so the blocks must be written in
 * exactly this order.
 */
#include "xls/CompoundFile.h"

#include "xls/LittleEndian.h"

#include <QIODevice>

namespace {
using namespace LittleEndian;

// Markers for a free sector, the end of a chain, a sector holding the FAT and a sector holding the
// DIFAT. The no-stream link has the same value as the free marker.
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
// 128 four-byte sector numbers fit in one 512-byte sector.
constexpr qsizetype kEntriesPerSector = CompoundFile::kSectorSize / 4;
constexpr qsizetype kHeaderDifatSlots = 109;

// Rounds up to whole sectors: 4096 bytes → 8, 4097 → 9.
qsizetype sectorsFor(qsizetype bytes) {
    return (bytes + CompoundFile::kSectorSize - 1) / CompoundFile::kSectorSize;
}

void directoryEntry(QByteArray& out, const QString& name, std::uint8_t type, std::uint32_t child,
                    std::uint32_t start, std::uint32_t size) {
    // The name is written as UTF-16 and padded to 64 bytes. The length field counts a terminating
    // zero, so "Root Entry" (10 characters) gives 22.
    const qsizetype begin = out.size();
    utf16(out, name.constData(), name.size());
    zeros(out, 64 - (out.size() - begin));
    u16(out, static_cast<std::uint16_t>((name.size() + 1) * 2));
    u8(out, type);
    // Colour flag, then left and right siblings (none) and the child entry.
    u8(out, 1); // black
    u32(out, kNoStream);
    u32(out, kNoStream);
    u32(out, child);
    zeros(out, 16 + 4 + 8 + 8); // CLSID, state bits, creation and modification times
    u32(out, start);
    u32(out, size);
    u32(out, 0);
}

void emptyDirectoryEntry(QByteArray& out) {
    // An unused entry: 68 zero bytes, three no-stream links, then zeros up to 128 bytes.
    zeros(out, 68);
    u32(out, kNoStream);
    u32(out, kNoStream);
    u32(out, kNoStream);
    zeros(out, 128 - 80);
}

bool put(QIODevice& out, const QByteArray& bytes) {
    // Any short write counts as a failure.
    return out.write(bytes) == bytes.size();
}
} // namespace

bool CompoundFile::write(QIODevice& out, const QString& streamName, const QList<QByteArray>& streamParts) {
    qsizetype written = 0;
    for (const QByteArray& part : streamParts)
        written += part.size();
    // The declared size is at least the cutoff, so the stream lives in regular sectors. For
    // example, 1000 bytes are declared, and padded, as 4096.
    const qsizetype streamSize = std::max(written, kMiniStreamCutoff);
    const qsizetype streamSectors = sectorsFor(streamSize);
    const qsizetype directorySector = streamSectors;

    // The FAT covers every sector, its own and the DIFAT's included.
    qsizetype fatSectors = 0;
    qsizetype difatSectors = 0;
    // This repeats until it reaches a fixed point, starting from zero FAT and DIFAT sectors. For
    // example, 200 stream sectors give a total of 201 and need 2 FAT sectors; the total of 203
    // still needs 2, so it stops. Each DIFAT sector holds 127 FAT numbers plus a link to the next.
    for (;;) {
        const qsizetype total = streamSectors + 1 + fatSectors + difatSectors;
        const qsizetype needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const qsizetype needDifat =
            needFat > kHeaderDifatSlots
                ? (needFat - kHeaderDifatSlots + kEntriesPerSector - 2) / (kEntriesPerSector - 1)
                : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const qsizetype firstFatSector = directorySector + 1;
    const qsizetype firstDifatSector = firstFatSector + fatSectors;

    QByteArray header;
    header.reserve(kSectorSize);
    // Signature and a zero class ID, then version 0x3E/3, byte order mark 0xFFFE, sector shift 9
    // (512 bytes) and mini sector shift 6.
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    zeros(header, 16);
    u16(header, 0x003E);
    u16(header, 0x0003);
    u16(header, 0xFFFE);
    u16(header, 9);
    u16(header, 6);
    zeros(header, 6);
    // Directory sector count 0, the FAT count, the directory's sector and transaction 0. Then come
    // the cutoff, an empty mini FAT (end of chain, count 0), and the DIFAT's start and count.
    u32(header, 0);
    u32(header, static_cast<std::uint32_t>(fatSectors));
    u32(header, static_cast<std::uint32_t>(directorySector));
    u32(header, 0);
    u32(header, static_cast<std::uint32_t>(kMiniStreamCutoff));
    u32(header, kEndOfChain);
    u32(header, 0);
    u32(header, difatSectors ? static_cast<std::uint32_t>(firstDifatSector) : kEndOfChain);
    u32(header, static_cast<std::uint32_t>(difatSectors));
    // The header lists the first 109 FAT sectors; unused slots are marked free.
    for (qsizetype i = 0; i < kHeaderDifatSlots; ++i)
        u32(header, i < fatSectors ? static_cast<std::uint32_t>(firstFatSector + i) : kFreeSect);
    if (!put(out, header))
        return false;

    for (const QByteArray& part : streamParts) {
        if (!put(out, part))
            return false;
    }
    // Pads to whole sectors; this padding includes the zeros that bring a short stream up to the
    // cutoff.
    if (const qsizetype pad = streamSectors * kSectorSize - written;
        pad > 0 && !put(out, QByteArray(pad, '\0')))
        return false;

    QByteArray directory;
    directory.reserve(kSectorSize);
    // The root (type 5) has child 1, the stream entry (type 2), which starts at sector 0. The root
    // has no mini stream, so its start is end of chain and its size 0. Two empty entries fill the
    // 512-byte sector (4 × 128).
    directoryEntry(directory, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directoryEntry(directory, streamName, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize));
    emptyDirectoryEntry(directory);
    emptyDirectoryEntry(directory);
    if (!put(out, directory))
        return false;

    QByteArray fat;
    fat.reserve(fatSectors * kSectorSize);
    // Each stream sector points to the next and the last ends the chain; for 8 sectors that is 1…7
    // and then end of chain.
    for (qsizetype s = 0; s < streamSectors; ++s)
        u32(fat, s + 1 < streamSectors ? static_cast<std::uint32_t>(s + 1) : kEndOfChain);
    u32(fat, kEndOfChain); // the directory
    for (qsizetype s = 0; s < fatSectors; ++s)
        u32(fat, kFatSect);
    for (qsizetype s = 0; s < difatSectors; ++s)
        u32(fat, kDifSect);
    // The rest of the last FAT sector is filled with free entries.
    while (fat.size() < fatSectors * kSectorSize)
        u32(fat, kFreeSect);
    if (!put(out, fat))
        return false;

    QByteArray difat;
    difat.reserve(difatSectors * kSectorSize);
    // The DIFAT continues numbering FAT sectors from the 110th. Each of its sectors holds 127
    // numbers, then the next DIFAT sector or end of chain.
    qsizetype next = kHeaderDifatSlots;
    for (qsizetype d = 0; d < difatSectors; ++d) {
        for (qsizetype i = 0; i < kEntriesPerSector - 1; ++i, ++next)
            u32(difat, next < fatSectors ? static_cast<std::uint32_t>(firstFatSector + next) : kFreeSect);
        u32(difat, d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifatSector + d + 1) : kEndOfChain);
    }
    return put(out, difat);
}

/*
 * Writes and checks the byte framing between the workbook reader child and the program. writeRows
 * and writeRefusal produce the opening, the frames and the closing count. decode accepts only
 * bytes that keep to that order exactly. decode walks the frames once, keeping the rows built so
 * far and whether a refusal was seen, and returns nullopt at the first frame that breaks a rule.
 */
#include "xls/WorkbookStream.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

namespace {
constexpr char kRow = 'R';
constexpr char kCell = 'C';
constexpr char kRefusal = 'E';
constexpr char kEnd = 'Z';
// One kind byte plus the four length bytes.
constexpr qsizetype kHeader = 5;

bool writeFrame(QIODevice& out, char kind, QByteArrayView bytes) {
    char header[kHeader];
    header[0] = kind;
    qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), header + 1);
    // An empty payload writes only the header, as every row frame does.
    return out.write(header, kHeader) == kHeader &&
           (bytes.isEmpty() || out.write(bytes.data(), bytes.size()) == bytes.size());
}

bool writeEnd(QIODevice& out, qsizetype rows) {
    char count[4];
    qToLittleEndian<quint32>(static_cast<quint32>(rows), count);
    return writeFrame(out, kEnd, QByteArrayView(count, 4));
}

std::optional<QString> utf8(QByteArrayView bytes) {
    // a cell may start with U+FEFF: it is text, not a byte order mark to drop
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Invalid UTF-8 sets hasError, which decode treats as a malformed stream rather than replacing
    // characters.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
} // namespace

const QByteArray& WorkbookStream::opening() {
    static const QByteArray bytes("VTR-XLS1", 8);
    return bytes;
}

// For one row holding the cell "a", the bytes are the eight-byte opening, R with length 0, C with
// length 1 and "a", then Z with length 4 and the count 1: 28 bytes in all.
bool WorkbookStream::writeRows(QIODevice& out, const QList<QStringList>& rows) {
    // Each write stops at the first short write and returns false, leaving whatever was already
    // written on the device.
    if (out.write(opening()) != opening().size())
        return false;
    for (const QStringList& row : rows) {
        if (!writeFrame(out, kRow, {}))
            return false;
        for (const QString& cell : row)
            if (!writeFrame(out, kCell, cell.toUtf8()))
                return false;
    }
    return writeEnd(out, rows.size());
}

bool WorkbookStream::writeRefusal(QIODevice& out, const QString& reason) {
    // A refusal carries no rows, so its end frame counts 0, which decode then matches against the
    // empty row list.
    return out.write(opening()) == opening().size() && writeFrame(out, kRefusal, reason.toUtf8()) &&
           writeEnd(out, 0);
}

std::optional<WorkbookStream::Sheet> WorkbookStream::decode(QByteArrayView bytes) {
    if (!bytes.startsWith(opening()))
        return std::nullopt;
    Sheet sheet;
    bool refused = false;
    // If the loop runs out of bytes without meeting an end frame, the stream was cut short.
    for (qsizetype at = opening().size(); at < bytes.size();) {
        if (bytes.size() - at < kHeader)
            return std::nullopt;
        const char kind = bytes[at];
        const quint32 length = qFromLittleEndian<quint32>(bytes.data() + at + 1);
        at += kHeader;
        // The comparison is done in 64 bits, so a huge length from a broken header cannot wrap at
        // past the buffer.
        if (length > static_cast<quint64>(bytes.size() - at))
            return std::nullopt;
        const QByteArrayView payload = bytes.sliced(at, length);
        at += length;
        switch (kind) {
        case kRow:
            // Row frames carry no bytes, and none may follow a refusal.
            if (length != 0 || refused)
                return std::nullopt;
            sheet.rows.append(QStringList());
            break;
        case kCell: {
            // A cell before any row frame has no row to join.
            if (sheet.rows.isEmpty())
                return std::nullopt;
            std::optional<QString> text = utf8(payload);
            if (!text)
                return std::nullopt;
            sheet.rows.last().append(std::move(*text));
            break;
        }
        case kRefusal: {
            std::optional<QString> text = utf8(payload);
            // A refusal must come before any row, only once, and must say something other than
            // blanks.
            if (refused || !sheet.rows.isEmpty() || !text || text->trimmed().isEmpty())
                return std::nullopt;
            sheet.refusal = std::move(*text);
            refused = true;
            break;
        }
        case kEnd:
            // The end frame must be the last bytes and must count exactly the rows received, so
            // dropped or extra row frames are caught.
            if (length != 4 || at != bytes.size() ||
                qFromLittleEndian<quint32>(payload.data()) != static_cast<quint64>(sheet.rows.size()))
                return std::nullopt;
            return sheet;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt; // cut short: no end
}

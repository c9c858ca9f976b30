#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// A compound file (version 3, 512-byte sectors) holding one stream under its root storage: the
// container of a legacy .xls workbook. Streams under 4096 bytes are padded with zeros to that
// size so that no mini stream is needed; the reader of the stream must accept trailing zeros.
// Large files get DIFAT sectors once the header's 109 FAT slots are full.
class CompoundFile {
public:
    static constexpr qsizetype kSectorSize = 512;
    static constexpr qsizetype kMiniStreamCutoff = 4096;

    // The stream is the parts one after another. False when the device refused a write.
    static bool write(QIODevice& out, const QString& streamName, const QList<QByteArray>& streamParts);
};

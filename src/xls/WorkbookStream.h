#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// How the workbook reader's child process hands a sheet to the program: a fixed opening, then
// frames of a one-byte kind, a four-byte little-endian length and that many bytes:
//   'R'  a row starts (no bytes)
//   'C'  a cell of the current row: its text in UTF-8
//   'E'  the workbook is refused: the reason, in UTF-8, for the operator (no row beside it)
//   'Z'  the end: the number of rows, four bytes little-endian; nothing may follow it
// Whatever does not keep to this exactly (cut short, a wrong length or count, text that is not
// UTF-8, bytes after the end) is malformed: the child broke down while writing it.
class WorkbookStream {
public:
    struct Sheet {
        QList<QStringList> rows;
        QString refusal; // empty when the rows were read
    };

    static bool writeRows(QIODevice& out, const QList<QStringList>& rows);
    static bool writeRefusal(QIODevice& out, const QString& reason);

    // nullopt when the bytes are malformed
    static std::optional<Sheet> decode(QByteArrayView bytes);

    static const QByteArray& opening();
};

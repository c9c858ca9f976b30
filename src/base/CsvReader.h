#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads a CSV file as shops save it from a spreadsheet: UTF-8 with or without a byte order mark,
// or GBK (what a Chinese Excel writes), told apart by the bytes; fields separated by commas,
// semicolons or tabs, whichever the first line uses most; fields in double quotes may hold the
// separator, line breaks and doubled quotes. Every field is text as it stands: a field starting
// with "=" is data, never a formula.
class CsvReader {
public:
    // Longer fields are refused: what one cell of a worksheet can hold.
    static constexpr int kMaxFieldLength = 32767;

    enum class Encoding { Utf8, Utf8Bom, Gbk };
    struct Result {
        QList<QStringList> rows; // lines, each with its fields; no line for the end of the file
        QString error;           // empty when the file was read; else what is wrong, for the operator
        Encoding encoding = Encoding::Utf8;
        QChar separator = QLatin1Char(',');
    };
    static Result read(const QByteArray& bytes);

    // How the screen names an encoding and a separator.
    static QString encodingName(Encoding encoding);
    static QString separatorName(QChar separator);
};

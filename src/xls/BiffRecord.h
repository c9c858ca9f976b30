#pragma once

#include "xls/LittleEndian.h"

#include <QByteArray>

#include <cstdint>

// Record types of a BIFF8 workbook stream, and how a record is laid out: type, length, data.
namespace BiffRecord {
constexpr qsizetype kMaxData = 8224;

enum Type : std::uint16_t {
    Bof = 0x0809,
    Eof = 0x000A,
    Codepage = 0x0042,
    Window1 = 0x003D,
    Font = 0x0031,
    Xf = 0x00E0,
    Style = 0x0293,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    ExtSst = 0x00FF,
    Continue = 0x003C,
    WsBool = 0x0081,
    Dimensions = 0x0200,
    ColInfo = 0x007D,
    LabelSst = 0x00FD,
    Number = 0x0203,
    Rk = 0x027E,
    Window2 = 0x023E,
};

inline void append(QByteArray& out, Type type, const QByteArray& data) {
    LittleEndian::u16(out, type);
    LittleEndian::u16(out, static_cast<std::uint16_t>(data.size()));
    out.append(data);
}
} // namespace BiffRecord

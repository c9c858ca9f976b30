/*
 * Inline helpers that append fixed-width values low byte first. The set functions overwrite bytes
 * already appended at a given offset, so a length placeholder can be patched once the body after
 * it is written.
 */
#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>

// Appends and patches little-endian integers and doubles, the byte order of .xls files.
namespace LittleEndian {
inline void u8(QByteArray& out, std::uint8_t v) {
    out.append(static_cast<char>(v));
}
inline void u16(QByteArray& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.append(b, 2);
}
inline void u32(QByteArray& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.append(b, 4);
}
inline void f64(QByteArray& out, double v) {
    std::uint64_t bits = 0;
    // The double's bits are copied whole and the low word is written first, so the 8 bytes come
    // out little-endian whatever the host's order.
    std::memcpy(&bits, &v, sizeof bits);
    u32(out, static_cast<std::uint32_t>(bits));
    u32(out, static_cast<std::uint32_t>(bits >> 32));
}
inline void zeros(QByteArray& out, qsizetype count) {
    out.append(count, '\0');
}
// The offset must leave room for the value within out's current size; these functions only
// overwrite and never append.
inline void setU16(QByteArray& out, qsizetype at, std::uint16_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}
inline void setU32(QByteArray& out, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// UTF-16LE code units of a text.
inline void utf16(QByteArray& out, const QChar* chars, qsizetype count) {
    // Each QChar is one code unit, so a surrogate pair takes four bytes; no terminator is added.
    for (qsizetype i = 0; i < count; ++i)
        u16(out, chars[i].unicode());
}
} // namespace LittleEndian

/*
 * Converts text to and from GBK through iconv. Encoding keeps one conversion descriptor per thread
 * and converts in 256-byte chunks. Each character GBK cannot hold becomes one "?", so the output
 * can still be printed and measured, and byteLength is simply the size of that output. Decoding
 * opens its own descriptor on each call and refuses the whole input on any sequence it cannot
 * convert.
 */
#include "base/Gbk.h"

#include <iconv.h>

#include <cerrno>

namespace {
class Converter {
public:
    Converter() : cd_(iconv_open("GBK", "UTF-8")) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Gives the length of a UTF-8 sequence from its lead byte: 0xxxxxxx is one byte, 110xxxxx two,
// 1110xxxx three, 11110xxx four. Any other byte counts as one, so a skip always moves forward.
int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}
} // namespace

QByteArray Gbk::encode(const QString& text) {
    // thread_local because an iconv descriptor carries conversion state and is never shared
    // between threads here.
    thread_local Converter converter;
    QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size() * 2);
    if (converter.get() == reinterpret_cast<iconv_t>(-1))
        return in; // no GBK tables on this system: nothing sensible to do
    // Resets the descriptor's shift state, which may be left over from an earlier call on this
    // thread.
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char buffer[256];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t r = iconv(converter.get(), &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - dstLeft));
        if (r == static_cast<size_t>(-1)) {
            // E2BIG only means the chunk buffer filled up; its bytes were already appended above,
            // so the loop goes on converting the rest.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: a character GBK cannot hold
            const int skip = std::min<size_t>(utf8SequenceLength(static_cast<unsigned char>(*src)), srcLeft);
            src += skip;
            srcLeft -= skip;
            out.append('?');
        }
    }
    return out;
}

int Gbk::byteLength(const QString& text) {
    return static_cast<int>(encode(text).size());
}

std::optional<QString> Gbk::decode(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray in = bytes;
    QByteArray out;
    out.resize(in.size() * 2 + 16); // a GBK character of two bytes is three in UTF-8, one byte stays one
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || srcLeft != 0)
        return std::nullopt;
    out.resize(out.size() - static_cast<qsizetype>(dstLeft));
    return QString::fromUtf8(out);
}

#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <QString>

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// Helpers shared by the fuzz targets: Qt's application object, texts drawn from the input, GBK decoding, and
// a property check that stops the run (libFuzzer then keeps the input as a crash file).
namespace FuzzInput {

[[noreturn]] inline void fail(const char* file, int line, const char* condition, const QString& detail) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n    %s\n", file, line, condition,
                 qUtf8Printable(detail));
    std::fflush(stderr);
    std::abort();
}

// GBK bytes back to text; nullopt when they are not valid GBK.
inline std::optional<QString> decodeGbk(const QByteArray& bytes) {
    static iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 3 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    out.truncate(out.size() - static_cast<qsizetype>(dstLeft));
    return QString::fromUtf8(out);
}

inline void startQt() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A text of at most maxBytes input bytes: UTF-8 most of the time (ASCII, Chinese, emoji), or raw
// UTF-16 code units (lone surrogates, control characters, anything).
inline QString text(FuzzedDataProvider& in, size_t maxBytes) {
    const bool raw = in.ConsumeIntegralInRange<int>(0, 3) == 0;
    const std::string bytes = in.ConsumeRandomLengthString(maxBytes);
    if (!raw)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size() / 2));
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        s.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8))));
    return s;
}

// The rest of the input as UTF-8 text.
inline QString rest(FuzzedDataProvider& in) {
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace FuzzInput

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzInput::fail(__FILE__, __LINE__, #condition, (detail));                                       \
    } while (false)

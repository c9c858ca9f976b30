#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// GBK, the encoding of receipt printers and of receipt column widths. Characters that GBK cannot
// hold (emoji, say) become "?".
class Gbk {
public:
    static QByteArray encode(const QString& text);
    static int byteLength(const QString& text);
    // GBK bytes read back; nullopt when they are not GBK (a byte sequence GBK does not define).
    static std::optional<QString> decode(const QByteArray& bytes);
};

#pragma once

#include <QByteArray>
#include <QString>

// GBK, the encoding of receipt printers and of receipt column widths. Characters that GBK cannot
// hold (emoji, say) become "?".
class Gbk {
public:
    static QByteArray encode(const QString& text);
    static int byteLength(const QString& text);
};

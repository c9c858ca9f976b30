/*
 * isStorable walks the UTF-16 code units. It accepts a high surrogate only when a low one follows
 * and then steps over the pair; a NUL or a lone low surrogate is refused. check applies this to
 * the bound values and throws on the first failure.
 */
#include "base/InputRefused.h"

InputRefused::InputRefused() : std::runtime_error("input refused") {}

QString InputRefused::text() const {
    return QStringLiteral("输入的内容含有无法保存的字符，请修改后再试！");
}

bool InputRefused::isStorable(const QString& text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isNull())
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 == n || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

void InputRefused::check(const QVariantList& values) {
    for (const QVariant& v : values) {
        // Only QString values are examined; values of any other type pass.
        if (v.typeId() == QMetaType::QString && !isStorable(v.toString()))
            throw InputRefused();
    }
}

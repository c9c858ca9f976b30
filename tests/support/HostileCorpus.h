#pragma once

#include <QList>
#include <QString>
#include <QTest>

// Texts an operator (or a barcode scanner, or a paste) can put into a field that the screens must
// survive: quoting, SQL and LIKE metacharacters, very long text, control characters, characters
// outside GBK and outside the Basic Multilingual Plane, odd amounts and impossible dates.
namespace HostileCorpus {

struct Input {
    const char* tag;
    QString text;
};

inline QList<Input> texts() {
    return {
        {"quotes", QStringLiteral("O'Brien \"Bob\"")},
        {"sql drop", QStringLiteral("'; DROP TABLE User_Info; --")},
        {"sql or", QStringLiteral("1' OR '1'='1")},
        {"like chars", QStringLiteral("100%_a\\b")},
        {"long", QString(10000, QLatin1Char('x'))},
        {"nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"tab crlf esc", QStringLiteral("a\tb\r\nc\x1b[0m")},
        {"lone surrogate", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")},
        {"emoji", QStringLiteral("茶😀")},
        {"ext b", QStringLiteral("𠀀")},
        {"snowman", QStringLiteral("☃")},
        {"fullwidth digits", QStringLiteral("１２３")},
    };
}

inline QList<Input> amounts() {
    return {
        {"plus", QStringLiteral("+5")},
        {"minus zero", QStringLiteral("-0")},
        {"exponent", QStringLiteral("1e3")},
        {"negative exponent", QStringLiteral("1E-2")},
        {"spaces", QStringLiteral(" 5 ")},
        {"trailing point", QStringLiteral("5.")},
        {"leading point", QStringLiteral(".5")},
        {"hex", QStringLiteral("0x10")},
        {"huge", QStringLiteral("99999999999999999999")},
        {"huge negative", QStringLiteral("-99999999999999999999")},
        {"fullwidth amount", QStringLiteral("１２３")},
        {"nul amount", QStringLiteral("5") + QChar(0)},
    };
}

inline QList<Input> dates() {
    return {
        {"feb 30", QStringLiteral("2025-02-30")},
        {"month 13", QStringLiteral("2025-13-01")},
        {"not a date", QStringLiteral("'; DROP TABLE User_Info; --")},
    };
}

inline QList<Input> all() {
    return texts() + amounts() + dates();
}

// Rows of a _data() table with one QString column named "text".
inline void addRows(const QList<Input>& inputs) {
    QTest::addColumn<QString>("text");
    for (const Input& i : inputs)
        QTest::newRow(i.tag) << i.text;
}

} // namespace HostileCorpus

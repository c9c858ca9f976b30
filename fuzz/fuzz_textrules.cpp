// The text rules every screen applies to typed text, and the GBK conversion of receipts.
//   SanitizeText   every ASCII apostrophe becomes "’", nothing else changes
//   CleanText      SanitizeText of the trimmed text; cleaning twice changes nothing more
//   IsDigitsText, IsNumericText   agree with a character-by-character reading
//   Gbk::encode    byteLength is its size; one or two bytes a character; ASCII unchanged; encoding
//                  two pieces gives the pieces' bytes one after the other; the bytes are valid
//                  GBK and decode to the text, each character GBK cannot hold read as "?"
#include "FuzzInput.h"

#include "base/Gbk.h"
#include "base/TextRules.h"

#include <QList>

namespace {
const QChar kApostrophe = QLatin1Char('\'');
const QChar kFullWidthApostrophe = QChar(0x2019);

QString show(const QString& s) {
    QStringList units;
    for (const QChar c : s)
        units << QString::number(c.unicode(), 16);
    return units.join(QLatin1Char(' '));
}

// The text cut into characters: a surrogate pair is one, a lone surrogate one on its own.
QStringList characters(const QString& s) {
    QStringList out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out << s.mid(i, 2);
            ++i;
        } else {
            out << QString(s[i]);
        }
    }
    return out;
}

void checkSanitize(const QString& text) {
    const QString s = SanitizeText(text);
    FUZZ_CHECK(s.size() == text.size(), show(text));
    for (qsizetype i = 0; i < s.size(); ++i)
        FUZZ_CHECK(s[i] == (text[i] == kApostrophe ? kFullWidthApostrophe : text[i]),
                   show(text) + QStringLiteral(" at %1").arg(i));
    FUZZ_CHECK(!s.contains(kApostrophe), show(text));

    const QString clean = CleanText(text);
    FUZZ_CHECK(clean == SanitizeText(text.trimmed()), show(text));
    FUZZ_CHECK(CleanText(clean) == clean, show(text));
    FUZZ_CHECK(clean.isEmpty() || (!clean.front().isSpace() && !clean.back().isSpace()), show(text));
}

void checkNumeric(const QString& text) {
    bool digits = true;
    bool numeric = true;
    for (const QChar c : text) {
        const bool digit = c.unicode() >= u'0' && c.unicode() <= u'9';
        digits = digits && digit;
        numeric = numeric && (digit || c.unicode() == u'.');
    }
    FUZZ_CHECK(IsDigitsText(text) == digits, show(text));
    FUZZ_CHECK(IsNumericText(text) == numeric, show(text));
}

void checkGbk(const QString& text, size_t cut) {
    const QByteArray bytes = Gbk::encode(text);
    FUZZ_CHECK(Gbk::byteLength(text) == bytes.size(), show(text));

    const QStringList chars = characters(text);
    QByteArray joined;
    QString expected;
    for (const QString& c : chars) {
        const QByteArray b = Gbk::encode(c);
        FUZZ_CHECK(b.size() == 1 || b.size() == 2, show(c));
        if (c.size() == 1 && c[0].unicode() < 0x80)
            FUZZ_CHECK(b == c.toLatin1(), show(c));
        if (b == "?" && c != QLatin1String("?"))
            expected += QLatin1Char('?');
        else
            expected += c;
        joined += b;
    }
    FUZZ_CHECK(joined == bytes, show(text));

    // any cut between two characters
    if (!chars.isEmpty()) {
        const qsizetype at = static_cast<qsizetype>(cut % static_cast<size_t>(chars.size() + 1));
        const QString head = chars.mid(0, at).join(QString());
        const QString tail = chars.mid(at).join(QString());
        FUZZ_CHECK(Gbk::encode(head) + Gbk::encode(tail) == bytes, show(text));
    }

    const std::optional<QString> decoded = FuzzInput::decodeGbk(bytes);
    FUZZ_CHECK(decoded.has_value(), show(text));
    FUZZ_CHECK(*decoded == expected, show(text) + QStringLiteral(" decoded as ") + show(*decoded));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto cut = in.ConsumeIntegral<std::uint16_t>();
    const QString text = FuzzInput::text(in, 4096);
    checkSanitize(text);
    checkNumeric(text);
    checkGbk(text, cut);
    return 0;
}

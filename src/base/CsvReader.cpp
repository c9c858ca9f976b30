/*
 * Turns the bytes of a CSV file into rows of text fields, or into an error text saying why not.
 * read rejects empty, UTF-16 and binary input. It decodes UTF-8 after its mark, plain UTF-8, or
 * GBK when plain UTF-8 fails. It then picks the separator from the first line and walks the text
 * once as a small state machine over quoted and unquoted fields. Every error leaves rows empty.
 * encodingName and separatorName give display names for what read found.
 */
#include "base/CsvReader.h"

#include "base/Gbk.h"

#include <QStringDecoder>

namespace {
// The separator the first line uses most, outside quotes; a comma when it uses none.
QChar mostUsedSeparator(const QString& text) {
    int counts[3] = {0, 0, 0};
    const QChar candidates[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote toggles twice and so leaves the state unchanged.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i] ? 1 : 0;
    }
    int best = 0;
    // Only a strictly greater count replaces the best, so ties go to the earlier candidate:
    // "a;b,c" counts one of each and gives a comma.
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

QString csvTooLong(int line, int column) {
    return QStringLiteral("第%1行第%2列的内容太长（超过%3个字符），文件不能导入。")
        .arg(line)
        .arg(column)
        .arg(CsvReader::kMaxFieldLength);
}
} // namespace

CsvReader::Result CsvReader::read(const QByteArray& bytes) {
    Result result;
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("文件是空的，没有可导入的数据。");
        return result;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        result.error = QStringLiteral("文件是UTF-16编码，请另存为UTF-8或GBK编码的CSV文件。");
        return result;
    }
    // A NUL byte marks the input as binary, and it is refused before any decoding.
    if (bytes.contains('\0')) {
        result.error = QStringLiteral("文件不是.xls文件，也不是CSV文本文件。");
        return result;
    }
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        result.encoding = Encoding::Utf8Bom;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes.mid(3));
        if (utf8.hasError()) {
            result.error = QStringLiteral("文件的编码不对：以UTF-8标记开头，却含有不是UTF-8的字节。");
            return result;
        }
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Plain UTF-8 is tried first; when it decodes cleanly, result.encoding keeps its default.
        text = utf8(bytes);
        if (utf8.hasError()) {
            const std::optional<QString> gbk = Gbk::decode(bytes);
            if (!gbk) {
                result.error = QStringLiteral("文件的编码无法识别：CSV文件只能是UTF-8或GBK编码。");
                return result;
            }
            result.encoding = Encoding::Gbk;
            text = *gbk;
        }
    }
    // Text that is only whitespace counts as empty and gets the same message as zero bytes.
    if (text.trimmed().isEmpty()) {
        result.error = QStringLiteral("文件是空的，没有可导入的数据。");
        return result;
    }
    const QChar sep = mostUsedSeparator(text);
    result.separator = sep;

    QStringList row;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the field began with a quote
    int line = 1;             // the line the current row began on
    int quoteLine = 0;        // where an open quote began
    int physical = 1;
    const auto endField = [&]() -> bool {
        if (field.size() > kMaxFieldLength) {
            // The column reported is the number of fields already in the row, plus one.
            result.error = csvTooLong(line, static_cast<int>(row.size()) + 1);
            return false;
        }
        row << field;
        field.clear();
        wasQuoted = false;
        return true;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote stands for one literal quote, and both characters
                // are consumed.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // Text after the closing quote joins the same field, so "ab"c gives abc.
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++physical;
                field += c;
            }
            if (field.size() > kMaxFieldLength) {
                result.error = csvTooLong(line, static_cast<int>(row.size()) + 1);
                result.rows.clear();
                return result;
            }
            continue;
        }
        // A quote opens quoting only at the very start of a field, and only once; a"b keeps its
        // quote as text.
        if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
            quoteLine = physical;
        } else if (c == sep) {
            if (!endField()) {
                result.rows.clear();
                return result;
            }
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one line break; a blank line still yields a row holding one empty
            // field.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (!endField()) {
                result.rows.clear();
                return result;
            }
            result.rows << row;
            row.clear();
            ++physical;
            line = physical;
        } else {
            field += c;
            if (field.size() > kMaxFieldLength) {
                result.error = csvTooLong(line, static_cast<int>(row.size()) + 1);
                result.rows.clear();
                return result;
            }
        }
    }
    if (quoted) {
        result.error = QStringLiteral("第%1行的引号没有结束，文件可能不完整。").arg(quoteLine);
        result.rows.clear();
        return result;
    }
    // Flushes a last row that has no trailing line break; wasQuoted keeps a final "" field that
    // would otherwise look empty.
    if (!field.isEmpty() || !row.isEmpty() || wasQuoted) {
        if (!endField()) {
            result.rows.clear();
            return result;
        }
        result.rows << row;
    }
    return result;
}

QString CsvReader::encodingName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8Bom:
        return QStringLiteral("UTF-8（带BOM）");
    case Encoding::Gbk:
        return QStringLiteral("GBK");
    case Encoding::Utf8:
        break;
    }
    return QStringLiteral("UTF-8");
}

QString CsvReader::separatorName(QChar separator) {
    if (separator == QLatin1Char(';'))
        return QStringLiteral("分号");
    if (separator == QLatin1Char('\t'))
        return QStringLiteral("制表符");
    // Any other character, the comma included, is named as a comma.
    return QStringLiteral("逗号");
}

/*
 * Checks a written .xls file against the workbook a test expects by running outside readers as
 * child processes and comparing what each reports. xlrd and FreeXL print the workbook as JSON
 * (BIFF version, code page, warnings, and for each sheet a name, size and cell grid), which
 * checkJsonReader parses and compareJson walks. ssconvert instead writes one CSV per sheet, which
 * checkSsconvert reads back through parseCsv. Both paths size each sheet with usedRows and look
 * cells up with expectedAt, so cells past the expected grid count as empty. Each step returns an
 * empty string on success or the first difference it finds.
 */
#include "XlsReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// run() kills a reader that has not finished within this time and reports that it did not finish.
constexpr int kReaderTimeoutMs = 240000;

// Returns an empty string when the program exits normally with code 0, and a one-line reason
// otherwise. Once the process finishes, its stdout goes to out and its stderr goes to err when err
// is given; stderr is also quoted in the failure text.
QString run(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err = nullptr) {
    // An empty program path is reported as a missing reader instead of being started.
    if (program.isEmpty())
        return QStringLiteral("a reader is not installed (tools/install-deps.sh --test)");
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return program + QStringLiteral(" could not be started");
    // On timeout the child is killed and waited for before returning, so no reader process is left
    // running.
    if (!p.waitForFinished(kReaderTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return program + QStringLiteral(" did not finish");
    }
    *out = p.readAllStandardOutput();
    const QByteArray stderrText = p.readAllStandardError();
    if (err)
        *err = stderrText;
    // An abnormal exit or any nonzero exit code is a failure, and the message carries both the
    // code and the reader's stderr.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 failed (%2): %3")
            .arg(program)
            .arg(p.exitCode())
            .arg(QString::fromUtf8(stderrText));
    return {};
}

// Rows up to the last one holding a cell.
int usedRows(const XlsSheet& s) {
    // Scans upward from the bottom, so trailing all-empty rows are not counted. For example, rows
    // {captions, [Empty, Empty]} give 1, and a sheet with no non-empty cell gives 0.
    for (int r = static_cast<int>(s.rows.size()); r > 0; --r) {
        for (const XlsCell& c : s.rows[r - 1]) {
            if (c.kind != XlsCell::Empty)
                return r;
        }
    }
    return 0;
}

// Positions outside the expected grid, including the ends of short rows, read as a default
// XlsCell, which is Empty.
XlsCell expectedAt(const XlsSheet& s, int r, int c) {
    if (r < s.rows.size() && c < s.rows[r].size())
        return s.rows[r][c];
    return {};
}

// Empty accepts null, undefined or an empty string. Empty text also accepts null or undefined. A
// number must be a JSON number equal to the exact double, so 88 matches 88.0 but not "88".
bool sameCell(const XlsCell& want, const QJsonValue& got) {
    switch (want.kind) {
    case XlsCell::Empty:
        return got.isNull() || got.isUndefined() || (got.isString() && got.toString().isEmpty());
    case XlsCell::Text:
        if (want.text.isEmpty() && (got.isNull() || got.isUndefined()))
            return true;
        return got.isString() && got.toString() == want.text;
    case XlsCell::Number:
        return got.isDouble() && got.toDouble() == want.number;
    }
    return false;
}

QString where(const QString& reader, const XlsSheet& s, int r, int c) {
    // The indices are 1-based: reader "xlrd", sheet "Sheet1", r 0 and c 2 give "xlrd:
    // Sheet1!R1C3".
    return QStringLiteral("%1: %2!R%3C%4").arg(reader, s.name).arg(r + 1).arg(c + 1);
}

// Checks in a fixed order and stops at the first mismatch: BIFF version, code page, a non-empty
// warnings field, sheet count, then for each sheet its name, its size and its cells row by row.
QString compareJson(const QString& reader, const QJsonObject& book, const XlsBook& expected, int biff,
                    int codepage) {
    if (book.value(QStringLiteral("biff")).toInt() != biff)
        return reader + QStringLiteral(": BIFF version %1").arg(book.value(QStringLiteral("biff")).toInt());
    if (book.value(QStringLiteral("codepage")).toInt() != codepage)
        return reader + QStringLiteral(": code page %1").arg(book.value(QStringLiteral("codepage")).toInt());
    if (const QString w = book.value(QStringLiteral("warnings")).toString(); !w.isEmpty())
        return reader + QStringLiteral(" warned: ") + w;
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    if (sheets.size() != expected.size())
        return reader + QStringLiteral(": %1 sheets instead of %2").arg(sheets.size()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const XlsSheet& want = expected[i];
        const QJsonObject got = sheets[i].toObject();
        if (got.value(QStringLiteral("name")).toString() != want.name)
            return reader + QStringLiteral(": sheet %1 is named %2")
                                .arg(i + 1)
                                .arg(got.value(QStringLiteral("name")).toString());
        const int rows = got.value(QStringLiteral("rows")).toInt();
        const int columns = got.value(QStringLiteral("columns")).toInt();
        const int wantRows = usedRows(want);
        // A sheet whose expected cells are all empty must read as 0 x 0, not as blank rows under
        // the caption width.
        const int wantColumns = wantRows ? want.columns : 0;
        if (rows != wantRows || columns != wantColumns)
            return QStringLiteral("%1: %2 is %3 x %4 instead of %5 x %6")
                .arg(reader, want.name)
                .arg(rows)
                .arg(columns)
                .arg(wantRows)
                .arg(wantColumns);
        const QJsonArray cells = got.value(QStringLiteral("cells")).toArray();
        for (int r = 0; r < rows; ++r) {
            const QJsonArray row = cells[r].toArray();
            for (int c = 0; c < columns; ++c) {
                const XlsCell w = expectedAt(want, r, c);
                const QJsonValue g = row[c];
                // The read value is shown by wrapping it in a one-element array, because a
                // QJsonDocument holds only an array or an object; a stray "b" prints as ["b"].
                if (!sameCell(w, g))
                    return where(reader, want, r, c) +
                           QStringLiteral(": expected %1, read %2")
                               .arg(w.describe(),
                                    QString::fromUtf8(
                                        QJsonDocument(QJsonArray{g}).toJson(QJsonDocument::Compact)));
            }
        }
    }
    return {};
}

QString checkJsonReader(const QString& reader, const QString& program, const QStringList& args,
                        const XlsBook& expected, int biff, int codepage) {
    QByteArray out;
    if (const QString e = run(program, args, &out); !e.isEmpty())
        return reader + QStringLiteral(": ") + e;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    if (error.error != QJsonParseError::NoError)
        return reader + QStringLiteral(": unreadable output: ") + error.errorString();
    // A top-level value that is not an object gives an empty object. Its missing fields read as 0,
    // which fails the version check first.
    return compareJson(reader, doc.object(), expected, biff, codepage);
}

// RFC 4180 records: fields separated by commas, quoted when they hold a comma, quote or line break.
QList<QStringList> parseCsv(const QString& text) {
    // Parses one character at a time. While quoted is true, commas and line breaks are kept as
    // text, and a doubled quote yields one quote. Outside quotes, a comma ends the field, a
    // newline ends the record and carriage returns are dropped, so CRLF and LF files parse alike.
    // For example, a,"b,""c"""CRLF gives one record: a and b,"c".
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // any tells whether characters follow the last newline. Text ending in a newline adds no empty
    // final record, text without one still keeps its last record, and empty text gives no records.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        any = true;
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (ch == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else if (ch != QLatin1Char('\r')) {
            field += ch;
        }
    }
    if (any) {
        row << field;
        rows << row;
    }
    return rows;
}

// CSV carries no types, so numbers are compared by parsing the text: "88" and "88.0" both match
// 88, and an unparsable field never matches a number.
bool sameCsvCell(const XlsCell& want, const QString& got) {
    switch (want.kind) {
    case XlsCell::Empty:
        return got.isEmpty();
    case XlsCell::Text:
        return got == want.text;
    case XlsCell::Number: {
        bool ok = false;
        const double d = got.toDouble(&ok);
        return ok && d == want.number;
    }
    }
    return false;
}

// The temporary directory and the CSV files in it are removed when dir goes out of scope.
QString checkSsconvert(const QString& path, const XlsBook& expected) {
    const QString reader = QStringLiteral("ssconvert");
    QTemporaryDir dir;
    QByteArray out, err;
    // The %s is filled in for each sheet, so the loop below expects each sheet as its name
    // followed by .csv.
    const QString pattern = dir.filePath(QStringLiteral("%s.csv"));
    if (const QString e = run(QStringLiteral(VTR_SSCONVERT),
                              {QStringLiteral("-S"), QStringLiteral("-T"),
                               QStringLiteral("Gnumeric_stf:stf_csv"), path, pattern},
                              &out, &err);
        !e.isEmpty())
        return reader + QStringLiteral(": ") + e;
    // gnumeric lacks the metrics of Chinese fonts and guesses them for the column widths: that is
    // about the reader, not the file; any other warning is
    QStringList warnings;
    // Lines are kept as warnings unless they carry the font-width message.
    for (const QString& line : QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.contains(QStringLiteral("unknown widths for font")))
            warnings << line;
    if (!warnings.isEmpty())
        return reader + QStringLiteral(" warned: ") + warnings.join(QLatin1Char('\n'));
    // Counting the CSV files catches extra or missing sheets before any sheet is opened by name.
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    if (files.size() != expected.size())
        return reader + QStringLiteral(": %1 sheets instead of %2").arg(files.size()).arg(expected.size());
    for (const XlsSheet& want : expected) {
        QFile f(dir.filePath(want.name + QStringLiteral(".csv")));
        if (!f.open(QIODevice::ReadOnly))
            return reader + QStringLiteral(": no sheet ") + want.name;
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(f.readAll()));
        const int wantRows = usedRows(want);
        // The record count must equal the used rows, because trailing empty rows produce no CSV
        // record.
        if (rows.size() != wantRows)
            return QStringLiteral("%1: %2 has %3 rows instead of %4")
                .arg(reader, want.name)
                .arg(rows.size())
                .arg(wantRows);
        for (int r = 0; r < wantRows; ++r) {
            // Each record is walked to the wider of the caption width and its own length. Extra
            // fields must therefore be empty, and missing fields count as empty.
            const int columns = std::max<int>(want.columns, static_cast<int>(rows[r].size()));
            for (int c = 0; c < columns; ++c) {
                const XlsCell w = expectedAt(want, r, c);
                const QString g = c < rows[r].size() ? rows[r][c] : QString();
                if (!sameCsvCell(w, g))
                    return where(reader, want, r, c) +
                           QStringLiteral(": expected %1, read \"%2\"").arg(w.describe(), g);
            }
        }
    }
    return {};
}
} // namespace

// Text over 60 characters is cut to its first 60 plus "...". Numbers print with 17 significant
// digits so that two different doubles never look alike; for example, 0.1 shows as
// 0.10000000000000001.
QString XlsCell::describe() const {
    switch (kind) {
    case Empty:
        return QStringLiteral("an empty cell");
    case Text:
        return QStringLiteral("text \"%1\"")
            .arg(text.size() > 60 ? text.left(60) + QStringLiteral("...") : text);
    case Number:
        return QStringLiteral("number %1").arg(QString::number(number, 'g', 17));
    }
    return {};
}

// Runs xlrd, then FreeXL unless WithoutFreeXL is passed, then ssconvert, and returns the first
// non-empty result. Each JSON reader is held to the version and code page numbers in its own form:
// 80 and 1200 for xlrd, 8 and 0x04B0 (also 1200) for FreeXL.
QString XlsReaders::check(const QString& path, const XlsBook& expected, Readers readers) {
    if (QString e = checkJsonReader(QStringLiteral("xlrd"), QStringLiteral(VTR_SYSTEM_PYTHON),
                                    {QStringLiteral(VTR_XLRD_DUMP), path}, expected, 80, 1200);
        !e.isEmpty())
        return e;
    if (QString e = readers == WithoutFreeXL
                        ? QString()
                        : checkJsonReader(QStringLiteral("FreeXL"), QStringLiteral(VTR_FREEXL_DUMP), {path},
                                          expected, 8, 0x04B0);
        !e.isEmpty())
        return e;
    return checkSsconvert(path, expected);
}

XlsBook XlsReaders::book(const QStringList& captions, const QList<QList<XlsCell>>& rows) {
    constexpr qsizetype kRowsPerSheet = 65535;
    XlsBook out;
    QList<XlsCell> header;
    for (const QString& c : captions)
        header << XlsCell::ofText(c);
    // The loop runs once even for no rows, giving one caption-only sheet. For example, 70,000 rows
    // give Sheet1 with rows 0 to 65,534 and Sheet2 with the other 4,465; first then reaches
    // 131,070 and the loop ends.
    for (qsizetype first = 0; first == 0 || first < rows.size(); first += kRowsPerSheet) {
        XlsSheet s;
        s.name = QStringLiteral("Sheet%1").arg(out.size() + 1);
        s.columns = static_cast<int>(captions.size());
        // Every sheet starts with the caption row, so a full sheet holds 65,536 rows.
        s.rows << header;
        s.rows.append(rows.mid(first, kRowsPerSheet));
        out << s;
    }
    return out;
}

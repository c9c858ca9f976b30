// The settings file: vantrel.ini as any bytes, read by DbConfig (directly and through the command
// line) and by ReceiptConfig; then a file written by QSettings from fuzzed values, which must read
// back as written.
//   fromCommandLine   the same as fromSettings on that file, settingsFile the path; --database wins
//   ReceiptConfig     an output of the three; a timeout of 1..60000 ms; 0 or 16..96 columns; a
//                     readable number in range is taken as it is, anything else keeps the default
//   fromPgConnInfo    always the server kind; a port only from a "port=" part
#include "FuzzInput.h"

#include "db/DbConfig.h"
#include "receipt/ReceiptConfig.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {
// Shared by all inputs; serial gives every file written a new name.
QTemporaryDir* folder = nullptr;
int serial = 0;

QString nextPath() {
    return folder->filePath(QStringLiteral("vantrel-%1.ini").arg(++serial));
}

// Compares every data field except settingsFile, which differs between fromSettings and
// fromCommandLine.
bool sameData(const DbConfig& a, const DbConfig& b) {
    return a.kind == b.kind && a.filePath == b.filePath && a.host == b.host && a.port == b.port &&
           a.user == b.user && a.databaseName == b.databaseName && a.password == b.password &&
           a.schema == b.schema && a.secondaryFile == b.secondaryFile &&
           a.defaultOperatorName == b.defaultOperatorName &&
           a.defaultOperatorPassword == b.defaultOperatorPassword;
}

void checkReceipt(const ReceiptConfig& r, QSettings& s, const QString& where) {
    FUZZ_CHECK(r.output == ReceiptConfig::Output::Printer || r.output == ReceiptConfig::Output::Pdf ||
                   r.output == ReceiptConfig::Output::EscPos,
               where);
    bool ok = false;
    // The expected values are recomputed from the same QSettings: a readable positive timeout is
    // capped at 60000 ("90000" gives 60000), and "0" or "abc" give 3000.
    const int timeout = s.value(QStringLiteral("receipt/timeout_ms")).toInt(&ok);
    FUZZ_CHECK(r.timeoutMs == (ok && timeout > 0 ? std::min(timeout, 60000) : 3000), where);
    const int columns = s.value(QStringLiteral("receipt/columns")).toInt(&ok);
    FUZZ_CHECK(r.columns == (ok && columns >= 16 && columns <= 96 ? columns : 0), where);
    FUZZ_CHECK(r.timeoutMs >= 1 && r.timeoutMs <= 60000, where);
    FUZZ_CHECK(r.columns == 0 || (r.columns >= 16 && r.columns <= 96), where);
}

// Any bytes as the settings file.
void readAnyFile(const QByteArray& bytes, const QString& databaseOption) {
    const QString path = nextPath();
    {
        QFile f(path);
        // A file that cannot be written would leave nothing to test, so the run stops.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
    QSettings settings(path, QSettings::IniFormat);
    const DbConfig direct = DbConfig::fromSettings(settings);
    // A missing kind counts as 1; only 2 selects the server kind.
    FUZZ_CHECK(
        direct.kind ==
            (settings.value(QStringLiteral("database/kind"), 1).toInt() == 2 ? DbKind::Server : DbKind::File),
        path);

    const DbConfig viaCommandLine =
        DbConfig::fromCommandLine({QStringLiteral("vantrel"), QStringLiteral("--config"), path});
    FUZZ_CHECK(sameData(direct, viaCommandLine), path);
    FUZZ_CHECK(viaCommandLine.settingsFile == path, path);

    // --database is placed before --config; the result must equal the file's data with the kind
    // forced to File and the option as the path.
    const DbConfig withDatabase =
        DbConfig::fromCommandLine({QStringLiteral("vantrel"), QStringLiteral("--database=") + databaseOption,
                                   QStringLiteral("--config"), path});
    DbConfig expected = direct;
    expected.kind = DbKind::File;
    expected.filePath = databaseOption;
    FUZZ_CHECK(sameData(withDatabase, expected), databaseOption);

    const ReceiptConfig receipt = ReceiptConfig::fromFile(path);
    checkReceipt(receipt, settings, path);
    // Each file is removed after use so that the shared folder does not grow.
    QFile::remove(path);
}

// Values written by QSettings come back as they were written.
void readWrittenFile(FuzzedDataProvider& in) {
    const QString path = nextPath();
    const int kind = in.ConsumeIntegral<int>();
    const int port = in.ConsumeIntegral<int>();
    // a file holds UTF-8: a lone surrogate cannot be written, so the values are what UTF-8 keeps
    const auto storable = [&in](size_t maxBytes) {
        return QString::fromUtf8(FuzzInput::text(in, maxBytes).toUtf8());
    };
    QStringList texts;
    // The nine texts map in order onto the nine fields compared at the end; texts 1 to 4 also
    // serve as the receipt's printer, device, address and folder.
    for (int i = 0; i < 9; ++i)
        texts << storable(48);
    const QString output = storable(16);
    const int timeout = in.ConsumeIntegral<int>();
    // Column counts range a little past both ends of the accepted 16..96.
    const int columns = in.ConsumeIntegralInRange<int>(-4, 120);
    {
        // The writer is scoped so that it is synced and destroyed before the file is read back.
        QSettings w(path, QSettings::IniFormat);
        w.setValue(QStringLiteral("database/kind"), kind);
        w.setValue(QStringLiteral("database/file"), texts[0]);
        w.setValue(QStringLiteral("database/host"), texts[1]);
        w.setValue(QStringLiteral("database/port"), port);
        w.setValue(QStringLiteral("database/user"), texts[2]);
        w.setValue(QStringLiteral("database/name"), texts[3]);
        w.setValue(QStringLiteral("database/password"), texts[4]);
        w.setValue(QStringLiteral("database/schema"), texts[5]);
        w.setValue(QStringLiteral("thirdparty/file"), texts[6]);
        w.setValue(QStringLiteral("operator/default_name"), texts[7]);
        w.setValue(QStringLiteral("operator/default_password"), texts[8]);
        w.setValue(QStringLiteral("receipt/output"), output);
        w.setValue(QStringLiteral("receipt/printer"), texts[1]);
        w.setValue(QStringLiteral("receipt/device"), texts[2]);
        w.setValue(QStringLiteral("receipt/address"), texts[3]);
        w.setValue(QStringLiteral("receipt/folder"), texts[4]);
        w.setValue(QStringLiteral("receipt/timeout_ms"), timeout);
        w.setValue(QStringLiteral("receipt/columns"), columns);
        w.sync();
        FUZZ_CHECK(w.status() == QSettings::NoError, path);
    }
    const DbConfig c =
        DbConfig::fromCommandLine({QStringLiteral("vantrel"), QStringLiteral("--config"), path});
    FUZZ_CHECK(c.kind == (kind == 2 ? DbKind::Server : DbKind::File), QString::number(kind));
    FUZZ_CHECK(c.port == port, QString::number(port));
    const QStringList read{c.filePath,
                           c.host,
                           c.user,
                           c.databaseName,
                           c.password,
                           c.schema,
                           c.secondaryFile,
                           c.defaultOperatorName,
                           c.defaultOperatorPassword};
    for (int i = 0; i < texts.size(); ++i)
        FUZZ_CHECK(read[i] == texts[i],
                   QStringLiteral("value %1: \"%2\" read as \"%3\"").arg(i).arg(texts[i], read[i]));

    const ReceiptConfig r = ReceiptConfig::fromFile(path);
    // Case and surrounding spaces are ignored: " PDF " gives Pdf, and any other text gives
    // Printer.
    const QString o = output.trimmed().toLower();
    const ReceiptConfig::Output expectedOutput = o == QLatin1String("pdf") ? ReceiptConfig::Output::Pdf
                                                 : o == QLatin1String("escpos")
                                                     ? ReceiptConfig::Output::EscPos
                                                     : ReceiptConfig::Output::Printer;
    FUZZ_CHECK(r.output == expectedOutput, output);
    FUZZ_CHECK(r.printer == texts[1] && r.device == texts[2] && r.address == texts[3] && r.folder == texts[4],
               path);
    FUZZ_CHECK(r.timeoutMs == (timeout > 0 ? std::min(timeout, 60000) : 3000), QString::number(timeout));
    FUZZ_CHECK(r.columns == (columns >= 16 && columns <= 96 ? columns : 0), QString::number(columns));
    QFile::remove(path);
}

void checkConnInfo(const QString& text) {
    const DbConfig c = DbConfig::fromPgConnInfo(text);
    FUZZ_CHECK(c.kind == DbKind::Server, text);
    // The port is checked only when no "port=" part appears; then it must be DbConfig's default.
    if (!text.contains(QStringLiteral("port=")))
        FUZZ_CHECK(c.port == DbConfig().port, text);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::startQt();
    folder = new QTemporaryDir();
    if (!folder->isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // The first byte chooses between a file written by QSettings and raw bytes as the file.
    if (in.ConsumeBool()) {
        readWrittenFile(in);
        return 0;
    }
    const QString databaseOption = FuzzInput::text(in, 32);
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const QByteArray file(bytes.data(), static_cast<qsizetype>(bytes.size()));
    readAnyFile(file, databaseOption);
    // The first 256 bytes of the same file also serve as a connection string.
    checkConnInfo(QString::fromUtf8(file.left(256)));
    return 0;
}

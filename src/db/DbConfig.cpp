/*
 * Builds a DbConfig in one of three ways: from an INI settings file, from a libpq key=value
 * string, or from the command line. The command-line path first reads the settings file through
 * fromSettings, then applies its own overrides. Every field that is not found keeps the default it
 * was given in the struct, so a missing file or group still gives a usable configuration.
 */
#include "db/DbConfig.h"

#include "base/PrivateFiles.h"

#include <QCommandLineParser>
#include <QSettings>
#include <QSysInfo>

DbConfig DbConfig::fromSettings(QSettings& s) {
    DbConfig c;
    s.beginGroup(QStringLiteral("database"));
    // Only the number 2 selects the server. A missing key, any other number, or text that toInt
    // reads as 0 all give the SQLite file, so kind=3 means File.
    c.kind = s.value(QStringLiteral("kind"), 1).toInt() == 2 ? DbKind::Server : DbKind::File;
    c.filePath = s.value(QStringLiteral("file"), c.filePath).toString();
    c.host = s.value(QStringLiteral("host"), c.host).toString();
    c.port = s.value(QStringLiteral("port"), c.port).toInt();
    c.user = s.value(QStringLiteral("user"), c.user).toString();
    c.databaseName = s.value(QStringLiteral("name"), c.databaseName).toString();
    c.password = s.value(QStringLiteral("password"), c.password).toString();
    c.schema = s.value(QStringLiteral("schema"), c.schema).toString();
    // Trimmed so that a value typed as "require " still matches a mode name. Whether libpq knows
    // the mode is not checked here; isKnownSslMode answers that separately.
    c.sslMode = s.value(QStringLiteral("sslmode"), c.sslMode).toString().trimmed();
    c.sslRootCert = s.value(QStringLiteral("sslrootcert"), c.sslRootCert).toString();
    s.endGroup();
    s.beginGroup(QStringLiteral("thirdparty"));
    c.secondaryKind = s.value(QStringLiteral("kind"), 1).toInt() == 2 ? DbKind::Server : DbKind::File;
    c.secondaryFile = s.value(QStringLiteral("file"), c.secondaryFile).toString();
    c.secondaryHost = s.value(QStringLiteral("host"), c.secondaryHost).toString();
    c.secondaryPort = s.value(QStringLiteral("port"), c.secondaryPort).toInt();
    c.secondaryUser = s.value(QStringLiteral("user"), c.secondaryUser).toString();
    c.secondaryDatabaseName = s.value(QStringLiteral("name"), c.secondaryDatabaseName).toString();
    c.secondaryPassword = s.value(QStringLiteral("password"), c.secondaryPassword).toString();
    c.secondarySchema = s.value(QStringLiteral("schema"), c.secondarySchema).toString();
    c.secondarySslMode = s.value(QStringLiteral("sslmode"), c.secondarySslMode).toString().trimmed();
    c.secondarySslRootCert = s.value(QStringLiteral("sslrootcert"), c.secondarySslRootCert).toString();
    s.endGroup();
    s.beginGroup(QStringLiteral("operator"));
    c.defaultOperatorName = s.value(QStringLiteral("default_name"), c.defaultOperatorName).toString();
    c.defaultOperatorPassword =
        s.value(QStringLiteral("default_password"), c.defaultOperatorPassword).toString();
    s.endGroup();
    s.beginGroup(QStringLiteral("till"));
    // A blank or whitespace-only name counts as unset, so "name=   " falls back to the host name
    // just as an absent key does.
    c.tillName = s.value(QStringLiteral("name"), c.tillName).toString().trimmed();
    if (c.tillName.isEmpty())
        c.tillName = defaultTillName();
    // There is no default here: an absent key gives an empty store, which by the struct's rule
    // means the first store.
    c.tillStore = s.value(QStringLiteral("store")).toString().trimmed();
    s.endGroup();
    return c;
}

bool DbConfig::isKnownSslMode(const QString& mode) {
    static const QStringList known{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return known.contains(mode);
}

QString DbConfig::defaultTillName() {
    // The host name can come back empty, and a till still needs a non-empty name, so the fixed
    // word is used instead.
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("till") : host;
}

DbConfig DbConfig::fromPgConnInfo(const QString& connInfo) {
    DbConfig c;
    c.kind = DbKind::Server;
    // Pairs are split on spaces, so a value runs from its first '=' up to the next space:
    // "password=a=b" gives "a=b", and a value that holds a space is cut at it.
    const auto parts = connInfo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // A part with no '=' (index -1) or with an empty key (index 0) is skipped. Keys that are
        // not listed below are ignored, and their fields keep their defaults.
        if (eq <= 0)
            continue;
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("host"))
            c.host = value;
        else if (key == QLatin1String("port"))
            c.port = value.toInt();
        else if (key == QLatin1String("user"))
            c.user = value;
        else if (key == QLatin1String("password"))
            c.password = value;
        else if (key == QLatin1String("dbname"))
            c.databaseName = value;
        else if (key == QLatin1String("sslmode"))
            c.sslMode = value;
        else if (key == QLatin1String("sslrootcert"))
            c.sslRootCert = value;
    }
    return c;
}

DbConfig DbConfig::fromCommandLine(const QStringList& arguments, const QString& settingsFile) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Member cards, stored value, points and the till of a small shop or tea house.\n"
                       "Without options the settings file and the database are looked for in the working\n"
                       "directory; an installed program keeps them in ~/.config/vantrel-member/ and\n"
                       "~/.local/share/vantrel-member/."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Settings file (default: %1).").arg(settingsFile),
                                          QStringLiteral("path"), settingsFile);
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("The SQLite database file to use."),
                                            QStringLiteral("path"));
    parser.addOption(configOption);
    parser.addOption(databaseOption);
    // process() prints and ends the program on --help, on --version, or on an option it does not
    // know.
    parser.process(arguments);

    // The option's default is settingsFile, so a path is always given. A file that does not exist
    // leaves every field at its default.
    QSettings settings(parser.value(configOption), QSettings::IniFormat);
    DbConfig config = fromSettings(settings);
    // the file is the operator's own: it is not changed, only pointed out
    if (settings.contains(QStringLiteral("database/password")) &&
        PrivateFiles::openToOthers(parser.value(configOption)))
        qWarning("%s holds the server password and can be read by other users: chmod 600 it",
                 qPrintable(parser.value(configOption)));
    // Recorded after reading, so that other code can open the same file later for its other
    // groups.
    config.settingsFile = parser.value(configOption);
    // --database forces the file kind even when the settings named the server; the server fields
    // read from the file are kept unchanged.
    if (parser.isSet(databaseOption)) {
        config.kind = DbKind::File;
        config.filePath = parser.value(databaseOption);
    }
    return config;
}

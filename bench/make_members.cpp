// vtr-make-members --database PATH [--members N] [--products N --sale-lines N]: a database with N
// generated members (default 100000), and with --sale-lines a catalogue and that many sale lines.
#include "LargeDatabase.h"
#include "db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // Without --database, the file is VTR_Member.dll in the working directory.
    const QCommandLineOption dbOption(QStringLiteral("database"),
                                      QStringLiteral("SQLite file to create or extend."),
                                      QStringLiteral("path"), QStringLiteral("VTR_Member.dll"));
    const QCommandLineOption countOption(QStringLiteral("members"),
                                         QStringLiteral("How many members to add."), QStringLiteral("n"),
                                         QStringLiteral("100000"));
    const QCommandLineOption productsOption(QStringLiteral("products"),
                                            QStringLiteral("Products in the catalogue (with --sale-lines)."),
                                            QStringLiteral("n"), QStringLiteral("20000"));
    const QCommandLineOption linesOption(QStringLiteral("sale-lines"),
                                         QStringLiteral("Sale lines to add, five to a sale (0: none)."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    parser.addOption(dbOption);
    parser.addOption(countOption);
    parser.addOption(productsOption);
    parser.addOption(linesOption);
    // process() handles --help and bad options itself, exiting before any database is opened.
    parser.process(app);
    DbConfig config;
    // Only the file path is set; every other setting keeps the DbConfig default.
    config.filePath = parser.value(dbOption);
    try {
        Database db(config);
        db.open();
        // A count that is not a number reads as 0.
        LargeDatabase::addMembers(db, parser.value(countOption).toInt());
        // The product count is used only when at least one sale line is asked for.
        if (const int lines = parser.value(linesOption).toInt(); lines > 0)
            LargeDatabase::addCatalogueSales(db, parser.value(productsOption).toInt(), lines);
    } catch (const DbError& e) {
        // A database error is printed and the program exits with 1. Rows that were already written
        // are not removed here.
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}

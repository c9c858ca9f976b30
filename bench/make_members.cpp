// vtr-make-members --database PATH [--members N]: a database with N generated members (default 100000).
#include "LargeDatabase.h"
#include "db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("database"),
                                      QStringLiteral("SQLite file to create or extend."),
                                      QStringLiteral("path"), QStringLiteral("VTR_Member.dll"));
    const QCommandLineOption countOption(QStringLiteral("members"),
                                         QStringLiteral("How many members to add."), QStringLiteral("n"),
                                         QStringLiteral("100000"));
    parser.addOption(dbOption);
    parser.addOption(countOption);
    parser.process(app);
    DbConfig config;
    config.filePath = parser.value(dbOption);
    try {
        Database db(config);
        db.open();
        LargeDatabase::addMembers(db, parser.value(countOption).toInt());
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}

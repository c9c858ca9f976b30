// vtr-crashdriver: one till that performs random actions on a database until it is killed or has
// done --actions of them. Every action the screen reports as done goes to the done log first.
//
//   vtr-crashdriver (--sqlite FILE | --pgsql CONNINFO --schema NAME) --log FILE --tag TAG
//                   [--seed N] [--actions N] [--members N] [--log-before-commit]
//
// A failed action (the error box: the database's message) is written to stderr as
// "failed <kind>: <message>" and the till goes on with the next one, as an operator would.
// Standard output gets "ready" once logged in and, at the end, one "done/refused/failed <kind> <n>"
// line per kind.

#include "DoneLog.h"
#include "TillDriver.h"
#include "TillFixture.h"
#include "TillUi.h"

#include "app/AppScreens.h"
#include "db/Database.h"
#include "screen/LoginState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"sqlite", "SQLite file", "file"},
                  {"pgsql", "PostgreSQL connection line", "conninfo"},
                  {"schema", "PostgreSQL schema", "name"},
                  {"log", "done log", "file"},
                  {"tag", "marker prefix, unique in the database", "tag"},
                  {"till", "the till's name: its shifts (a restarted till goes on with its open shift)", "name",
                   "till-1"},
                  {"seed", "random seed", "n", "1"},
                  {"actions", "stop after this many actions (0: never)", "n", "0"},
                  {"members", "members of the fixture", "n", QString::number(TillFixture::kDefaultMembers)},
                  {"sale-members", "sell only to every COUNT-th member from INDEX on", "index/count", "0/1"},
                  {"verbose", "also write each refused action to stderr"},
                  {"log-before-commit", "tests of the harness only: log recharges before they are written"},
                  {"beside-another-till", "another till works on the same database: leave open lines alone"}});
    p.addHelpOption();
    p.process(app);

    DbConfig config;
    if (p.isSet("pgsql")) {
        config = DbConfig::fromPgConnInfo(p.value("pgsql"));
        config.schema = p.value("schema");
    } else {
        config.kind = DbKind::File;
        config.filePath = p.value("sqlite");
    }
    config.tillName = p.value("till");
    TillFixture::useVendorDatabase(config);
    if (!p.isSet("log") || !p.isSet("tag") || (config.kind == DbKind::File && config.filePath.isEmpty())) {
        std::fprintf(stderr, "vtr-crashdriver: --log, --tag and a database are needed\n");
        return 2;
    }

    Database db(config);
    LoginState state;
    TillUi ui;
    AppScreens screens(db, state, ui);
    DoneLog log(p.value("log"));
    TillDriver driver(screens, ui, &log, p.value("tag"), p.value("seed").toULongLong(),
                      p.value("members").toInt());
    const QStringList slice = p.value("sale-members").split(QLatin1Char('/'));
    driver.setSaleMembers(slice.value(0).toInt(), std::max(1, slice.value(1).toInt()));
    driver.setLogBeforeCommit(p.isSet("log-before-commit"));
    driver.setClearOpenLinesBeforeClose(!p.isSet("beside-another-till"));
    if (!driver.login(config.defaultOperatorName, config.defaultOperatorPassword)) {
        std::fprintf(stderr, "vtr-crashdriver: login failed: %s\n",
                     qPrintable(ui.messages().join(QLatin1Char(' ')) + ui.errors().join(QLatin1Char(' '))));
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    const qint64 limit = p.value("actions").toLongLong();
    const bool verbose = p.isSet("verbose");
    for (qint64 i = 0; limit == 0 || i < limit; ++i) {
        const TillDriver::Result r = driver.step();
        if (verbose && r.outcome == TillDriver::Outcome::Refused)
            std::fprintf(stderr, "refused %s: %s\n", qPrintable(r.kind), qPrintable(r.note));
        if (r.outcome == TillDriver::Outcome::Failed) {
            std::fprintf(stderr, "failed %s: %s\n", qPrintable(r.kind),
                         qPrintable(QString(r.note).replace('\n', ' ')));
            std::fflush(stderr);
            QThread::msleep(50); // the server may be away: do not spin
        }
    }
    for (const auto& [name, counts] :
         {std::pair{"done", &driver.done}, {"refused", &driver.refused}, {"failed", &driver.failed}})
        for (const auto& [kind, n] : *counts)
            std::printf("%s %s %d\n", name, qPrintable(kind), n);
    return 0;
}

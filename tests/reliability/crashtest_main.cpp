// vtr-crashtest: starts vtr-crashdriver on a fresh database, kills it with SIGKILL at random
// moments (or stops the PostgreSQL server under it), and after every kill checks that the
// database is sound, opens in the application with a login, and holds every action logged as
// done and nothing by half. Also runs two tills side by side on one server database.
//
//   vtr-crashtest --sqlite-kills N [--workdir DIR]
//   vtr-crashtest --pgsql CONNINFO [--pg-kills N] [--server-restarts N --pg-cluster "VERSION NAME"]
//   vtr-crashtest --pgsql CONNINFO --two-tills N
//   common: [--seed N] [--driver PATH] [--keep] [--log-before-commit: the harness's own test]
//
// Exit code 0 when no violation was found, 1 otherwise.

#include "DoneLog.h"
#include "LedgerCheck.h"
#include "TillDriver.h"
#include "TillFixture.h"
#include "TillUi.h"

#include "app/AppScreens.h"
#include "db/Database.h"
#include "screen/LoginState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>
#include <random>

namespace {

// Flushes after each line so progress appears at once and in order even when stdout is a pipe.
void say(const QString& text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Holds the run's settings, one random source and the totals of every loop: violations counts each
// reported line, and failures counts the drivers' failed-action messages across all runs. main
// reads both after the loops.
struct Harness {
    QString driverPath;
    QString workDir;
    quint64 seed = 1;
    bool faultyDriver = false; // the harness's own test: the till logs before it writes
    // Seeded with 1 here and reseeded from seed in main, so delays, tags and seeds repeat for a
    // given --seed.
    std::mt19937_64 rng{1};
    int violations = 0;
    std::map<QString, int> failures; // messages the tills showed, by kind of failure

    // Both ends are included: between(0, 4) picks one of five values.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // The tag marks this run's rows and s is the driver's random seed; callers append --till,
    // --actions and --sale-members themselves.
    QStringList driverArgs(const DbConfig& c, const QString& log, const QString& tag, quint64 s) const {
        QStringList a;
        if (c.kind == DbKind::Server)
            a << QStringLiteral("--pgsql") << connInfo(c) << QStringLiteral("--schema") << c.schema;
        else
            a << QStringLiteral("--sqlite") << c.filePath;
        a << QStringLiteral("--log") << log << QStringLiteral("--tag") << tag << QStringLiteral("--seed")
          << QString::number(s);
        if (faultyDriver)
            a << QStringLiteral("--log-before-commit");
        return a;
    }

    // Rebuilds a key=value connection line from the config's fields for the driver's --pgsql
    // option; each value is inserted as it is, with no quoting.
    static QString connInfo(const DbConfig& c) {
        return QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
            .arg(c.host)
            .arg(c.port)
            .arg(c.user, c.password, c.databaseName);
    }

    void start(QProcess& p, const QStringList& args) {
        p.setProgram(driverPath);
        p.setArguments(args);
        p.start();
        // A driver that has not started within ten seconds throws; main catches it, drops the
        // schema and exits with code 2.
        if (!p.waitForStarted(10000))
            throw std::runtime_error("the driver does not start: " + p.errorString().toStdString());
    }

    // Collects the driver's "failed <kind>: <message>" lines.
    void collectFailures(QProcess& p) {
        // Reads all the stderr gathered so far; the callers invoke this only once the process has
        // ended or been killed.
        const QStringList lines = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'));
        for (const QString& l : lines) {
            if (!l.startsWith(QLatin1String("failed ")))
                continue;
            // mid(7) drops "failed ", so "failed recharge: no connection" counts under "recharge:
            // no connection".
            QString msg = l.mid(7).trimmed(); // "kind: message"
            // Keys are cut to 90 characters plus "..." so the final report stays one short line
            // per message.
            if (msg.size() > 90)
                msg = msg.left(90) + QStringLiteral("...");
            ++failures[msg];
        }
    }

    // Every loop starts here, so each loop gets its own database. useVendorDatabase runs first so
    // secondaryFile is set before it is removed.
    void fresh(DbConfig c) {
        TillFixture::useVendorDatabase(c);
        if (c.kind == DbKind::File) {
            QFile::remove(c.secondaryFile);
            QFile::remove(c.filePath);
            // SQLite keeps a write-ahead log and a shared-memory file beside the database;
            // leftovers from an earlier run would be replayed into the new file.
            QFile::remove(c.filePath + QStringLiteral("-wal"));
            QFile::remove(c.filePath + QStringLiteral("-shm"));
        } else {
            dropSchema(c);
        }
        Database db(c);
        db.open();
        // Installs the default member count, as the driver uses unless told otherwise.
        TillFixture::install(db);
        TillFixture::installVendor(db);
    }

    // Uses a connection of its own by name. The inner block destroys d before removeDatabase, as
    // Qt needs no copy of the connection alive when it is removed.
    static void dropSchema(const DbConfig& c) {
        const QString name = QStringLiteral("crashtest_drop");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            d.setHostName(c.host);
            d.setPort(c.port);
            d.setUserName(c.user);
            d.setPassword(c.password);
            d.setDatabaseName(c.databaseName);
            // The warning level hides the notices that DROP ... CASCADE prints. If the connection
            // or the SET fails, nothing is dropped and nothing is reported.
            if (d.open() && QSqlQuery(d).exec(QStringLiteral("SET client_min_messages TO warning")))
                QSqlQuery(d).exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + c.schema +
                                  QStringLiteral(" CASCADE"));
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Returns "ok" for a sound file; otherwise it returns the problem rows joined by spaces, or
    // the open or query error text. check() treats anything else than "ok" as a violation.
    static QString integrity(const QString& file) {
        const QString name = QStringLiteral("crashtest_integrity");
        QString result;
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(file);
            if (!d.open()) {
                result = QStringLiteral("cannot open: ") + d.lastError().text();
            } else {
                QSqlQuery q(d);
                if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
                    result = q.lastError().text();
                while (q.next())
                    result += q.value(0).toString() + QLatin1Char(' ');
                result = result.trimmed();
            }
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }

    // The checks after a kill: integrity, the application opens it and logs in, the ledger holds.
    QStringList check(const DbConfig& c, const QStringList& logs, bool oneTill = true) {
        QStringList v;
        if (c.kind == DbKind::File) {
            // Only a file gets this check; for the server the ledger and login checks alone apply.
            const QString r = integrity(c.filePath);
            if (r != QLatin1String("ok"))
                v << QStringLiteral("integrity check: ") + r;
        }
        Database db(c);
        LoginState state;
        TillUi ui;
        AppScreens screens(db, state, ui);
        // A driver with no done log, tag "check", seed 0 and no members, used only for its login.
        TillDriver login(screens, ui, nullptr, QStringLiteral("check"), 0, 0);
        if (!login.login(c.defaultOperatorName, c.defaultOperatorPassword)) {
            v << QStringLiteral("the application does not open the database and log in: ") +
                     (ui.messages() + ui.errors()).join(QLatin1Char(' '));
            // Without a login the ledger is not read, so the returned list holds this one line
            // besides any integrity failure.
            return v;
        }
        QList<DoneEntry> entries;
        // Entries of several logs are merged into one list; the ledger is told by oneTill whether
        // a single till wrote them.
        for (const QString& l : logs)
            entries += DoneLog::read(l);
        LedgerCheck ledger(db);
        ledger.oneTill = oneTill;
        v += ledger.run(entries);
        // loggedKinds, lastLogged and lastLedger are overwritten on each check. After the loops
        // they describe only the last check, and main prints loggedKinds as such.
        loggedKinds.clear();
        for (const DoneEntry& e : entries)
            ++loggedKinds[e.kind];
        lastLogged = int(entries.size());
        lastLedger =
            QStringLiteral("%1 logged; in the database %2 sales, %3 recharges, %4 redemptions, %5 top-ups, "
                           "%6 consumptions, %7 returns, %8 pending lines, %9 sale returns")
                .arg(entries.size())
                .arg(ledger.sales)
                .arg(ledger.recharges)
                .arg(ledger.redemptions)
                .arg(ledger.topUps)
                .arg(ledger.consumptions)
                .arg(ledger.returns)
                .arg(ledger.pending)
                .arg(ledger.saleReturns);
        return v;
    }

    // Each line counts as one violation, so a check that finds three faults adds three.
    void report(const QString& when, const QStringList& v) {
        if (v.isEmpty())
            return;
        violations += int(v.size());
        for (const QString& s : v)
            say(QStringLiteral("VIOLATION after %1: %2").arg(when, s));
    }

    // Results of the last check(), read by the progress lines and by main.
    int lastLogged = 0;
    std::map<QString, int> loggedKinds; // of the last check
    QString lastLedger;

    // ---- kills

    void killLoop(const DbConfig& c, int kills, const QString& label) {
        // All kills of one loop share one database and one done log. Each check therefore covers
        // every action logged by any earlier run in the loop, not only the last one.
        fresh(c);
        const QString log = QDir(workDir).filePath(label + QStringLiteral("-done.log"));
        QFile::remove(log);
        int beforeReady = 0, endedByItself = 0;
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < kills; ++k) {
            QProcess p;
            // Tags are unique per run, such as "sqlitek3". For seed 1 the driver seeds are 100003,
            // 100004 and so on, one per kill.
            start(p,
                  driverArgs(c, log, QStringLiteral("%1k%2").arg(label).arg(k), seed * 100003 + quint64(k)));
            // mostly while actions run, now and then during start-up and login
            const int delay = between(0, 4) == 0 ? between(0, 600) : between(300, 2500);
            // True only if the driver exited before the delay. Without --actions it never stops by
            // itself, so such an exit is reported. kill() sends SIGKILL on Unix.
            if (!p.waitForFinished(delay)) {
                p.kill();
                p.waitForFinished(10000);
            } else {
                ++endedByItself;
                report(QStringLiteral("%1 kill %2").arg(label).arg(k + 1),
                       {QStringLiteral("the till ended by itself (code %1): %2")
                            .arg(p.exitCode())
                            .arg(QString::fromUtf8(p.readAllStandardError()).right(400))});
            }
            // No "ready" on stdout means the kill came before the login ended; this is counted
            // only for the summary.
            if (!p.readAllStandardOutput().contains("ready"))
                ++beforeReady;
            collectFailures(p);
            report(QStringLiteral("%1 kill %2").arg(label).arg(k + 1), check(c, {log}));
            // Progress appears every 50 kills and after the last one; for 120 kills that is after
            // 50, 100 and 120.
            if ((k + 1) % 50 == 0 || k + 1 == kills)
                say(QStringLiteral("%1: %2 kills, %3 violations so far, %4 (%5 s)")
                        .arg(label)
                        .arg(k + 1)
                        .arg(violations)
                        .arg(lastLedger)
                        .arg(t.elapsed() / 1000));
        }
        say(QStringLiteral("%1: %2 kills (%3 before the till was logged in), %4 ended by themselves")
                .arg(label)
                .arg(kills)
                .arg(beforeReady)
                .arg(endedByItself));
    }

    // ---- server restarts

    static bool pgctl(const QString& cluster, const QStringList& args) {
        const QStringList parts = cluster.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QProcess p;
        p.start(QStringLiteral("pg_ctlcluster"), QStringList{parts.value(0), parts.value(1)} + args);
        if (!p.waitForFinished(60000))
            return false;
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static bool serverAnswers(const DbConfig& c) {
        const QString name = QStringLiteral("crashtest_ping");
        bool ok = false;
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            d.setHostName(c.host);
            d.setPort(c.port);
            d.setUserName(c.user);
            d.setPassword(c.password);
            d.setDatabaseName(c.databaseName);
            d.setConnectOptions(QStringLiteral("connect_timeout=2"));
            ok = d.open() && QSqlQuery(d).exec(QStringLiteral("SELECT 1"));
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    static int logged(const QString& log) { return int(DoneLog::read(log).size()); }

    // Waits until the log holds at least n entries, while the driver runs. False on time-out.
    static bool waitLogged(QProcess& p, const QString& log, int n, int timeoutMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            if (logged(log) >= n)
                return true;
            if (p.state() != QProcess::Running)
                return false;
            p.waitForFinished(100);
        }
        return false;
    }

    // Each restart starts a new driver on the same database and log, lets it work, stops the
    // server hard, starts it again and expects the same process to go on.
    void restartLoop(const DbConfig& c, int restarts, const QString& cluster) {
        fresh(c);
        const QString log = QDir(workDir).filePath(QStringLiteral("restart-done.log"));
        QFile::remove(log);
        int outageFailures = 0;
        for (int r = 0; r < restarts; ++r) {
            const QString when = QStringLiteral("server restart %1").arg(r + 1);
            QProcess p;
            // Tags run "s0", "s1" and so on; the seed is seed*7919+r.
            start(p, driverArgs(c, log, QStringLiteral("s%1").arg(r), seed * 7919 + quint64(r)));
            // Waits for 1 to 11 new entries so the stop hits a till in mid-work. With 20 entries
            // logged and between() giving 4, it waits for 25.
            if (!waitLogged(p, log, logged(log) + 1 + between(0, 10), 60000)) {
                report(when, {QStringLiteral("the till did not work before the restart: ") +
                              QString::fromUtf8(p.readAllStandardError()).right(400)});
                p.kill();
                p.waitForFinished();
                continue;
            }
            QThread::msleep(between(0, 300));
            // The immediate mode stops the server without a clean shutdown. If pg_ctlcluster
            // fails, the whole loop ends, since the server's state is then unknown.
            if (!pgctl(cluster,
                       {QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("immediate")})) {
                report(when, {QStringLiteral("pg_ctlcluster stop failed")});
                p.kill();
                p.waitForFinished();
                return;
            }
            // The count at the moment of the stop; the till must later log three entries beyond
            // it.
            const int loggedWhileDown = logged(log);
            QThread::msleep(between(500, 2000));
            // While the server is away the driver shows failed actions and goes on, so a process
            // that ended in these 0.5–2 s is a violation.
            if (p.state() != QProcess::Running)
                report(when, {QStringLiteral("the till ended while the server was away: ") +
                              QString::fromUtf8(p.readAllStandardError()).right(400)});
            if (!pgctl(cluster, {QStringLiteral("start")})) {
                report(when, {QStringLiteral("pg_ctlcluster start failed")});
                p.kill();
                p.waitForFinished();
                return;
            }
            // Waits up to 60 × 500 ms = 30 s for the server to answer a query before the till is
            // given its own minute.
            for (int i = 0; i < 60 && !serverAnswers(c); ++i)
                QThread::msleep(500);
            // the same till process goes on working once the server is back
            if (!waitLogged(p, log, loggedWhileDown + 3, 60000))
                report(when, {QStringLiteral("the till did not work again after the restart: ") +
                              QString::fromUtf8(p.readAllStandardError()).right(600)});
            p.kill();
            p.waitForFinished(10000);
            // outageFailures counts only messages added during this restart. If "recharge: x"
            // stood at 2 before and at 5 after, 3 are added.
            const auto before = failures;
            collectFailures(p);
            for (const auto& [msg, n] : failures)
                outageFailures += n - (before.count(msg) ? before.at(msg) : 0);
            // The check runs after the driver is killed, so the database holds no open connection
            // of the till.
            report(when, check(c, {log}));
            say(QStringLiteral("%1: done, %2 violations so far, %3")
                    .arg(when)
                    .arg(violations)
                    .arg(lastLedger));
        }
        say(QStringLiteral("server restarts: %1, actions that showed the database's message: %2")
                .arg(restarts)
                .arg(outageFailures));
    }

    // ---- two tills

    void twoTills(const DbConfig& c, int actions) {
        // Two drivers write to one schema at the same time, each with its own done log, tag and
        // seed (seed*31+1 and seed*31+2). The till names keep their shifts apart.
        fresh(c);
        const QString log1 = QDir(workDir).filePath(QStringLiteral("till1-done.log"));
        const QString log2 = QDir(workDir).filePath(QStringLiteral("till2-done.log"));
        QFile::remove(log1);
        QFile::remove(log2);
        QProcess a, b;
        QStringList args1 = driverArgs(c, log1, QStringLiteral("t1"), seed * 31 + 1);
        QStringList args2 = driverArgs(c, log2, QStringLiteral("t2"), seed * 31 + 2);
        // --beside-another-till keeps each driver from clearing open lines that the other till may
        // still be working on.
        args1 << QStringLiteral("--till") << QStringLiteral("till-1") << QStringLiteral("--beside-another-till");
        args2 << QStringLiteral("--till") << QStringLiteral("till-2") << QStringLiteral("--beside-another-till");
        // the same members for everything but sales, whose pending lines belong to the member
        args1 << QStringLiteral("--actions") << QString::number(actions) << QStringLiteral("--sale-members")
              << QStringLiteral("0/2");
        args2 << QStringLiteral("--actions") << QString::number(actions) << QStringLiteral("--sale-members")
              << QStringLiteral("1/2");
        QElapsedTimer t;
        t.start();
        start(a, args1);
        start(b, args2);
        // 60 s plus 200 ms per action: 500 actions give 160 s. The second till gets what is left
        // after the first, but at least 1 s.
        const int timeout = 60000 + actions * 200;
        const bool aDone = a.waitForFinished(timeout);
        const bool bDone = b.waitForFinished(std::max(1000, timeout - int(t.elapsed())));
        std::map<QString, int> done;
        for (QProcess* p : {&a, &b}) {
            const bool finished = p == &a ? aDone : bDone;
            if (!finished) {
                p->kill();
                p->waitForFinished();
                report(QStringLiteral("two tills"), {QStringLiteral("a till did not finish in time")});
            } else if (p->exitCode() != 0) {
                report(QStringLiteral("two tills"),
                       {QStringLiteral("a till ended with code %1: %2")
                            .arg(p->exitCode())
                            .arg(QString::fromUtf8(p->readAllStandardError()).right(400))});
            }
            // Only lines of three words, such as "done recharge 12", are summed, keyed by outcome
            // and kind across both tills. "ready" has one word and is skipped.
            for (const QString& l : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'))) {
                const QStringList w = l.split(QLatin1Char(' '));
                if (w.size() == 3)
                    done[w.at(0) + QLatin1Char(' ') + w.at(1)] += w.at(2).toInt();
            }
            collectFailures(*p);
        }
        // Both logs are checked together against one database, with oneTill false because two
        // tills wrote them.
        report(QStringLiteral("two tills"), check(c, {log1, log2}, false));
        QStringList figures;
        for (const auto& [k, n] : done)
            figures << QStringLiteral("%1 %2").arg(k).arg(n);
        say(QStringLiteral("two tills: %1 actions each in %2 s; %3")
                .arg(actions)
                .arg(t.elapsed() / 1000)
                .arg(lastLedger));
        say(QStringLiteral("two tills, outcomes: ") + figures.join(QStringLiteral(", ")));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions(
        {{"sqlite-kills", "kills on an SQLite file", "n", "0"},
         {"pgsql", "PostgreSQL connection line", "conninfo"},
         {"pg-kills", "kills of the till on PostgreSQL", "n", "0"},
         {"server-restarts", "immediate shutdowns and restarts of the server", "n", "0"},
         {"pg-cluster", "the cluster to restart, as pg_lsclusters names it: \"VERSION NAME\"", "cluster"},
         {"two-tills", "actions of each of two tills on one PostgreSQL database", "n", "0"},
         {"workdir", "where the database file and the logs go (default: a temporary folder)", "dir"},
         {"seed", "random seed", "n", "1"},
         {"driver", "the till program", "path"},
         {"keep", "keep the database and the logs"},
         {"log-before-commit", "test the harness: the till logs recharges before it writes them, a loss "
                               "that must be reported"}});
    p.addHelpOption();
    p.process(app);

    Harness h;
    h.seed = p.value("seed").toULongLong();
    h.faultyDriver = p.isSet("log-before-commit");
    // Every random choice of the harness follows from --seed, so a run can be repeated.
    h.rng.seed(h.seed);
    // By default the driver is looked for in the same folder as this program.
    h.driverPath =
        p.isSet("driver")
            ? p.value("driver")
            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vtr-crashdriver"));
    // The temporary folder is removed at exit unless --keep is given. With --workdir it is still
    // created but left unused.
    QTemporaryDir tmp;
    tmp.setAutoRemove(!p.isSet("keep"));
    h.workDir = p.isSet("workdir") ? p.value("workdir") : tmp.path();
    QDir().mkpath(h.workDir);
    if (p.isSet("keep"))
        say(QStringLiteral("work folder: ") + h.workDir);

    std::optional<DbConfig> server;
    if (p.isSet("pgsql")) {
        server = DbConfig::fromPgConnInfo(p.value("pgsql"));
        // The schema is named after this process's id, so two harnesses on one server use
        // different schemas; fresh() drops it first anyway.
        server->schema = QStringLiteral("crash_%1").arg(QCoreApplication::applicationPid());
    }

    // The loops run in this order, and one invocation may run any of them. Each starts from a
    // fresh database, while violations and failures add up over all of them.
    try {
        if (const int n = p.value("sqlite-kills").toInt(); n > 0) {
            DbConfig c;
            c.kind = DbKind::File;
            c.filePath = QDir(h.workDir).filePath(QStringLiteral("till.db"));
            h.killLoop(c, n, QStringLiteral("sqlite"));
        }
        if (const int n = p.value("pg-kills").toInt(); n > 0) {
            if (!server)
                throw std::runtime_error("--pg-kills needs --pgsql");
            h.killLoop(*server, n, QStringLiteral("pgsql"));
        }
        if (const int n = p.value("server-restarts").toInt(); n > 0) {
            if (!server || !p.isSet("pg-cluster"))
                throw std::runtime_error("--server-restarts needs --pgsql and --pg-cluster");
            h.restartLoop(*server, n, p.value("pg-cluster"));
        }
        if (const int n = p.value("two-tills").toInt(); n > 0) {
            if (!server)
                throw std::runtime_error("--two-tills needs --pgsql");
            h.twoTills(*server, n);
        }
    } catch (const std::exception& e) {
        say(QStringLiteral("vtr-crashtest: ") + QString::fromLocal8Bit(e.what()));
        // The schema is dropped even after an error unless --keep is given, so a failed run leaves
        // nothing on the server.
        if (server && !p.isSet("keep"))
            Harness::dropSchema(*server);
        return 2;
    }
    if (server && !p.isSet("keep"))
        Harness::dropSchema(*server);
    // The failure messages are reported for information only; they are not violations and do not
    // change the exit code.
    if (!h.failures.empty()) {
        say(QStringLiteral("messages the tills showed for failed actions:"));
        for (const auto& [msg, n] : h.failures)
            say(QStringLiteral("  %1 x %2").arg(n).arg(msg));
    }
    if (!h.loggedKinds.empty()) {
        QStringList parts;
        for (const auto& [kind, n] : h.loggedKinds)
            parts << QStringLiteral("%1 %2").arg(kind).arg(n);
        say(QStringLiteral("actions logged as done, by kind: ") + parts.join(QStringLiteral(", ")));
    }
    say(QStringLiteral("violations: %1").arg(h.violations));
    // Exit code 1 when any check, in any loop, reported a violation.
    return h.violations == 0 ? 0 : 1;
}

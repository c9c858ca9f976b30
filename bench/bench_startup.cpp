// From the start of the program to the login window shown, less the splash's fixed 1800 ms:
// the screens and views are made, the splash is shown, its timer tick shows the login window,
// which opens (or creates) the database and loads the settings. Target: under 0.5 s on a new
// database and on one of 100,000 members. BM_ProcessLaunch adds what the in-process figure
// cannot see: loading the program and Qt, and making the QApplication. On PostgreSQL when
// VTR_TEST_PGSQL names a server (a new database is then a new schema).
#include "BenchDatabase.h"
#include "LargeDatabase.h"
#include "app/Application.h"
#include "shell/TLoginForm.h"
#include "shell/Tmorvane.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {
void startToLogin(const DbConfig& config) {
    Application app(config);
    app.start();
    app.screens().splash().tmrSplashTimer();
    QWidget* login = app.ui().viewFor(app.screens().login());
    if (!login || !login->isVisible() || app.ui().quitting())
        throw std::runtime_error("the login window was not shown");
    QCoreApplication::processEvents();
}

void BM_StartToLogin_NewDatabase(benchmark::State& state) {
    BenchDatabase::label(state);
    const DbConfig config = BenchDatabase::config(QStringLiteral("new"));
    for (auto _ : state) {
        state.PauseTiming();
        if (BenchDatabase::onServer())
            BenchDatabase::dropSchema(config);
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(config.filePath + QLatin1String(suffix));
        state.ResumeTiming();
        startToLogin(config);
    }
}

void BM_StartToLogin_100kMembers(benchmark::State& state) {
    BenchDatabase::label(state);
    const DbConfig config = BenchDatabase::config(QStringLiteral("large"));
    {
        Database db(config);
        db.open();
        LargeDatabase::addMembers(db, 100000);
    }
    for (auto _ : state)
        startToLogin(config);
}

void BM_ProcessLaunch(benchmark::State& state) {
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/vantrel-member");
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(program, {QStringLiteral("--help")});
        if (!p.waitForFinished(10000))
            throw std::runtime_error("the program did not start");
    }
}
} // namespace

BENCHMARK(BM_StartToLogin_NewDatabase)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToLogin_100kMembers)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessLaunch)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}

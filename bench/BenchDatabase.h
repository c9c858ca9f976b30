#pragma once

#include "db/DbConfig.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Where a benchmark keeps its generated database: an SQLite file in a temporary folder, or, when
// VTR_TEST_PGSQL names a PostgreSQL server (as for the tests), a schema of its own on that server,
// dropped at the end of the run. VTR_BENCH_LINES scales the history (default 1,000,000 lines; a
// 10,000,000-line history takes some ten minutes to generate on a server).
namespace BenchDatabase {
inline bool onServer() {
    return !qgetenv("VTR_TEST_PGSQL").isEmpty();
}

inline const char* engine() {
    return onServer() ? "pgsql" : "sqlite";
}

// The history size of this run: VTR_BENCH_LINES, or the benchmark's own default.
inline int lines(int fallback = 1000000) {
    const int n = qEnvironmentVariableIntValue("VTR_BENCH_LINES");
    return n > 0 ? n : fallback;
}

// Scales a figure that the benchmark states for its default history to this run's.
inline int scaled(int figure, int fallback = 1000000) {
    return int(qint64(figure) * lines(fallback) / fallback);
}

inline QList<DbConfig>& made() {
    static QList<DbConfig> schemas;
    return schemas;
}

inline void dropSchema(const DbConfig& c) {
    const QString name = QStringLiteral("bench_drop");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(c.host);
        db.setPort(c.port);
        db.setUserName(c.user);
        db.setPassword(c.password);
        db.setDatabaseName(c.databaseName);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + c.schema +
                               QStringLiteral(" CASCADE"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A fresh database named `stem` for this run.
inline DbConfig config(const QString& stem) {
    static QTemporaryDir dir;
    DbConfig c;
    c.settingsFile = dir.filePath(stem + QStringLiteral(".ini"));
    if (!onServer()) {
        c.filePath = dir.filePath(stem + QStringLiteral(".dll"));
        return c;
    }
    DbConfig server = DbConfig::fromPgConnInfo(QString::fromUtf8(qgetenv("VTR_TEST_PGSQL")));
    server.settingsFile = c.settingsFile;
    server.schema = QStringLiteral("bench_%1_%2").arg(stem).arg(QCoreApplication::applicationPid());
    dropSchema(server);
    made() << server;
    return server;
}

// Drops the schemas this run made; main() calls it after the benchmarks.
inline void finish() {
    for (const DbConfig& m : made())
        dropSchema(m);
    made().clear();
}

// Reports the engine with the figures.
inline void label(benchmark::State& st) {
    st.SetLabel(engine());
}
} // namespace BenchDatabase

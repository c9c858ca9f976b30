#pragma once

#include "db/DbConfig.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a PostgreSQL client program (pg_restore, psql) as an argument list, never through a shell.
// With the connection, it gets the server's host, port, user and database from the settings; the
// password goes through the environment, never on the command line.
class PgClient {
public:
    explicit PgClient(const DbConfig& config) : config_(config) {}

    struct Result {
        bool ok = false;
        QByteArray output;
        QString error; // the program's own message, or why it could not run
    };
    Result run(const char* program, const QStringList& arguments, bool withConnection) const;

private:
    const DbConfig& config_;
};

/*
 * Finds the client program on the search path and starts it directly with the given arguments,
 * optionally preceded by connection options. It waits up to thirty minutes and returns its
 * standard output with a pass or fail verdict and a message.
 */
#include "shell/PgClient.h"

#include <QProcess>
#include <QStandardPaths>

PgClient::Result PgClient::run(const char* program, const QStringList& arguments, bool withConnection) const {
    Result r;
    const QString path = QStandardPaths::findExecutable(QLatin1String(program));
    if (path.isEmpty()) {
        r.error =
            QStringLiteral("%1 is not installed (package postgresql-client)").arg(QLatin1String(program));
        return r;
    }
    QStringList args;
    QProcess p;
    // The password and SSL settings go into the child's environment. --no-password tells the
    // client never to prompt for a password.
    if (withConnection) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), config_.password);
        env.insert(QStringLiteral("PGSSLMODE"), config_.sslMode);
        if (!config_.sslRootCert.isEmpty())
            env.insert(QStringLiteral("PGSSLROOTCERT"), config_.sslRootCert);
        p.setProcessEnvironment(env);
        args << QStringLiteral("--host=") + config_.host
             << QStringLiteral("--port=") + QString::number(config_.port)
             << QStringLiteral("--username=") + config_.user << QStringLiteral("--no-password")
             << QStringLiteral("--dbname=") + config_.databaseName;
    }
    // Connection options come first and the caller's arguments follow them.
    args << arguments;
    p.start(path, args);
    // 30 * 60 * 1000 ms is thirty minutes. A program still running then is killed and waited for
    // before the error is returned.
    if (!p.waitForFinished(30 * 60 * 1000)) {
        p.kill();
        p.waitForFinished();
        r.error = QStringLiteral("%1 did not finish").arg(QLatin1String(program));
        return r;
    }
    r.output = p.readAllStandardOutput();
    // A crash or a nonzero exit code counts as failure. Its trimmed stderr becomes the error, or a
    // generic message when it printed nothing.
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!r.ok) {
        r.error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (r.error.isEmpty())
            r.error = QStringLiteral("%1 failed").arg(QLatin1String(program));
    }
    return r;
}

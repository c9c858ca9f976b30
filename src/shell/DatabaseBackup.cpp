/*
 * Writes a checked copy of the open database. writeTo creates an empty private temp file beside
 * the target and has copySqlite or dumpServer fill and check it. It then reapplies the private
 * mode, removes any old target and renames the temp file into place. Each failure removes the temp
 * file and returns its reason.
 */
#include "shell/DatabaseBackup.h"

#include "base/PrivateFiles.h"
#include "db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

QString DatabaseBackup::writeTo(const QString& target) {
    const QString temp = target + QStringLiteral(".partial");
    // A leftover from an interrupted run is cleared so that create starts from a fresh file.
    QFile::remove(temp);
    // made empty and private first: VACUUM INTO fills an empty file, pg_dump truncates it, and
    // neither widens its rights
    if (!PrivateFiles::create(temp))
        return QStringLiteral("cannot create %1").arg(temp);
    QString failure = db_.isServer() ? dumpServer(temp) : copySqlite(temp);
    if (failure.isEmpty() && !QFile::setPermissions(temp, PrivateFiles::FileMode))
        failure = QStringLiteral("cannot make %1 private").arg(temp);
    if (!failure.isEmpty()) {
        QFile::remove(temp);
        return failure;
    }
    // QFile::rename does not overwrite an existing file, so the old target has to go first.
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(temp);
        return QStringLiteral("cannot replace %1").arg(target);
    }
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        return QStringLiteral("cannot rename the copy to %1").arg(target);
    }
    return QString();
}

QString DatabaseBackup::copySqlite(const QString& temp) {
    try {
        // Writes a copy of the whole database, from one read snapshot, into the empty temp file.
        db_.exec(QStringLiteral("VACUUM INTO ?"), {temp});
    } catch (const DbError& e) {
        return e.text();
    }
    // open the copy on its own and check it page by page
    const QString name = QStringLiteral("backup_check");
    QString verdict;
    {
        // A read-only connection of its own, so the check reads the copy on disk rather than the
        // live database.
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        copy.setDatabaseName(temp);
        copy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!copy.open()) {
            verdict = QStringLiteral("the copy cannot be opened");
        } else {
            QSqlQuery q(copy);
            // Anything but a single "ok" is reported with the first line of the answer.
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
                verdict = QStringLiteral("the copy cannot be checked");
            else if (q.value(0).toString() != QLatin1String("ok"))
                verdict = QStringLiteral("the copy is damaged: ") + q.value(0).toString();
        }
        copy.close();
    }
    QSqlDatabase::removeDatabase(name);
    return verdict;
}

QString DatabaseBackup::dumpServer(const QString& temp) {
    const DbConfig& c = db_.config();
    // Looked up on PATH; without it nothing is dumped.
    const QString pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (pgDump.isEmpty())
        return QStringLiteral("pg_dump is not installed");
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), c.password); // never on the command line
    // the same TLS the program's own connection asks for
    env.insert(QStringLiteral("PGSSLMODE"), c.sslMode);
    if (!c.sslRootCert.isEmpty())
        env.insert(QStringLiteral("PGSSLROOTCERT"), c.sslRootCert);
    dump.setProcessEnvironment(env);
    QStringList args{
        QStringLiteral("--format=custom"),      QStringLiteral("--file=") + temp,
        QStringLiteral("--host=") + c.host,     QStringLiteral("--port=") + QString::number(c.port),
        QStringLiteral("--username=") + c.user, QStringLiteral("--no-password")};
    // Without a schema in the settings, the whole database is dumped.
    if (!c.schema.isEmpty())
        args << QStringLiteral("--schema=") + c.schema;
    args << QStringLiteral("--dbname=") + c.databaseName;
    dump.start(pgDump, args);
    // Ten minutes at most; a timeout, crash or non-zero exit returns what pg_dump wrote to stderr.
    if (!dump.waitForFinished(10 * 60 * 1000) || dump.exitStatus() != QProcess::NormalExit ||
        dump.exitCode() != 0)
        return QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    const QString pgRestore = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    // Runs only when pg_restore is found; otherwise the size test below is the only check.
    if (!pgRestore.isEmpty()) {
        QProcess check;
        check.start(pgRestore, {QStringLiteral("--list"), temp});
        if (!check.waitForFinished(60 * 1000) || check.exitCode() != 0)
            return QStringLiteral("the dump cannot be read back");
    }
    // An empty file after a successful dump still counts as a failure.
    return QFileInfo(temp).size() > 0 ? QString() : QStringLiteral("the dump is empty");
}

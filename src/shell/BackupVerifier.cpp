/*
 * Checks a backup file without changing anything and counts what it holds. verify confirms the
 * file is readable and passes it to verifyFile for SQLite or verifyArchive for a PostgreSQL
 * archive. It then refuses a schema version newer than SchemaInstaller knows and records the
 * file's modification time. verifyFile uses a read-only connection of its own, while verifyArchive
 * runs pg_restore through PgClient and parses its output with copyBlocks. Every failure leaves a
 * message for the operator in *why.
 */
#include "shell/BackupVerifier.h"

#include "db/DbConfig.h"
#include "db/SchemaInstaller.h"
#include "shell/PgClient.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// the tables every database of ours has had since the first version
const QStringList OurTables{QStringLiteral("admin"), QStringLiteral("dataseting"), QStringLiteral("s_sale"),
                            QStringLiteral("user_info")};

QString notOurs() {
    return QStringLiteral("所选文件不是本系统的备份文件！");
}

// Used when a file is ours but fails a check; detail holds the check's output or a tool's error
// and may be empty.
QString damaged(const QString& detail) {
    return QStringLiteral("备份文件已损坏，不能恢复！\n") + detail;
}

QString tooNew(int version) {
    return QStringLiteral("此备份由较新版本的程序制作（数据库版本 %1，本程序只认识到版本 %2），不能恢复！")
        .arg(version)
        .arg(SchemaInstaller::kCurrentVersion);
}

// One COPY block of a pg_restore script: the column names and the rows, fields split on tabs.
struct CopyBlock {
    // Lowered and unquoted, so indexOf finds "saledate" whatever case or quoting the script used.
    QStringList columns;
    QList<QList<QByteArray>> rows;
};

// Reads the COPY blocks of a data-only script, keyed by table name (schema left out).
QHash<QString, CopyBlock> copyBlocks(const QByteArray& script) {
    // For "COPY shop1.s_sale (id, saledate) FROM stdin;" it captures s_sale and the column list;
    // any schema prefix is dropped.
    static const QRegularExpression head(QStringLiteral("^COPY (?:\\S+\\.)?(\\S+) \\((.*)\\) FROM stdin;$"));
    QHash<QString, CopyBlock> blocks;
    // Points at the block whose data lines are being read; it is null between blocks, where only
    // COPY headers are looked for.
    CopyBlock* current = nullptr;
    for (const QByteArray& line : script.split('\n')) {
        if (current) {
            // A line of only a backslash and a dot ends a block, as in the COPY text format.
            if (line == "\\.")
                current = nullptr;
            else
                current->rows << line.split('\t');
            continue;
        }
        const QRegularExpressionMatch m = head.match(QString::fromUtf8(line));
        if (m.hasMatch()) {
            current = &blocks[m.captured(1).remove(QLatin1Char('"'))];
            for (const QString& c : m.captured(2).split(QStringLiteral(", ")))
                current->columns << QString(c).remove(QLatin1Char('"')).toLower();
        }
    }
    return blocks;
}
} // namespace

QString BackupVerifier::serverSchema(const DbConfig& config) {
    // an unquoted name, as the connection sets it: PostgreSQL folds it to lower case
    return config.schema.isEmpty() ? QStringLiteral("public") : config.schema.toLower();
}

std::optional<BackupContents> BackupVerifier::verify(const QString& file, QString* why) const {
    const QFileInfo info(file);
    // Checked first so that a missing file is reported as such, not as a file that is not ours.
    if (!info.isFile() || !info.isReadable()) {
        *why = QStringLiteral("备份文件不存在或无法读取：") + file;
        return std::nullopt;
    }
    std::optional<BackupContents> c =
        config_.kind == DbKind::Server ? verifyArchive(file, why) : verifyFile(file, why);
    if (!c)
        return c;
    if (c->version > SchemaInstaller::kCurrentVersion) {
        *why = tooNew(c->version);
        return std::nullopt;
    }
    c->made = info.lastModified();
    return c;
}

std::optional<BackupContents> BackupVerifier::verifyFile(const QString& file, QString* why) const {
    // Atomic, so calls from several threads still get distinct connection names and never share a
    // connection.
    static QAtomicInt counter;
    const QString name = QStringLiteral("restore_check_%1").arg(counter.fetchAndAddRelaxed(1));
    std::optional<BackupContents> result;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        copy.setDatabaseName(file);
        copy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // A lambda so each check can return early while close and removeDatabase below still run.
        [&] {
            if (!copy.open()) {
                *why = notOurs();
                return;
            }
            QSqlQuery q(copy);
            // a file that is no SQLite database at all fails on its first statement
            if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"))) {
                *why = notOurs();
                return;
            }
            QSet<QString> tables;
            while (q.next())
                tables << q.value(0).toString();
            // Compared in lower case, since the query lowers the table names; all four tables must
            // exist.
            for (const QString& t : OurTables) {
                if (!tables.contains(t)) {
                    *why = notOurs();
                    return;
                }
            }
            // The check answers a single "ok" when the file is sound, else it describes the
            // damage, and that first line goes into the message.
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next()) {
                *why = damaged(QString());
                return;
            }
            if (q.value(0).toString() != QLatin1String("ok")) {
                *why = damaged(q.value(0).toString());
                return;
            }
            BackupContents c;
            // Read only when the table exists; a file without it keeps version 0, which verify
            // never refuses.
            if (tables.contains(QStringLiteral("schemaversion")) &&
                q.exec(QStringLiteral("SELECT max(Version) FROM SchemaVersion")) && q.next())
                c.version = q.value(0).toInt();
            if (!q.exec(QStringLiteral("SELECT count(*) FROM User_Info")) || !q.next()) {
                *why = damaged(QString());
                return;
            }
            c.members = q.value(0).toLongLong();
            if (!q.exec(QStringLiteral("SELECT count(*), max(SaleDate) FROM S_Sale")) || !q.next()) {
                *why = damaged(QString());
                return;
            }
            c.sales = q.value(0).toLongLong();
            // With no sales, max is NULL, which becomes an empty lastSale.
            c.lastSale = q.value(1).toString();
            result = c;
        }();
        copy.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

std::optional<BackupContents> BackupVerifier::verifyArchive(const QString& file, QString* why) const {
    const PgClient pg(config_);
    // Reads only the archive's table of contents; a file that is not an archive fails here.
    const PgClient::Result list = pg.run("pg_restore", {QStringLiteral("--list"), file}, false);
    if (!list.ok) {
        *why = notOurs();
        return std::nullopt;
    }
    // "216; 1259 3170306 TABLE shop1 user_info owner"
    static const QRegularExpression entry(QStringLiteral("^\\d+; \\d+ \\d+ TABLE (\\S+) (\\S+) "));
    const QString schema = serverSchema(config_);
    QSet<QString> ours;
    QSet<QString> elsewhere;
    for (const QByteArray& line : list.output.split('\n')) {
        const QRegularExpressionMatch m = entry.match(QString::fromUtf8(line));
        if (!m.hasMatch())
            continue;
        // A table in another schema that bears one of our names records that schema, so the
        // message can say which database the archive belongs to.
        if (m.captured(1) == schema)
            ours << m.captured(2);
        else if (OurTables.contains(m.captured(2)))
            elsewhere << m.captured(1);
    }
    for (const QString& t : OurTables) {
        if (!ours.contains(t)) {
            *why = elsewhere.isEmpty()
                       ? notOurs()
                       : QStringLiteral("此备份属于另一个数据库（%1），不能恢复到当前数据库（%2）！")
                             .arg(QStringList(elsewhere.values()).join(QStringLiteral("、")), schema);
            return std::nullopt;
        }
    }
    // reading every entry of the archive finds a damaged or cut-off file
    const PgClient::Result whole = pg.run("pg_restore", {QStringLiteral("--file=/dev/null"), file}, false);
    if (!whole.ok) {
        *why = damaged(whole.error);
        return std::nullopt;
    }
    // The data of the three tables comes out on stdout as COPY blocks; from these the rows are
    // counted and the latest date and version taken.
    const PgClient::Result data =
        pg.run("pg_restore",
               {QStringLiteral("--data-only"), QStringLiteral("--schema=") + schema,
                QStringLiteral("--table=user_info"), QStringLiteral("--table=s_sale"),
                QStringLiteral("--table=schemaversion"), QStringLiteral("--file=-"), file},
               false);
    if (!data.ok) {
        *why = damaged(data.error);
        return std::nullopt;
    }
    const QHash<QString, CopyBlock> blocks = copyBlocks(data.output);
    BackupContents c;
    c.members = blocks.value(QStringLiteral("user_info")).rows.size();
    const CopyBlock sales = blocks.value(QStringLiteral("s_sale"));
    c.sales = sales.rows.size();
    const int dateColumn = sales.columns.indexOf(QStringLiteral("saledate"));
    for (const QList<QByteArray>& row : sales.rows) {
        const QString date = QString::fromUtf8(row.value(dateColumn));
        // ISO 8601 dates order correctly as text; \N marks a null date.
        if (dateColumn >= 0 && date != QLatin1String("\\N") && date > c.lastSale)
            c.lastSale = date;
    }
    const CopyBlock versions = blocks.value(QStringLiteral("schemaversion"));
    const int versionColumn = versions.columns.indexOf(QStringLiteral("version"));
    // The highest version row wins; no rows leaves 0.
    for (const QList<QByteArray>& row : versions.rows)
        c.version = std::max(c.version, row.value(versionColumn).toInt());
    return c;
}

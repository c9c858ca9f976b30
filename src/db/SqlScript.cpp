/*
 * Turns a resource script into its separate statements so they can be run one at a time.
 */
#include "db/SqlScript.h"

#include "db/DbError.h"

#include <QFile>

QStringList SqlScript::split(const QString& script) {
    QStringList statements;
    QString current;
    bool inQuote = false;
    bool inDoubleQuote = false;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        // A -- comment outside quotes is skipped. The inner loop stops on the newline and the for
        // step passes over it, so the appended newline stands in for it.
        if (!inQuote && !inDoubleQuote && c == QLatin1Char('-') && i + 1 < n &&
            script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        // Toggling on each quote also handles a doubled '' escape, which closes the quote and
        // opens it again at once.
        if (c == QLatin1Char('\'') && !inDoubleQuote)
            inQuote = !inQuote;
        else if (c == QLatin1Char('"') && !inQuote)
            inDoubleQuote = !inDoubleQuote;
        if (c == QLatin1Char(';') && !inQuote && !inDoubleQuote) {
            const QString s = current.trimmed();
            // Empty pieces, as from ';;' or a semicolon after a comment, are dropped.
            if (!s.isEmpty())
                statements << s;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement needs no closing semicolon.
    const QString rest = current.trimmed();
    if (!rest.isEmpty())
        statements << rest;
    return statements;
}

QString SqlScript::load(const QString& resourcePath) {
    QFile f(resourcePath);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("missing schema file %1").arg(resourcePath));
    return QString::fromUtf8(f.readAll());
}

#include "db/ServerStatements.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QTime>
#include <QUuid>

#include <QStringList>

namespace {
// Names are never reused in a process: a name forgotten here may still be held by the server.
QString nextName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vtr_stmt_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// What the driver sends as NULL for a bound value: no value, or an empty one of a type that
// tells empty from null.
bool isNullValue(const QVariant& v) {
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QUuid:
        return v.toUuid().isNull();
    default:
        return false;
    }
}

QStringList formatted(const QVariantList& values, const QSqlDriver* driver) {
    QStringList texts;
    texts.reserve(values.size());
    QSqlField field;
    for (const QVariant& v : values) {
        field.setMetaType(v.metaType());
        if (isNullValue(v))
            field.clear();
        else
            field.setValue(v);
        texts << driver->formatValue(field);
    }
    return texts;
}

// sql with its n-th ? placeholder outside quoted text and names replaced by replacement(n), from 0
template <typename Replacement>
QString replacePlaceholders(const QString& sql, Replacement replacement) {
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar(); // a doubled quote closes and opens again: the same on the next char
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += replacement(n++);
            continue;
        }
        out += c;
    }
    return out;
}
} // namespace

QString ServerStatements::numbered(const QString& sql) {
    return replacePlaceholders(sql, [](int n) { return QLatin1Char('$') + QString::number(n + 1); });
}

QString ServerStatements::withValues(const QString& sql, const QVariantList& values, const QSqlDriver* driver) {
    const QStringList texts = formatted(values, driver);
    return replacePlaceholders(sql, [&](int n) { return n < texts.size() ? texts.at(n) : QStringLiteral("NULL"); });
}

bool ServerStatements::makeRoom(QSqlQuery& q) {
    if (named_.size() < capacity_)
        return true;
    auto oldest = named_.begin();
    for (auto it = named_.begin(); it != named_.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    if (!q.exec(QStringLiteral("DEALLOCATE ") + oldest->name))
        return false;
    named_.erase(oldest);
    return true;
}

bool ServerStatements::run(QSqlQuery& q, const QString& sql, const QVariantList& values) {
    auto it = named_.find(sql);
    if (it == named_.end()) {
        if (!makeRoom(q))
            return false;
        const QString name = nextName();
        if (!q.exec(QStringLiteral("PREPARE ") + name + QStringLiteral(" AS ") + numbered(sql)))
            return false;
        it = named_.insert(sql, {name, 0});
    }
    it->lastUse = ++uses_;
    QString statement = QStringLiteral("EXECUTE ") + it->name;
    if (!values.isEmpty())
        statement += QLatin1Char('(') + formatted(values, q.driver()).join(QStringLiteral(", ")) + QLatin1Char(')');
    if (q.exec(statement))
        return true;
    // gone from the session, or its table changed under it by other means than this program's
    // schema statements: prepared again on the next run
    const QString state = q.lastError().nativeErrorCode();
    if (state == QLatin1String("26000") || state == QLatin1String("0A000"))
        named_.erase(it);
    return false;
}
